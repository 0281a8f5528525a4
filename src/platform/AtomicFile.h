#pragma once
// Writing a file so that a failed write never destroys the previous file: the data goes to a
// temporary file in the target's folder, which replaces the target only once complete.
#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace orvalen {

// Writes bytes to path atomically. On failure returns false, leaves any existing file as it was and,
// when error is given, stores the system's reason there.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for data produced by a writer (for example a QPdfWriter on the device). The writer returns
// false to abandon the write; the target is then left as it was.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                         QString* error = nullptr);

} // namespace orvalen
