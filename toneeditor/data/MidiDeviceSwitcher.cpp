#include "toneeditor/data/MidiNoteName.h"

#include "toneeditor/data/Settings.h"

#if KOV_TEDATA_HAS_COMM
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/OutDevice.h"
#endif

namespace kov {
namespace ted {
namespace data {

#if KOV_TEDATA_HAS_COMM
namespace {
dman::midi::DeviceHandler *handler()
{
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    return comm ? comm->deviceHandler() : nullptr;
}
} // namespace
#endif

bool MidiDeviceSwitcher::openByName(const QString &inName, const QString &outName)
{
#if KOV_TEDATA_HAS_COMM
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
#else
    Q_UNUSED(inName) Q_UNUSED(outName)
    return false;
#endif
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
#if KOV_TEDATA_HAS_COMM
    if (dman::midi::DeviceHandler *h = handler())
        h->close();
#endif
}

} // namespace data
} // namespace ted
} // namespace kov
