#pragma once

// The stage-setting page as the frame builds it, hosted alone against the
// keyboard emulator under the current model entry, with what went to the
// keyboard written out as short texts:
//   "S<id>[b,..]=<v>"  a parameter written (IPS), block path and raw value
//   "R<id>[b,..]"      a parameter read (IPR); "RT<id>" a Tone parameter of
//                      the Work tone set <n> reads "RT<id>@<n>"
//   "P<ch>:CC<n>=<v>"  a control change, "P<ch>:bend=<lsb>,<msb>"

#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsTypes.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace kov {
namespace test {

namespace StagePS = dman::sysex::PS;

// The key of a parameter in the block of a part (or zone).
inline QString key(int part, const char *name)
{
    return QStringLiteral("%1|%2|0").arg(part).arg(QLatin1String(name));
}

// A page's or dialog's child by its object name.
template <class T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

inline QString blockText(const QVector<unsigned short> &block)
{
    QStringList parts;
    for (unsigned short b : block)
        parts << QString::number(b);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The messages that reached the keyboard after log entry `from`, in order,
// once everything queued has gone out.
inline QList<QByteArray> toKeyboard(EditorTestHost &host, int from)
{
    host.flush();
    QList<QByteArray> out;
    const auto log = host.emulator().log();
    for (int i = from; i < log.size(); ++i) {
        if (log.at(i).direction == KeyboardEmulator::Direction::ToKeyboard)
            out << log.at(i).message;
    }
    return out;
}

// What reached the keyboard after log entry `from`, in order.
inline QStringList stageTraffic(EditorTestHost &host, int from)
{
    QStringList out;
    for (const QByteArray &message : toKeyboard(host, from)) {
        const KeyboardEmulator::Sent sent = KeyboardEmulator::sortSent(message);
        if (sent.kind == KeyboardEmulator::Sent::Kind::ControlChange) {
            out << QStringLiteral("P%1:CC%2=%3").arg(sent.channel).arg(sent.controller).arg(sent.value);
        } else if (message.size() == 3 && (quint8(message.at(0)) & 0xF0) == 0xE0) {
            out << QStringLiteral("P%1:bend=%2,%3")
                       .arg(quint8(message.at(0)) & 0x0F)
                       .arg(int(message.at(1)))
                       .arg(int(message.at(2)));
        } else if (sent.kind != KeyboardEmulator::Sent::Kind::Other) {
            const auto m = EditorTestHost::decode(message);
            if (m.category == int(StagePS::System))
                continue;
            const bool write = sent.kind == KeyboardEmulator::Sent::Kind::ParameterWrite;
            QString text = write ? QStringLiteral("S") : QStringLiteral("R");
            if (m.category == int(StagePS::Tone))
                text += QStringLiteral("T%1@%2").arg(m.id).arg(m.number);
            else
                text += QString::number(m.id) + blockText(m.block);
            if (write)
                text += QLatin1Char('=') + QString::number(m.value());
            out << text;
        }
    }
    return out;
}

// A take-over case of a table: a value another tab writes unsent into its
// own set (category, area number, which is a tone tab's zone, id, block path
// of one level or -1 for none, value), the key of the page's set to look at
// afterwards with the text it must hold, and a control of one unit (a part
// or a zone) that must show its set's text.
struct LinkCase {
    int category = 0;
    int area = 0;
    int id = 0;
    int block = -1;
    QString value;
    QString key;
    QString stored;
    QString control;
    int unit = 0;

    // The table's columns; `unit` names the last one ("part", "zone").
    static void addColumns(const char *unit)
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>(unit);
    }
    // The current row.
    static LinkCase fetch(const char *unit)
    {
        QFETCH(int, category);
        QFETCH(int, area);
        QFETCH(int, id);
        QFETCH(int, block);
        QFETCH(QString, value);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, control);
        const int unitIndex = *static_cast<int *>(QTest::qData(unit, qMetaTypeId<int>()));
        return {category, area, id, block, value, key, stored, control, unitIndex};
    }
};

