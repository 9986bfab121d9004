#pragma once

// The system-setting page built as the frame builds it, against the keyboard
// emulator, with what the keyboard received written as short texts in order:
//   "SPEC_TRANSPOSE=65"                            a parameter sent (IPS)
//   "TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF@3=1"    the same for set number 3
//   "read TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF@3" a parameter read (IPR)
//   "CC120@3"                                      a control change on channel 3

#include "dm/source/ps/PsUtility.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/pages/system/SpecEditorWidget.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kov {
namespace test {

inline QString trafficText(const QByteArray &message)
{
    const KeyboardEmulator::Sent sent = KeyboardEmulator::sortSent(message);
    if (sent.kind == KeyboardEmulator::Sent::Kind::ControlChange)
        return QStringLiteral("CC%1@%2").arg(sent.controller).arg(sent.channel);
    if (sent.kind == KeyboardEmulator::Sent::Kind::Other)
        return QString();
    const KeyboardEmulator::ParameterKey &key = sent.head.key;
    QString text = dman::sysex::PS::PsUtility::idToString(dman::sysex::PS::Category(key.category), unsigned(key.id));
    if (key.number != 0)
        text += QLatin1Char('@') + QString::number(key.number);
    if (sent.kind == KeyboardEmulator::Sent::Kind::ParameterRead)
        return QStringLiteral("read ") + text;
    return text + QLatin1Char('=') + QString::number(EditorTestHost::decode(message).value());
}

class SystemPageFixture
{
public:
    using Category = dman::sysex::PS::Category;

    // The emulator answers every read unless a test silences it, so a read
    // waits as long as a loaded machine needs; a test of a silent keyboard
    // gives EditorTestHost::silentKeyboard().
    explicit SystemPageFixture(const EditorTestHost::Options &options = {})
        : host(options)
        , page(host.build<ted::gui::SpecEditorWidget>(dman::sysex::PS::Spec))
    {
        mark();
    }

    // Values in the page's set as if loaded ("NAME=number"), shown by a
    // reload; nothing goes to the keyboard.
    void store(const QStringList &pairs)
    {
        for (const QString &pair : pairs) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            const unsigned int value = pair.section(QLatin1Char('='), 1).toUInt();
            page->psData()->setData(value, dman::sysex::PS::PsUtility::stringToId(dman::sysex::PS::Spec, name), {}, 0,
                                    false);
        }
        page->reload();
        mark();
    }

    // From here on traffic() tells what the keyboard receives.
    void mark()
    {
        host.clear();
        m_mark = int(host.emulator().log(KeyboardEmulator::Direction::ToKeyboard).size());
    }

    QStringList traffic()
    {
        QTest::qVerify(host.flush(), "host.flush()", "every queued command went out before the traffic was read",
                       __FILE__, __LINE__);
        const QList<KeyboardEmulator::LogEntry> log = host.emulator().log(KeyboardEmulator::Direction::ToKeyboard);
        QStringList list;
        for (int i = m_mark; i < log.size(); ++i) {
            const QString text = trafficText(log.at(i).message);
            if (!text.isEmpty())
                list << text;
        }
        return list;
    }

    template <class T = ted::gui::EditorPartsMixin>
    T *control(const QString &name) const
    {
        return dynamic_cast<T *>(page->findChild<QWidget *>(name));
    }

    EditorTestHost host;
    ted::gui::SpecEditorWidget *page;

private:
    int m_mark = 0;
};

} // namespace test
} // namespace kov
