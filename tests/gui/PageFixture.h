#pragma once

// What the page tests share: settings in a temporary home, the one
// process-wide communicator over a loopback MIDI system that looks for no
// keyboard by itself, and an empty data folder for each case.

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/gui/Settings.h"
#include "tests/gui/SettingsSandbox.h"
#include "tests/support/LoopbackCommunicator.h"

#include <QDir>

namespace kov {
namespace test {

class PageFixture
{
public:
    // Build it in initTestCase(), before the first settings object.
    PageFixture()
        : communicator(newLoopbackCommunicator())
    {
    }

    ~PageFixture() { delete communicator; }

    PageFixture(const PageFixture &) = delete;
    PageFixture &operator=(const PageFixture &) = delete;

    QString dataFolder() const { return dman::etc::Settings::get()->mainDataDirectory(); }

    // Settings back to their defaults and an empty data folder; false when
    // the folder cannot be made.
    bool renew() const
    {
        sandbox.clear();
        dman::etc::Settings::get()->load();
        QDir(dataFolder()).removeRecursively();
        return QDir().mkpath(dataFolder());
    }

    SettingsSandbox sandbox;
    dman::comm::KeyboardCommunicator *communicator;
};

} // namespace test
} // namespace kov
