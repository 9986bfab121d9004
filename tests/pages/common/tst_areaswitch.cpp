/*
 * Checks how tone and performance numbers turn into a category, a memory type and an area, how the
 * current area is read from the keyboard, and how a performance is switched by channel messages.
 * The rules look up the model in the static KeyboardInfo::sm_nowKeyboard, which is set before each
 * test and reset after it. Tests with traffic prepare the emulator's values first, then call the
 * rule and look at the recorded reads and messages. For the panel tests clear() has to stand
 * between preparation and call, so that only the traffic of the call is counted.
 */
#include "dm/source/comm/UimAccessor.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"

#include <QtTest>

using namespace kov::dman::sysex::PS;
using kov::dman::data::AreaSwitchInfo;
using kov::dman::data::KeyboardInfo;
using kov::dman::data::MelodyUserAreaConverter;
using kov::dman::data::PerformanceAreaSwitchInfo;
using kov::dman::data::SettingAreaSwitchInfo;
using kov::dman::data::ToneAreaSwitchInfo;
using kov::dman::etc::UimAccessor;
using kov::test::EditorTestHost;
using kov::test::KeyboardEmulator;

namespace {


// The panel: its mode reads as given until the n-th exit event has arrived,
// then as the base screen.
void panelReachesBaseAfter(EditorTestHost &host, int events)
{
    // The handler outlives this function, so it shares ownership of the counter. A new call starts
    // again from 0.
    auto count = std::make_shared<int>(0);
    KeyboardEmulator *emulator = &host.emulator();
    // Mode 2 is the base screen and 7 some other one. With events == 0 the panel is there from the
    // start.
    host.setKeyboardValue(System, Work, 0, Id::System::SYSTEM_UIM_MODE, {}, 0, events == 0 ? 2 : 7);
    // The handler holds a bare pointer to the emulator, so it must not run after the host is gone.
    // It stores what the keyboard is told to set, which lets a test read back a written value
    // afterwards.
    emulator->setActionHandler(KeyboardEmulator::kActionIps, [emulator, count, events](int, const QByteArray &bytes) {
        const EditorTestHost::Message m = EditorTestHost::decode(bytes);
        KeyboardEmulator::ParameterKey key;
        key.category = m.category;
        key.memType = m.memType;
        key.number = m.number;
        key.id = m.id;
        for (int i = 0; i < m.values.size(); ++i) {
            // The values of a message belong to consecutive elements: three values from element 4
            // on set the elements 4, 5 and 6.
            key.element = m.element + i;
            emulator->setValue(key, m.values.at(i));
        }
        // The counter moves only on event messages, because && stops before ++ for the others.
        // With events = 3 the third one sets mode 2; with -1 the count, which runs 1, 2, 3 and so
        // on, never matches, so the base screen is never reached.
        if (m.category == System && m.id == Id::System::SYSTEM_UIM_EVENT && ++*count == events && events >= 0) {
            KeyboardEmulator::ParameterKey mode;
            mode.category = System;
            mode.memType = Work;
            mode.id = Id::System::SYSTEM_UIM_MODE;
            emulator->setValue(mode, 2);
        }
        // An empty list means that the handler itself sends nothing back.
        return QList<QByteArray>();
    });
}

// The comparison is a bool, so each matching message adds 1 to n and the others add 0.
int countId(const QList<EditorTestHost::Message> &messages, int category, int id)
{
    int n = 0;
    for (const auto &m : messages)
        n += m.category == category && m.id == id;
    return n;
}

QList<QByteArray> channelMessages(EditorTestHost &host)
{
    QList<QByteArray> out;
    for (const auto &entry : host.emulator().log(KeyboardEmulator::Direction::ToKeyboard)) {
        // The first byte is compared as uchar, since a signed char holding F0 is -16 and would
        // never equal 0xF0. Dropping what starts with F0 leaves the channel messages, such as
        // b1... and c1....
        if (!entry.message.isEmpty() && uchar(entry.message.at(0)) != 0xF0)
            out.append(entry.message);
    }
    return out;
}

} // namespace

class TestAreaSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A test may put another model in place afterwards, as the filter test does; cleanup() keeps
    // that from reaching the next one.
    void init() { KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586Info(); }
    void cleanup() { KeyboardInfo::sm_nowKeyboard = nullptr; }

    void toneNumbers_data();
    void toneNumbers();
    void numbersPastTheTableStandForThemselves_data();
    void numbersPastTheTableStandForThemselves();
    void toneListRows_data();
    void toneListRows();
    void ruleTable();
    void settingRuleIsWorkArea0();
    void pageCategoryFromTimbre_data();
    void pageCategoryFromTimbre();
    void currentAreaFromKeyboard();
    void melodyTypes_data();
    void melodyTypes();

    void goToBase_data();
    void goToBase();

    void specialWay_data();
    void specialWay();
    void specialWayFilterOnlyWhereTheModelHasIt();
    void specialWayRefusesNumbersBeyondADataByte();
    void specialWayGivesUpWithoutBaseScreen();
};

// The rows sit on the borders of the ranges. User melodies run from 370 to 549, so 549 is area 549
// - 370 = 179; user drums start at 550 and user layer tones at 570, which makes 719 area 149.
// Among the presets, drums start at 300 and layer tones at 320, so 369 is area 49.
void TestAreaSwitch::toneNumbers_data()
{
    QTest::addColumn<uint>("tone");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<uint>("area");
    QTest::newRow("first melody preset") << 0u << int(Melody) << true << 0u;
    QTest::newRow("first drum preset") << 300u << int(Drum) << true << 0u;
    QTest::newRow("last layer-tone preset") << 369u << int(LayerTone) << true << 49u;
    QTest::newRow("first melody user") << 370u << int(Melody) << false << 0u;
    QTest::newRow("last melody user") << 549u << int(Melody) << false << 179u;
    QTest::newRow("first drum user") << 550u << int(Drum) << false << 0u;
    QTest::newRow("first layer-tone user") << 570u << int(LayerTone) << false << 0u;
    QTest::newRow("last layer-tone user") << 719u << int(LayerTone) << false << 149u;
}

void TestAreaSwitch::toneNumbers()
{
    QFETCH(uint, tone);
    QFETCH(int, category);
    QFETCH(bool, preset);
    QFETCH(uint, area);
    Category gotCategory = CategoryNone;
    bool gotPreset = false;
    // 999 is no area of the table, so a result that was not written shows up in the comparison.
    unsigned int gotArea = 999;
    QVERIFY(ToneAreaSwitchInfo::toneNumToMemTypeAndArea(tone, &gotCategory, &gotPreset, &gotArea));
    QCOMPARE(int(gotCategory), category);
    QCOMPARE(gotPreset, preset);
    QCOMPARE(gotArea, area);

    // The same number goes through the rule object, which reports Preset or User in place of the
    // flag.
    ToneAreaSwitchInfo rule;
    MemType memType = MemTypeNone;
    rule.getMemTypeAndAreaByPsArea(tone, &memType, &gotArea);
    QCOMPARE(memType, preset ? Preset : User);
    QCOMPARE(gotArea, area);
}

void TestAreaSwitch::numbersPastTheTableStandForThemselves_data()
{
    // Tone numbers the keyboard plays but the model's tone table has no area
    // for: inside the part's tone list, and past it.
    QTest::addColumn<uint>("tone");
    QTest::newRow("first past the table") << 720u;
    QTest::newRow("first past the list") << 896u;
    QTest::newRow("far past the list") << 1500u;
}

