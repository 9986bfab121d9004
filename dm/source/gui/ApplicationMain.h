#pragma once

namespace kov {
namespace dman {
namespace gui {

// The program from start to end: the application object, the message
// service, the single-instance check, the main window and the event loop.
// Returns -1 when another copy runs, else the event loop's exit code.
int applicationMain(int argc, char **argv);

} // namespace gui
} // namespace dman
} // namespace kov
