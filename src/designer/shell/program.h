#pragma once
// Program start: the server module first, then the main form, which then
// receives the module's server interface; the message loop runs until the
// main form closes or Exit ends it.

namespace zerol {

// What must be set before the application object exists: the shared GL
// contexts the web views need and, for a root user, the browser engine's
// sandbox, which it refuses to run as root.
void prepareApplication();

int runDesigner(int argc, char** argv);

} // namespace zerol