// Such a number is told apart from every area (never taken for user area 0),
// keeps itself as it is read from the keyboard, and is named by itself.
void TestAreaSwitch::numbersPastTheTableStandForThemselves()
{
    QFETCH(uint, tone);
    Category category = CategoryNone;
    bool preset = true;
    unsigned int area = 999;
    QVERIFY(!ToneAreaSwitchInfo::toneNumToMemTypeAndArea(tone, &category, &preset, &area));

    ToneAreaSwitchInfo rule;
    // The zone picks the part whose tone number is read, so the keyboard value further down is set
    // in block {2}.
    rule.zone = 2;
    MemType memType = Preset;
    QVERIFY(!rule.getMemTypeAndAreaByPsArea(tone, &memType, &area));
    // kOwnNumber takes the place of the memory type, and the area carries the tone number itself.
    // The caller can thus still show the number although the conversion returned false.
    QCOMPARE(int(memType), int(AreaSwitchInfo::kOwnNumber));
    QCOMPARE(area, tone);

    EditorTestHost host;
    host.setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {2}, 0, tone);
    // Both are set back, so that the results of the previous call can't satisfy the checks below.
    memType = Preset;
    area = 0;
    QVERIFY(rule.getCurrentMemTypeAndAreaFromKeyboard(&memType, &area));
    QCOMPARE(int(memType), int(AreaSwitchInfo::kOwnNumber));
    QCOMPARE(area, tone);

    for (Category page : {Tone, Melody, Drum, LayerTone})
        QCOMPARE(KeyboardInfo::sm_nowKeyboard.load()->areaNumberToUiString(page, AreaSwitchInfo::kOwnNumber, int(tone)),
                 QString::number(tone));
}

// A list row counts from the start of its page, while the result is a tone number: row 0 of the
// drum page is tone 300, row 0 of the layer-tone page 320.
void TestAreaSwitch::toneListRows_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<uint>("row");
    QTest::addColumn<uint>("tone");
    QTest::newRow("tone row 0") << int(Tone) << 0u << 0u;
    QTest::newRow("drum row 0") << int(Drum) << 0u << 300u;
    QTest::newRow("layer row 0") << int(LayerTone) << 0u << 320u;
}

void TestAreaSwitch::toneListRows()
{
    QFETCH(int, page);
    QFETCH(uint, row);
    QFETCH(uint, tone);
    ToneAreaSwitchInfo rule;
    rule.pageCategory = Category(page);
    QCOMPARE(rule.listIndexToArea(row), tone);
}

void TestAreaSwitch::ruleTable()
{
    ToneAreaSwitchInfo tone;
    tone.zone = 2;
    QCOMPARE(tone.category(), Patch);
    QCOMPARE(tone.psId(), 225u);
    // The zone is the only block index, so two zones differ in the block and share the same
    // parameter number.
    QCOMPARE(tone.psBlock(), QVector<unsigned short>{2});
    QVERIFY(tone.isRequiredAreaSwitch());
    QVERIFY(!tone.isSpecialWay());
    // A rule without a special way reports 0, the same value as a successful switch.
    QCOMPARE(tone.exeSpecialWay(5), 0);

    PerformanceAreaSwitchInfo performance;
    QCOMPARE(performance.category(), Spec);
    QCOMPARE(performance.psId(), 0u);
    QVERIFY(performance.psBlock().isEmpty());
    QCOMPARE(performance.listIndexToArea(17), 17u);
    QCOMPARE(performance.getPageCategoryFromKeyboard(), Patch);
    QVERIFY(performance.isSpecialWay());
    MemType memType = MemTypeNone;
    unsigned int area = 0;
    // The performance number is the area as it stands, with no offset, and the memory type is
    // User: 42 gives User 42.
    performance.getMemTypeAndAreaByPsArea(42, &memType, &area);
    QCOMPARE(memType, User);
    QCOMPARE(area, 42u);
}

