#pragma once

// What the page tests share: settings in a temporary home, the one
// process-wide communicator over a loopback MIDI system that looks for no
// keyboard by itself, and an empty data folder for each case.

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/gui/Settings.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/gui/SettingsSandbox.h"

#include <QDir>
#include <QSettings>
#include <QVariantMap>

#include <memory>

namespace kov {
namespace test {

class PageFixture
{
public:
    // Build it in initTestCase(), before the first settings object.
    PageFixture()
    {
        dman::comm::CommunicatorEnvironment env;
        env.midiBackend = std::make_shared<platform::LoopbackMidiBackend>();
        env.searchAtStart = false;
        dman::comm::BaseKeyboardCommunicator::setEnvironment(env);
        communicator = dman::comm::KeyboardCommunicator::instance();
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

    // Writes raw values into the settings file and makes the settings object
    // read them, as a new run would.
    void store(const QVariantMap &values) const
    {
        QSettings raw(sandbox.settingsFile(), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            raw.setValue(it.key(), it.value());
        raw.sync();
        dman::etc::Settings::get()->load();
    }

    SettingsSandbox sandbox;
    dman::comm::KeyboardCommunicator *communicator = nullptr;
};

} // namespace test
} // namespace kov
