#pragma once
// The link from a project to the previous survey of the same plant. It is stored relative to the
// project's folder, so a project and last year's copied together to another disk stay linked;
// while a project has no file yet its link is the absolute path, made relative at its first save.
#include <QString>

namespace orvalen {

// The previous survey's file from a stored link; empty for no link. A relative link of a project
// without a file cannot be resolved and gives an empty path.
QString ResolveSurveyLink(const QString& link, const QString& projectPath);

// The link to store for the previous survey's file in a project saved as projectPath (empty: not
// saved yet, the absolute path is stored).
QString MakeSurveyLink(const QString& previousPath, const QString& projectPath);

// The stored link of a project moved from one file to another (Save As), pointing at the same
// previous survey.
QString MoveSurveyLink(const QString& link, const QString& fromProjectPath, const QString& toProjectPath);

// True when the two paths name the same file (through links, ".." and the like). A project is
// never its own previous survey.
bool IsSameFile(const QString& a, const QString& b);

} // namespace orvalen
