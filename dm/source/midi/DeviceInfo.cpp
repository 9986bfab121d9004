/*
 * Fills the source and destination lists from the current MIDI system, storing each endpoint with
 * its index in that listing.
 */
#include "dm/source/midi/DeviceInfo.h"

#include "dm/source/midi/MidiClient.h"

namespace kov {
namespace dman {
namespace midi {

const QString kMorveDeviceName = QStringLiteral("MORVE USB-MIDI");

void InDeviceInfoList::construct()
{
    // Rebuilding destroys the old entries, so pointers into the list, such as a search result,
    // must not be kept across it.
    clear();
    const QList<platform::MidiEndpoint> list = MidiClient::getRef()->sources();
    for (int i = 0; i < list.size(); ++i)
        append(InDeviceInfo(i, list.at(i)));
}

void OutDeviceInfoList::construct()
{
    clear();
    const QList<platform::MidiEndpoint> list = MidiClient::getRef()->destinations();
    for (int i = 0; i < list.size(); ++i)
        append(OutDeviceInfo(i, list.at(i)));
}

} // namespace midi
} // namespace dman
} // namespace kov
