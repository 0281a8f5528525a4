#pragma once
// Writing a file so that a failed write never destroys the previous file: the data goes to a
// temporary file in the target's folder, which replaces the target only once complete.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace orvalen {

// Writes bytes to path atomically. On failure returns false, leaves any existing file as it was and,
// when error is given, stores the system's reason there (empty when there is none: a writer that gave
// up on its own knows better why).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for data produced by a writer (for example a QPdfWriter on the device). The writer returns
// false to abandon the write; the target is then left as it was. A write the device refused fails
// the whole file even when the writer did not notice (QPdfWriter does not look).
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                         QString* error = nullptr);

// A failure the system would report, made to happen on purpose: tests run as root, so neither a
// read-only folder nor a full disk can be arranged for them.
struct AtomicWriteFault {
    enum class Stage {
        Open,   // the temporary file cannot be created
        Write,  // writing stops after AfterBytes bytes
        Commit, // everything was written; replacing the target fails
    };
    Stage At = Stage::Write;
    int ErrorNumber = 0; // errno value whose text becomes the reason
    qint64 AfterBytes = 0;
};

// Every following atomic write fails as described, until called with nothing.
void SetAtomicWriteFault(std::optional<AtomicWriteFault> fault);

// A failure message with the reason of a failed write after it, or alone when there is no reason.
QString WithReason(const QString& message, const QString& reason, const QString& separator = QStringLiteral("\n"));

} // namespace orvalen
