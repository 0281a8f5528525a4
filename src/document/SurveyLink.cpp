/*
 * Converts between the stored link to a previous survey and that survey's file path; a relative
 * link is taken against the folder holding the project file. MoveSurveyLink chains the two,
 * resolving against the old project path and making the link against the new one.
 */
#include "document/SurveyLink.h"

#include <QDir>
#include <QFileInfo>

namespace orvalen {

QString ResolveSurveyLink(const QString& link, const QString& projectPath)
{
    if (link.isEmpty())
        return {};
    if (QDir::isAbsolutePath(link))
        return QDir::cleanPath(link);
    if (projectPath.isEmpty())
        return {};
    // For example link "../old/s" with project "/d/new/p" gives "/d/old/s".
    return QDir::cleanPath(QFileInfo(projectPath).absoluteDir().absoluteFilePath(link));
}

QString MakeSurveyLink(const QString& previousPath, const QString& projectPath)
{
    if (previousPath.isEmpty())
        return {};
    const QString absolute = QFileInfo(previousPath).absoluteFilePath();
    if (projectPath.isEmpty())
        return QDir::cleanPath(absolute);
    return QFileInfo(projectPath).absoluteDir().relativeFilePath(absolute);
}

QString MoveSurveyLink(const QString& link, const QString& fromProjectPath, const QString& toProjectPath)
{
    const QString previous = ResolveSurveyLink(link, fromProjectPath);
    // A relative link without a folder to start from cannot be followed: keep it as it is.
    return previous.isEmpty() ? link : MakeSurveyLink(previous, toProjectPath);
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a), second(b);
    // A canonical path is empty for a file that does not exist, so then cleaned absolute paths are
    // compared instead.
    const QString canonicalA = first.canonicalFilePath(), canonicalB = second.canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

} // namespace orvalen