void TestAreaSwitch::settingRuleIsWorkArea0()
{
    SettingAreaSwitchInfo rule;
    QCOMPARE(rule.category(), CategoryNone);
    QVERIFY(!rule.isRequiredAreaSwitch());
    QCOMPARE(rule.getPageCategoryFromKeyboard(), Spec);
    // The value passed in plays no part. area starts at 9, so the 0 expected below has to come
    // from the rule.
    for (unsigned int value : {0u, 5u, 99u}) {
        MemType memType = MemTypeNone;
        unsigned int area = 9;
        rule.getMemTypeAndAreaByPsArea(value, &memType, &area);
        QCOMPARE(memType, Work);
        QCOMPARE(area, 0u);
    }
    // Without asking the keyboard: there is none here.
    EditorTestHost host(EditorTestHost::Options{false, 100});
    MemType memType = MemTypeNone;
    unsigned int area = 9;
    QVERIFY(rule.getCurrentMemTypeAndAreaFromKeyboard(&memType, &area));
    QCOMPARE(memType, Work);
    QCOMPARE(area, 0u);
}

// Two timbre types, 0 and 4, both lead to the melody page. A type outside the table and a read
// without a reply end alike, in CategoryNone.
void TestAreaSwitch::pageCategoryFromTimbre_data()
{
    QTest::addColumn<int>("timbre"); // -1: no answer
    QTest::addColumn<int>("page");
    QTest::newRow("melody 0") << 0 << int(Melody);
    QTest::newRow("melody 4") << 4 << int(Melody);
    QTest::newRow("drum") << 2 << int(Drum);
    QTest::newRow("layer tone") << 5 << int(LayerTone);
    QTest::newRow("unknown type") << 9 << int(CategoryNone);
    QTest::newRow("failed read") << -1 << int(CategoryNone);
}

void TestAreaSwitch::pageCategoryFromTimbre()
{
    QFETCH(int, timbre);
    QFETCH(int, page);
    EditorTestHost host;
    ToneAreaSwitchInfo rule;
    rule.zone = 1;
    if (timbre < 0) {
        host.expectSilence();
        // One queued fault swallows one reply, which is enough for the single read that the rule
        // makes.
        host.emulator().queueFault(KeyboardEmulator::Fault::Silence);
    } else {
        host.setKeyboardValue(Tone, Work, 1, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, quint32(timbre));
    }
    QCOMPARE(int(rule.getPageCategoryFromKeyboard()), page);
    // The read has to address the work area numbered like the zone, here 1, and one request has to
    // do.
    if (timbre >= 0) {
        const auto reads = host.reads();
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.at(0).category, int(Tone));
        QCOMPARE(reads.at(0).number, 1);
        QCOMPARE(reads.at(0).memType, int(Work));
    }
}

void TestAreaSwitch::currentAreaFromKeyboard()
{
    ToneAreaSwitchInfo rule;
    rule.zone = 3;
    MemType memType = MemTypeNone;
    // The inner block ends the answering host before the silent one is made. Tone 555 lies five
    // past the first user drum, 550, hence User 5.
    unsigned int area = 0;
    {
        EditorTestHost host;
        host.setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {3}, 0, 555);
        QVERIFY(rule.getCurrentMemTypeAndAreaFromKeyboard(&memType, &area));
        QCOMPARE(memType, User);
        QCOMPARE(area, 5u);
    }

    // Unanswered reads, each waited out.
    EditorTestHost host;
    host.expectSilence();
    host.emulator().queueFault(KeyboardEmulator::Fault::Silence);
    // A failed read has to leave both results alone, so they hold values that can be recognised:
    // MemTypeNone and 77.
    memType = MemTypeNone;
    area = 77;
    QCOMPARE(rule.getCurrentAreaFromKeyboard(), -1);
    // The previous read used up its fault, so the next one needs another.
    host.emulator().queueFault(KeyboardEmulator::Fault::Silence);
    QVERIFY(!rule.getCurrentMemTypeAndAreaFromKeyboard(&memType, &area));
    QCOMPARE(memType, MemTypeNone);
    QCOMPARE(area, 77u);
}

