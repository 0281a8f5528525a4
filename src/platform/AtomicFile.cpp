#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace orvalen {

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is exactly what this function avoids.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!writer(file)) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("Writing was abandoned");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace orvalen
