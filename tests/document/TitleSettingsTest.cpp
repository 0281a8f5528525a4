// The title page's stored fields, read with the length limits of the program's read buffers, and
// the title page a new project starts with.
#include "TempDirTest.h"

#include "document/TitleSettings.h"
#include "platform/SettingsStore.h"

#include <QDateTime>

using namespace orvalen;

namespace {

class TitleSettingsTest : public TempDirTest {};

TEST_F(TitleSettingsTest, ValuesLongerThanTheReadBuffersCountAsUnreadable)
{
    SettingsStore store(SettingsPath());
    const QString longestLogo(9999, QLatin1Char('l'));
    ASSERT_EQ(store.WriteString(QString(), "LogoPath", longestLogo), SettingsWriteResult::Ok);
    ASSERT_EQ(store.WriteString(QString(), "Company", QString(999, QLatin1Char('c'))), SettingsWriteResult::Ok);
    ASSERT_EQ(store.WriteString(QString(), "Author", QString(1000, QLatin1Char('a'))), SettingsWriteResult::Ok);

    TitleSettings read = ReadTitleSettings(store);
    EXPECT_EQ(read.LogoPath, longestLogo);
    EXPECT_EQ(read.Company, QString(999, QLatin1Char('c')));
    EXPECT_FALSE(read.Author) << "one character past the buffer";

    ASSERT_EQ(store.WriteString(QString(), "LogoPath", longestLogo + 'l'), SettingsWriteResult::Ok);
    EXPECT_FALSE(ReadTitleSettings(store).LogoPath);

    // A new project's title page: what can be read, empty for the rest, dated now.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const TitlePageData title = NewTitlePage(store);
    EXPECT_TRUE(title.LogoPath.isEmpty());
    EXPECT_EQ(title.Company, QString(999, QLatin1Char('c')));
    EXPECT_TRUE(title.Author.isEmpty());
    ASSERT_TRUE(title.ReportDate.IsValid());
    const QDateTime dated(title.ReportDate.Date(), title.ReportDate.Time());
    EXPECT_GE(dated, before);
    EXPECT_LE(dated, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(TitleSettingsTest, NothingStoredReadsAsNone)
{
    const TitleSettings read = ReadTitleSettings(SettingsStore(SettingsPath()));
    EXPECT_FALSE(read.LogoPath);
    EXPECT_FALSE(read.Company);
    EXPECT_FALSE(read.Author);
}

} // namespace
