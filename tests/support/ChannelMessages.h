#pragma once

#include "dm/source/ps/PsTypes.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/KeyboardEmulator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kov {
namespace test {

// The channel messages an act owes the keyboard, judged on the act's
// messages in order, apart from what another window of the same program
// sends: a walk that compares two windows of one program would pass them
// both wanting.
//  - Local Control turned off silences every part: for parts 0 to 15 in
//    turn, All Sound Off (controller 120), then Reset All Controllers
//    (controller 121), after the setting's write.
//  - Reset All Controllers turns a part's portamento switch off too: the
//    part's switch, as its Work tone holds it, goes out after the reset.
// Each missing message as a line; empty when none is.
inline QStringList missingChannelMessages(const QList<QByteArray> &traffic)
{
    namespace PS = dman::sysex::PS;
    using Kind = KeyboardEmulator::Sent::Kind;
    constexpr int kParts = 16;
    constexpr int kAllSoundOff = 120;
    constexpr int kResetAllControllers = 121;
    QStringList out;
    QList<KeyboardEmulator::Sent> sent;
    sent.reserve(traffic.size());
    for (const QByteArray &m : traffic)
        sent.append(KeyboardEmulator::sortSent(m));
    const auto isController = [](const KeyboardEmulator::Sent &s, int controller, int part) {
        return s.kind == Kind::ControlChange && s.controller == controller && s.channel == part;
    };
    for (int i = 0; i < sent.size(); ++i) {
        const KeyboardEmulator::Sent &s = sent.at(i);
        if (s.kind == Kind::ParameterWrite && s.head.key.category == int(PS::Spec)
            && s.head.key.id == int(PS::Id::Spec::SPEC_LOCAL_CONTROL)
            && EditorTestHost::decode(traffic.at(i)).value() == 0) {
            int at = i + 1;
            for (int part = 0; part < kParts; ++part) {
                for (const int controller : {kAllSoundOff, kResetAllControllers}) {
                    while (at < sent.size() && !isController(sent.at(at), controller, part))
                        ++at;
                    if (at == sent.size()) {
                        out << QStringLiteral("Local Control off (message %1): no %2 on part %3 after it, in part order")
                                   .arg(i + 1)
                                   .arg(controller == kAllSoundOff ? QStringLiteral("All Sound Off")
                                                                   : QStringLiteral("Reset All Controllers"))
                                   .arg(part);
                        break;
                    }
                }
                if (at == sent.size())
                    break;
            }
        }
        if (s.kind != Kind::ControlChange || s.controller != kResetAllControllers)
            continue;
        bool restored = false;
        for (int j = i + 1; j < sent.size() && !restored; ++j) {
            const KeyboardEmulator::Sent &r = sent.at(j);
            if (isController(r, kResetAllControllers, s.channel))
                break;
            restored = r.kind == Kind::ParameterWrite && r.head.key.category == int(PS::Tone)
                && r.head.key.memType == int(PS::Work) && r.head.key.number == s.channel
                && r.head.key.id == int(PS::Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF);
        }
        if (!restored)
            out << QStringLiteral("Reset All Controllers on part %1 (message %2): the part's portamento switch not sent back after it")
                       .arg(s.channel)
                       .arg(i + 1);
    }
    return out;
}

} // namespace test
} // namespace kov
