/*
 * Writes fixture bytes into the test's folder, making any missing parent folders first.
 */
#include "TempDirTest.h"

#include <QFile>
#include <QFileInfo>

QString TempDirTest::WriteFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = PathOf(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure too, and the path is still returned.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "could not write fixture " << path.toStdString();
    return path;
}
