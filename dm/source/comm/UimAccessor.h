#pragma once

namespace kov {
namespace dman {
namespace etc {

// Drives the keyboard's panel remotely through its UIM System parameters:
// they report the panel's mode and take panel events from the computer.
class UimAccessor
{
public:
    UimAccessor() = delete;

    // Brings the panel to its base screen with "exit" events; true once the
    // keyboard reports the base screen, false after four attempts.
    static bool goToBase();
    // Prints the panel's mode and mode state to the debug output.
    static void test();
};

} // namespace etc
} // namespace dman
} // namespace kov