// A type covers a run of areas, and the rows mark where each begins: 0 Piano, 20 EPiano, 70 Organ,
// 90 Strings, 110 Guitar, 130 Various. 179 is the last valid area; 180 and -1 fall outside.
void TestAreaSwitch::melodyTypes_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Piano";
    QTest::newRow("19") << 19 << "Piano";
    QTest::newRow("20") << 20 << "EPiano";
    QTest::newRow("69") << 69 << "EPiano";
    QTest::newRow("70") << 70 << "Organ";
    QTest::newRow("90") << 90 << "Strings";
    QTest::newRow("110") << 110 << "Guitar";
    QTest::newRow("130") << 130 << "Various";
    QTest::newRow("179") << 179 << "Various";
    QTest::newRow("180") << 180 << "Unknown";
    QTest::newRow("-1") << -1 << "Unknown";
}

void TestAreaSwitch::melodyTypes()
{
    QFETCH(int, area);
    QFETCH(QString, name);
    QCOMPARE(MelodyUserAreaConverter::melodyTypeToString(MelodyUserAreaConverter::melodyType(area)), name);
    // A type value outside the enumeration gives an empty text, whereas an area outside the table
    // gives the text "Unknown".
    QCOMPARE(MelodyUserAreaConverter::melodyTypeToString(MelodyUserAreaConverter::MelodyType(17)), QString());
    QCOMPARE(MelodyUserAreaConverter::melodyAreaToToneArea(area), area);
}

// The mode is read once per round, and three events follow a read that does not show the base
// screen. Success after three events therefore costs two reads, and giving up costs four rounds, 4
// x 3 = 12 events.
void TestAreaSwitch::goToBase_data()
{
    QTest::addColumn<int>("eventsNeeded"); // -1: never
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("events");
    QTest::newRow("already on the base screen") << 0 << true << 1 << 0;
    QTest::newRow("after the first three events") << 3 << true << 2 << 3;
    QTest::newRow("never") << -1 << false << 4 << 12;
}

void TestAreaSwitch::goToBase()
{
    QFETCH(int, eventsNeeded);
    QFETCH(bool, result);
    QFETCH(int, reads);
    QFETCH(int, events);
    EditorTestHost host;
    panelReachesBaseAfter(host, eventsNeeded);
    host.clear();
    QCOMPARE(UimAccessor::goToBase(), result);
    const auto writes = host.messages();
    QCOMPARE(countId(host.reads(), System, Id::System::SYSTEM_UIM_MODE), reads);
    // Each read of the mode is preceded by a request written to the panel, so both counts have to
    // agree.
    QCOMPARE(countId(writes, System, Id::System::SYSTEM_UIM_MODE_GET), reads);
    QCOMPARE(countId(writes, System, Id::System::SYSTEM_UIM_EVENT), events);
    // The two event parameters are written once for the whole attempt, however many events follow,
    // and not at all if the panel is already on the base screen.
    QCOMPARE(countId(writes, System, Id::System::SYSTEM_UIM_EVENT_PARAM1), events ? 1 : 0);
    QCOMPARE(countId(writes, System, Id::System::SYSTEM_UIM_EVENT_PARAM2), events ? 1 : 0);
}

// With 1 the number travels as an NRPN: controllers 99 and 98 select it, 6 and 38 carry the data
// with 05 as the low part, and 101 and 100 set to 7f close the selection. With 0 it is a bank
// select (controllers 0 and 32) followed by program change c1 05.
void TestAreaSwitch::specialWay_data()
{
    QTest::addColumn<quint32>("pcEnable");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("NRPN") << quint32(1)
                          << QList<QByteArray>{QByteArray::fromHex("b16324"), QByteArray::fromHex("b16200"),
                                               QByteArray::fromHex("b10640"), QByteArray::fromHex("b12605"),
                                               QByteArray::fromHex("b1657f"), QByteArray::fromHex("b1647f")};
    QTest::newRow("bank and program change") << quint32(0)
                                             << QList<QByteArray>{QByteArray::fromHex("b10070"), QByteArray::fromHex("b12000"),
                                                                  QByteArray::fromHex("c105")};
}

