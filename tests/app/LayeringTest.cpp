// The code depends one way: platform <- snapshot <- document <- report <- pages <- app, the window
// services (ui) below the pages, krptool (cli) beside them. An include against that direction,
// or between two pages, builds fine while the libraries happen to be linked together and tangles
// them again, so the sources are read here.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Rule {
    const char* Folder;        // below src/
    QStringList Forbidden;     // include prefixes its files must not use
};

// Every "#include "..."" of the files below src/<folder>, as "file:line: include".
QStringList IncludesMatching(const QString& folder, const QStringList& prefixes)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList found;
    QDirIterator files(QStringLiteral(ORVALEN_SOURCE_DIR "/src/") + folder, {"*.h", "*.cpp"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch())
                continue;
            for (const QString& prefix : prefixes) {
                if (match.captured(1).startsWith(prefix))
                    found << QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(match.captured(1));
            }
        }
    }
    return found;
}

} // namespace

TEST(LayeringTest, EveryLayerIncludesOnlyDownwardsAndNoPageIncludesAnother)
{
    const Rule rules[] = {
        {"platform", {"snapshot/", "document/", "report/", "ui/", "pages/", "app/", "cli/"}},
        {"snapshot", {"document/", "report/", "ui/", "pages/", "app/", "cli/"}},
        {"document", {"report/", "ui/", "pages/", "app/", "cli/"}},
        {"report", {"ui/", "pages/", "app/", "cli/"}},
        {"ui", {"snapshot/", "document/", "report/", "pages/", "app/", "cli/"}},
        {"pages", {"app/", "cli/"}},
        // The models both pages show live below them.
        {"pages/common", {"pages/title/", "pages/imageselect/", "pages/details/", "pages/models/"}},
        {"pages/models", {"pages/title/", "pages/imageselect/", "pages/details/"}},
        {"pages/title", {"pages/imageselect/", "pages/details/"}},
        {"pages/imageselect", {"pages/title/", "pages/details/"}},
        {"pages/details", {"pages/title/", "pages/imageselect/"}},
        {"app", {"cli/"}},
        // krptool stands beside the window: it uses the layers below the pages and nothing of a window.
        {"cli", {"ui/", "pages/", "app/"}},
        // Measurements are rules over snapshots and records: the window, the report and krptool use
        // them, never the other way round.
        {"analysis", {"ui/", "pages/", "app/", "report/", "cli/"}},
    };
    for (const Rule& rule : rules) {
        EXPECT_TRUE(QDir(QStringLiteral(ORVALEN_SOURCE_DIR "/src/") + rule.Folder).exists()) << rule.Folder;
        const QStringList wrong = IncludesMatching(QString::fromLatin1(rule.Folder), rule.Forbidden);
        EXPECT_TRUE(wrong.isEmpty()) << rule.Folder << ":\n" << wrong.join('\n').toStdString();
    }
}
