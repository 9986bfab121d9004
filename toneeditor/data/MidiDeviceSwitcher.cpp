#include "toneeditor/data/MidiNoteName.h"

#include "toneeditor/data/Settings.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/OutDevice.h"

namespace kov {
namespace ted {
namespace data {

namespace {
dman::midi::DeviceHandler *handler()
{
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    return comm ? comm->deviceHandler() : nullptr;
}
} // namespace

bool MidiDeviceSwitcher::openByName(const QString &inName, const QString &outName)
{
    dman::midi::DeviceHandler *h = handler();
    if (!h)
        return false;
    if (h->inDevice() && h->outDevice())
        return true;
    h->reloadDeviceInfoList();
    const auto &ins = h->inDeviceInfoList();
    const auto &outs = h->outDeviceInfoList();
    int in = -1;
    for (int i = 0; i < ins.size() && in < 0; ++i)
        if (ins.at(i).toString() == inName)
            in = i;
    int out = -1;
    for (int i = 0; i < outs.size() && out < 0; ++i)
        if (outs.at(i).toString() == outName)
            out = i;
    if (in < 0 || out < 0)
        return false;
    return h->open(ins.at(in), outs.at(out));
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
    if (dman::midi::DeviceHandler *h = handler())
        h->close();
}

} // namespace data
} // namespace ted
} // namespace kov
