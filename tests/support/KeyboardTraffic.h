#pragma once

#include "tests/support/EditorTestHost.h"
#include "tests/support/KeyboardEmulator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kov {
namespace test {

// What reached the keyboard, message by message, as the walks compare it:
// counts and order, every message to the keyboard (parameter writes and
// reads, channel messages, anything else) alike.

// Where the log of messages to the keyboard stands once everything queued
// so far has gone out: the traffic of what follows starts there.
inline int keyboardMark(EditorTestHost &host)
{
    host.flush();
    return host.emulator().toKeyboardCount();
}

// The messages that reached the keyboard after the mark, in order, once
// everything queued has gone out.
inline QList<QByteArray> keyboardTraffic(EditorTestHost &host, int mark)
{
    host.flush();
    return host.emulator().toKeyboardSince(mark);
}

// Names a parameter message's place: the set's key where the caller knows
// the set, else empty.
using ParameterName = std::function<QString(const EditorTestHost::Message &)>;

// One message as a line of a fault: "write <place> = value", "read <place>",
// "ch N CC c=v", "ch N bend v", "ch N program p", else its bytes.
inline QString trafficText(const QByteArray &message, const ParameterName &name = {})
{
    const KeyboardEmulator::Sent sent = KeyboardEmulator::sortSent(message);
    const int status = message.isEmpty() ? 0 : quint8(message.at(0));
    switch (sent.kind) {
    case KeyboardEmulator::Sent::Kind::ControlChange:
        return QStringLiteral("ch %1 CC%2=%3").arg(sent.channel).arg(sent.controller).arg(sent.value);
    case KeyboardEmulator::Sent::Kind::ParameterWrite:
    case KeyboardEmulator::Sent::Kind::ParameterRead: {
        const EditorTestHost::Message m = EditorTestHost::decode(message);
        QString place = name ? name(m) : QString();
        if (place.isEmpty()) {
            QStringList blocks;
            for (unsigned short b : m.block)
                blocks << QString::number(b);
            place = QStringLiteral("id %1 [%2] %3").arg(m.id).arg(blocks.join(QLatin1Char(','))).arg(m.element);
        }
        place = QStringLiteral("%1/%2#%3 %4").arg(m.category).arg(m.memType).arg(m.number).arg(place);
        if (sent.kind == KeyboardEmulator::Sent::Kind::ParameterRead)
            return QStringLiteral("read ") + place;
        return QStringLiteral("write %1 = %2").arg(place).arg(m.value());
    }
    case KeyboardEmulator::Sent::Kind::Other:
        break;
    }
    if (message.size() == 3 && (status & 0xF0) == 0xE0)
        return QStringLiteral("ch %1 bend %2").arg(status & 0x0F).arg(int(message.at(1)) | (int(message.at(2)) << 7));
    if (message.size() == 2 && (status & 0xF0) == 0xC0)
        return QStringLiteral("ch %1 program %2").arg(status & 0x0F).arg(int(message.at(1)));
    return QString::fromLatin1(message.left(16).toHex(' ')) + (message.size() > 16 ? QStringLiteral(" ...") : QString());
}

// The messages that change the keyboard (parameter writes, channel
// messages) and come right after the same message: a parameter written
// twice over, a channel message twice in a row. (Apart, the same message
// may be new: a value written again after the keyboard loaded a tone. A
// read or a query asked again changes nothing, and a poll asks until the
// answer comes.) Messages that skip says so are not named, though they
// still stand between others. Each "message N: text".
inline QStringList repeatedTraffic(const QList<QByteArray> &traffic, const ParameterName &name = {},
                                   const std::function<bool(const QByteArray &)> &skip = {})
{
    QStringList out;
    for (int i = 1; i < traffic.size(); ++i) {
        const QByteArray &m = traffic.at(i);
        if (m != traffic.at(i - 1) || (skip && skip(m)))
            continue;
        const int status = quint8(m.at(0));
        const bool write = KeyboardEmulator::sortSent(m).kind == KeyboardEmulator::Sent::Kind::ParameterWrite;
        if (write || (status >= 0x80 && status < 0xF0))
            out << QStringLiteral("message %1: %2").arg(i + 1).arg(trafficText(m, name));
    }
    return out;
}

// How one sequence of messages differs from another: empty when they are
// the same message for message; else their counts and the first place they
// part, "N messages (M); at message k: got (wanted)".
inline QString trafficDifference(const QList<QByteArray> &got, const QList<QByteArray> &wanted,
                                 const ParameterName &name = {})
{
    if (got == wanted)
        return QString();
    int at = 0;
    while (at < got.size() && at < wanted.size() && got.at(at) == wanted.at(at))
        ++at;
    const QString g = at < got.size() ? trafficText(got.at(at), name) : QStringLiteral("<nothing>");
    const QString w = at < wanted.size() ? trafficText(wanted.at(at), name) : QStringLiteral("<nothing>");
    return QStringLiteral("%1 messages (%2); at message %3: %4 (%5)")
        .arg(got.size())
        .arg(wanted.size())
        .arg(at + 1)
        .arg(g, w);
}

} // namespace test
} // namespace kov
