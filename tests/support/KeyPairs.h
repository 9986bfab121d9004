#pragma once

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsTypes.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/KeyboardTraffic.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace kov {
namespace test {

// Keys the keyboard takes in a fixed order where one act sends both of a
// block: a split's low key before its high key, as the page writes every
// split's pair after an edit; an effect type or algorithm before the
// parameters it loads, which the set keeps. The act may open with
// the second key on its own (the high key the user moved, which the page's
// writes after it do not send again): that block alone may have its first
// key last. Judged
// apart from what another window of the same program sends, which would
// take the same order. "message N: text, its pair's last at message M" for
// the first pair out of order; empty when none is.
inline QString pairsOutOfOrder(const QList<QByteArray> &traffic, const ParameterName &name = {})
{
    namespace PS = dman::sysex::PS;
    struct Pair {
        int category;
        unsigned int first;
        unsigned int second;
    };
    static const Pair kPairs[] = {
        {int(PS::Split), PS::Id::Split::SPLIT_WAVE_SPLITS_KEY_LOW, PS::Id::Split::SPLIT_WAVE_SPLITS_KEY_HIGH},
        // (A Mixer part's bend range sets both bend limits of its zone, and
        // the limits set the range: which goes first is the one the step
        // changed, so order alone cannot judge them. The emulator derives
        // each from the other, and the walks hold the keyboard to the tabs.)
        // A chorus or reverb type loads its preset into the type's
        // parameters, and a DSP algorithm its block's parameters: what the
        // set keeps of them goes after.
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_CHO_TYPE, PS::Id::Patch::PATCH_SYS_CHO_RATE},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_CHO_TYPE, PS::Id::Patch::PATCH_SYS_CHO_DEPTH},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_CHO_TYPE, PS::Id::Patch::PATCH_SYS_CHO_FEEDBACK},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_CHO_TYPE, PS::Id::Patch::PATCH_SYS_CHO_TONE},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_CHO_TYPE, PS::Id::Patch::PATCH_SYS_CHO_INPUT},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_CHO_TYPE, PS::Id::Patch::PATCH_SYS_CHO_DELAY},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_REV_TYPE, PS::Id::Patch::PATCH_SYS_REV_FEEDBACK},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_REV_TYPE, PS::Id::Patch::PATCH_SYS_REV_ER_LEVEL},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_REV_TYPE, PS::Id::Patch::PATCH_SYS_REV_DAMP},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_REV_TYPE, PS::Id::Patch::PATCH_SYS_REV_TONE},
        {int(PS::Patch), PS::Id::Patch::PATCH_SYS_REV_TYPE, PS::Id::Patch::PATCH_SYS_REV_INPUT},
        {int(PS::Tone), PS::Id::Tone::TONE_TONE_DSP_ALGORITHM, PS::Id::Tone::TONE_TONE_DSP_PARAMETER7},
        {int(PS::Tone), PS::Id::Tone::TONE_TONE_DSP_ALGORITHM, PS::Id::Tone::TONE_TONE_DSP_PARAMETER16},
        {int(PS::Patch), PS::Id::Patch::PATCH_TONE_DSP_ALGORITHM, PS::Id::Patch::PATCH_TONE_DSP_PARAMETER7},
        {int(PS::Patch), PS::Id::Patch::PATCH_TONE_DSP_ALGORITHM, PS::Id::Patch::PATCH_TONE_DSP_PARAMETER16},
        // An oscillator's wave split gives it the split's number.
        {int(PS::LayerTone), PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER,
         PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER},
    };
    // The last write of each pair's keys, by the pair's place.
    QHash<QString, int> firsts;
    QHash<QString, int> seconds;
    QList<QString> places;
    // The act's first write of a pair's key, when it was a second key.
    QString opening;
    bool opened = false;
    for (int i = 0; i < traffic.size(); ++i) {
        if (KeyboardEmulator::sortSent(traffic.at(i)).kind != KeyboardEmulator::Sent::Kind::ParameterWrite)
            continue;
        const EditorTestHost::Message m = EditorTestHost::decode(traffic.at(i));
        for (const Pair &pair : kPairs) {
            if (m.category != pair.category || (m.id != int(pair.first) && m.id != int(pair.second)))
                continue;
            QString place = QStringLiteral("%1 %2 %3 %4 %5")
                                .arg(m.category)
                                .arg(m.memType)
                                .arg(m.number)
                                .arg(pair.first)
                                .arg(pair.second);
            for (unsigned short b : m.block)
                place += QLatin1Char(' ') + QString::number(b);
            if (!opened && m.id == int(pair.second))
                opening = place;
            opened = true;
            (m.id == int(pair.first) ? firsts : seconds).insert(place, i);
            if (!places.contains(place))
                places.append(place);
        }
    }
    for (const QString &place : std::as_const(places)) {
        if (!firsts.contains(place) || !seconds.contains(place) || firsts.value(place) < seconds.value(place)
            || place == opening)
            continue;
        const int at = firsts.value(place);
        return QStringLiteral("message %1: %2, its pair's last at message %3")
            .arg(at + 1)
            .arg(trafficText(traffic.at(at), name))
            .arg(seconds.value(place) + 1);
    }
    return {};
}

} // namespace test
} // namespace kov
