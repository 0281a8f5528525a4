#pragma once
// While a GUI application object starts, Qt looks for a file in the session's runtime folder, and
// when the session has none (XDG_RUNTIME_DIR unset: ssh, cron, containers, CI) it warns on stderr
// about a folder neither program uses. That one warning is dropped; every other message is handled
// as before.
namespace orvalen {

// Call before the application object is made.
void DropRuntimeFolderWarning();

} // namespace orvalen
