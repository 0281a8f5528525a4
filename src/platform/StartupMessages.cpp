/*
 * Filters Qt's log: a warning that starts with the runtime-folder notice is dropped, and every
 * other message goes to the replaced handler, or is formatted to stderr when none was installed.
 */
#include "platform/StartupMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace orvalen {
namespace {

QtMessageHandler PreviousHandler = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (PreviousHandler != nullptr)
        PreviousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void DropRuntimeFolderWarning()
{
    static bool installed = false;
    // This guard stops a second call from installing Handle over itself, which would make it its
    // own previous handler.
    if (!installed) {
        installed = true;
        PreviousHandler = qInstallMessageHandler(Handle);
    }
}

} // namespace orvalen
