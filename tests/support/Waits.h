#pragma once

namespace kov {
namespace test {

// How long a test waits for something it will be told of: a signal, an
// answer from the communication thread, a timer's end, a window shown. The
// bound only ends a hang; it is never what a passing test waits out. Under
// the sanitizers on a loaded two-core machine an answer that takes
// milliseconds alone has taken over five seconds, QtTest's own default for
// QTRY_* and QSignalSpy::wait().
inline constexpr int kEventWaitMs = 60000;

} // namespace test
} // namespace kov