void TestAreaSwitch::specialWay()
{
    QFETCH(quint32, pcEnable);
    QFETCH(QList<QByteArray>, expected);
    EditorTestHost host;
    // The panel starts on the base screen, so no panel events are needed before the switch.
    panelReachesBaseAfter(host, 0);
    host.setKeyboardValue(Spec, Work, 0, Id::Spec::SPEC_PATCH_PC_ENABLE, {}, 0, pcEnable);
    host.setKeyboardValue(Spec, Work, 0, Id::Spec::SPEC_BASIC_CH, {}, 0, 17); // channel 17: its low four bits are 1
    host.clear();
    PerformanceAreaSwitchInfo rule;
    QCOMPARE(rule.exeSpecialWay(5), 0);
    QVERIFY(host.flush());
    QCOMPARE(channelMessages(host), expected);
    // This model has no receive filter, so the flag may be neither read nor written.
    QCOMPARE(countId(host.reads(), Spec, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG), 0);
    QCOMPARE(countId(host.messages(), Spec, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG), 0);
}

void TestAreaSwitch::specialWayFilterOnlyWhereTheModelHasIt()
{
    KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
    EditorTestHost host;
    panelReachesBaseAfter(host, 0);
    host.setKeyboardValue(Spec, Work, 0, Id::Spec::SPEC_PATCH_PC_ENABLE, {}, 0, 0);
    // 3 is a value that differs from the 0 written during the switch, so the restoring shows.
    host.setKeyboardValue(Spec, Work, 0, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG, {}, 0, 3);
    host.clear();
    PerformanceAreaSwitchInfo rule;
    QCOMPARE(rule.exeSpecialWay(9), 0);
    QVERIFY(host.flush());
    QCOMPARE(countId(host.reads(), Spec, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG), 1);
    QList<quint32> written;
    for (const auto &m : host.messages()) {
        if (m.category == Spec && m.id == Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG)
            written.append(m.value());
    }
    // The order matters: the flag is cleared first and then gets back the value that was read
    // before, 3.
    QCOMPARE(written, (QList<quint32>{0, 3}));
    QCOMPARE(host.keyboardValue(Spec, Work, 0, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG, {}, 0), 3u);
}

void TestAreaSwitch::specialWayRefusesNumbersBeyondADataByte()
{
    EditorTestHost host;
    panelReachesBaseAfter(host, 0);
    host.clear();
    PerformanceAreaSwitchInfo rule;
    // A MIDI data byte ends at 127. 128 is refused with 1 before even the panel mode is read,
    // hence no reads at all below.
    QCOMPARE(rule.exeSpecialWay(128), 1);
    QVERIFY(host.flush());
    QVERIFY(channelMessages(host).isEmpty());
    QVERIFY(host.reads().isEmpty());
}

void TestAreaSwitch::specialWayGivesUpWithoutBaseScreen()
{
    EditorTestHost host(EditorTestHost::Options{true, 100});
    panelReachesBaseAfter(host, -1);
    host.clear();
    PerformanceAreaSwitchInfo rule;
    QCOMPARE(rule.exeSpecialWay(5), 1);
    QVERIFY(host.flush());
    QVERIFY(channelMessages(host).isEmpty());
    // The base screen is a precondition of the switch: without it the rule returns 1 before it
    // asks which way the keyboard wants.
    QCOMPARE(countId(host.reads(), Spec, Id::Spec::SPEC_PATCH_PC_ENABLE), 0);
}

KOV_FAMILY_TEST(TestAreaSwitch)
#include "tst_areaswitch.moc"
