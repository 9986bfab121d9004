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
// split's pair after an edit; a Mixer part's bend range before its zone's
// bend limits, which the range's write sets both. The act may open with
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
        // A Mixer part's bend range sets both bend limits of its zone.
        {int(PS::Patch), PS::Id::Patch::PATCH_PART_BEND_RANGE, PS::Id::Patch::PATCH_ETC_ZONE_BENDRANGE_LOW},
        {int(PS::Patch), PS::Id::Patch::PATCH_PART_BEND_RANGE, PS::Id::Patch::PATCH_ETC_ZONE_BENDRANGE_HI},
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
