#pragma once
// A QString path as std::filesystem and the snapshot reader take it: in the file system's encoding
// (QFile::encodeName), so a file whose name is not valid UTF-8 still opens.
#include <QFile>
#include <QString>

#include <filesystem>

namespace orvalen {

inline std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace orvalen