// The keyboard emulator under the current model entry, its bulk sessions
// on, with the messages the pages request counted; the pages' fixtures
// build on it.
class StageKeyboard
{
public:
    // The emulator answers every read unless a test silences it, so a read
    // waits as long as a loaded machine needs; a test of a silent keyboard
    // gives EditorTestHost::silentKeyboard().
    explicit StageKeyboard(const EditorTestHost::Options &options = {})
    {
        dman::data::KeyboardInfo::sm_nowKeyboard = dman::data::rk586v0110Info();
        dman::comm::setMessageHandler([this](dman::comm::MessageKind::E kind, const QVariant &) {
            messages.append(int(kind));
        });
        host = std::make_unique<EditorTestHost>(options);
        channel = std::make_unique<EmulatorSystemChannel>(host->emulator());
        channel->setBulkSessionEnable(1);
    }
    ~StageKeyboard()
    {
        ped::gui::EditDataSelector::setAnswerer(nullptr);
        // A test that ends right after an edit may still have its message
        // queued or under way; the emulator's channel must outlive it.
        host->disconnectKeyboard();
        channel.reset();
        host.reset();
        dman::comm::setMessageHandler({});
        dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;
    }
    StageKeyboard(const StageKeyboard &) = delete;
    StageKeyboard &operator=(const StageKeyboard &) = delete;

    int logSize() { host->flush(); return int(host->emulator().log().size()); }
    QStringList trafficFrom(int from) { return stageTraffic(*host, from); }
    int communicationErrors() const { return int(messages.count(int(dman::comm::MessageKind::CommunicationError))); }
    // Writes `value` unsent into a new set of the category and area, as
    // another tab holds it, and offers its key to the page as the frame
    // offers every change; a negative block is no block path.
    void offerFromOtherSet(ted::gui::EditorWidgetBase *page, StagePS::Category category, int area, unsigned int id,
                           int block, const QString &value)
    {
        ted::data::PsDataContainer *other = host->createSet(category, area);
        other->unlock();
        const QVector<unsigned short> path = block < 0 ? QVector<unsigned short>{}
                                                       : QVector<unsigned short>{static_cast<unsigned short>(block)};
        --other->m_sendCounter;
        other->setData(value, id, path, 0, false);
        ++other->m_sendCounter;
        host->clear();
        page->executePsDataSettingByLink(other, other->getKey(id, path, 0));
    }
    void offerFromOtherSet(ted::gui::EditorWidgetBase *page, const LinkCase &link)
    {
        offerFromOtherSet(page, StagePS::Category(link.category), link.area, unsigned(link.id), link.block,
                          link.value);
    }
    // Writes `name` unsent into a new tone set of the zone, one character
    // an element, as the zone's tone tab holds it after a rename, and offers
    // the key of element `element` of the name to the page.
    void offerToneName(ted::gui::EditorWidgetBase *page, int zone, const QString &name, unsigned int element)
    {
        ted::data::PsDataContainer *tone = host->createSet(StagePS::Tone, zone);
        tone->unlock();
        --tone->m_sendCounter;
        for (int i = 0; i < name.size(); ++i)
            tone->setData(unsigned(name.at(i).unicode()), StagePS::Id::Tone::TONE_TONE_NAME, {}, unsigned(i), false);
        ++tone->m_sendCounter;
        page->executePsDataSettingByLink(tone, tone->getKey(StagePS::Id::Tone::TONE_TONE_NAME, {}, element));
    }
    // The next data selector takes user row `row`.
    static void chooseUserRow(int row)
    {
        ped::gui::EditDataSelector::setAnswerer([row](ped::gui::EditDataSelector &d) {
            d.findChild<QRadioButton *>(QStringLiteral("user"))->click();
            auto *list = d.findChild<QTreeWidget *>(QStringLiteral("dataList"));
            list->setCurrentItem(list->topLevelItem(row));
            d.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        });
    }

    std::unique_ptr<EditorTestHost> host;
    std::unique_ptr<EmulatorSystemChannel> channel;
    QList<int> messages;
};

// The stage-setting tab's page on its own set.
class StageFixture : public StageKeyboard
{
public:
    explicit StageFixture(const EditorTestHost::Options &options = {})
        : StageKeyboard(options)
    {
        page = host->build<ted::gui::PatchEditorWidgetForPublish>(StagePS::Patch);
        // As the frame does once it has filled the set: every control shows it.
        page->setPsData(page->psData());
        host->clear();
    }

    ted::gui::PatchZoneUnitWidget *unit(int zone) const { return page->zonePage()->units().at(zone); }
    ted::gui::EditorPartsMixin *control(int zone, const QString &name) const { return unit(zone)->findParts(name); }
    ted::data::PsDataContainer *set() const { return page->psData(); }

    ted::gui::PatchEditorWidgetForPublish *page = nullptr;
};

} // namespace test
} // namespace kov
