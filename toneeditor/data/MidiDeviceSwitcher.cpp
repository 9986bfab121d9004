#include "toneeditor/data/MidiNoteName.h"

#include "toneeditor/data/Settings.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/midi/DeviceHandler.h"

namespace kov {
namespace ted {
namespace data {

// The ports are switched through the communicator, which cancels the command
// that runs and empties the queue first and keeps its device-open flag true
// to the ports; the handler is never opened or closed behind its back.

bool MidiDeviceSwitcher::openByName(const QString &inName, const QString &outName)
{
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    if (!comm)
        return false;
    dman::midi::DeviceHandler *h = comm->deviceHandler();
    if (h->inDevice() && h->outDevice())
        return true;
    return comm->reopenDevice(inName, outName);
}

bool MidiDeviceSwitcher::openBySetting()
{
    if (!Settings::s_current)
        return openByName(QString(), QString());
    return openByName(Settings::s_current->text(QStringLiteral("MidiInDevice")),
                      Settings::s_current->text(QStringLiteral("MidiOutDevice")));
}

void MidiDeviceSwitcher::close()
{
    if (auto *comm = comm::KeyboardCommunicatorTed::instance())
        comm->close();
}

} // namespace data
} // namespace ted
} // namespace kov
