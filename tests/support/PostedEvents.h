#pragma once

#include <QCoreApplication>

namespace kov {
namespace test {

// Delivers what is posted to a window's widgets before the window is
// deleted. Each widget that still has an event posted searches the whole
// queue for its own when it is deleted, and an editor window has thousands
// of them (polish and layout requests), so deleting it with them queued
// costs the square of their number. Delivered, they are gone from the
// queue; deferred deletes stay queued for the event loop, as before.
inline void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace test
} // namespace kov
