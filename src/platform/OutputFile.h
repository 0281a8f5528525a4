#pragma once
// Where a file the program writes may go. Every save, report and krptool output decides it here:
// - a new name or an existing regular file is written atomically (WriteFileAtomically: replaced
//   only once complete, keeping its owner, group and mode);
// - an existing character device or FIFO is written into as it is (/dev/null, /dev/stdout, a
//   pipe), never replaced by a regular file;
// - anything else that exists (a folder, a block device, a socket) is refused, and so is a file
//   that is one of the writer's own inputs, however it is named (the same device and inode,
//   through links and hard links): writing it would destroy what is being read.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace orvalen {

enum class OutputKind {
    File,    // replaced atomically (or made)
    InPlace, // a character device or FIFO, written into
    Refused,
};

enum class OutputRefusal {
    None,
    Folder,      // "is a folder"
    NotRegular,  // "is not a regular file" (a block device, a socket)
    SameAsInput, // "is the same file as the input ..."
    Unreachable, // its status cannot be read (a loop of links, a parent that is a file, ...)
};

struct OutputTarget {
    QString Path;
    OutputKind Kind = OutputKind::File;
    OutputRefusal Refusal = OutputRefusal::None;
    QString Input;       // SameAsInput: the input, as it was named
    int ErrorNumber = 0; // Unreachable: the system's reason

    bool Refused() const { return Kind == OutputKind::Refused; }
    // Why it is refused, in English ("is a folder"); empty when it is not.
    QString Reason() const;
};

// What writing to path means for a writer that reads inputs (files that do not exist are no
// conflict; neither is an output that does not exist yet).
OutputTarget ExamineOutput(const QString& path, const QStringList& inputs = {});

// Writes to a target ExamineOutput gave. A refused target is not touched; false with its reason.
// waitForReader: a FIFO nobody reads blocks until somebody does (as a shell's redirection does);
// without it such a FIFO is refused at once (the window must not hang on it). error receives the
// reason of a failure (empty when the writer gave up on its own).
bool WriteOutput(const OutputTarget& target, const std::function<bool(QIODevice&)>& writer, QString* error,
                 bool waitForReader = true);
bool WriteOutput(const OutputTarget& target, const QByteArray& bytes, QString* error, bool waitForReader = true);

} // namespace orvalen
