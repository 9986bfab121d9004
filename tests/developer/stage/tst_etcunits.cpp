// The zone, controller and sequence units of the older stage-setting layout
// and the column of four zone units: bindings on their blocks, the key range
// that lets low equal high, the zone switches' defaults, note names on the
// key-range dials, the knob targets on the knob number alone, the tempo and
// the data selector of the sequence numbers.
#include "tests/developer/stage/OldStageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/gui/developer/stage/PatchEtcControllerUnitWidget.h"
#include "toneeditor/gui/developer/stage/PatchEtcSequencesUnitWidget.h"
#include "toneeditor/gui/developer/stage/PatchEtcZoneUnitContainerWidget.h"
#include "toneeditor/gui/developer/stage/PatchEtcZoneUnitWidget.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using kov::ted::gui::EditorPartsDial2;
using kov::ted::gui::EditorPartsIlluminatedSwitchButton;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::PatchEtcControllerUnitWidget;
using kov::ted::gui::PatchEtcSequencesUnitWidget;
using kov::ted::gui::PatchEtcZoneUnitContainerWidget;
using kov::ted::gui::PatchEtcZoneUnitWidget;
using kov::ped::gui::EditDataSelector;
using kov::test::OldStage;
using kov::test::StageKeyboard;
using kov::test::child;
using kov::test::dropPatchList;
using kov::test::key;
using kov::test::patchMessages;
using kov::test::storeUnsent;
using kov::test::writtenKeys;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// A zone unit alone on its own set, the key range without note names.
struct EtcZone : kov::test::StageKeyboard {
    explicit EtcZone(int zone)
    {
        // The item table is one static object shared by the tests in this process. A list left in
        // it would turn key values into note names, so both are dropped and a key reads as a plain
        // number such as "40".
        dropPatchList(Id::PATCH_ETC_ZONE_KEYRANGE_LOW);
        dropPatchList(Id::PATCH_ETC_ZONE_KEYRANGE_HI);
        unit = host->build<PatchEtcZoneUnitWidget>(PS::Patch, zone);
        unit->reload();
        // From here the host's records hold only what the test does to the unit.
        host->clear();
    }
    kov::ted::data::PsDataContainer *set() const { return unit->psData(); }
    PatchEtcZoneUnitWidget *unit = nullptr;
};

} // namespace

// Each test builds its own host and units, so sets and messages do not carry over. The item string
// table and the data selector's answerer are static and do; tests that rely on a missing list drop
// it, and tests that open the selector install their own answerer.
class TestEtcUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoneUnitTitleAndBlock();
    void zoneUnitControls_data();
    void zoneUnitControls();
    void zoneKeyRangeLowNeverAboveHigh_data();
    void zoneKeyRangeLowNeverAboveHigh();
    void zoneBendRangeUnordered();
    void zoneDialsShowOffsets_data();
    void zoneDialsShowOffsets();
    void zoneSwitchDefaultsByZone_data();
    void zoneSwitchDefaultsByZone();
    void zoneDefaultActionWritesTableDefault_data();
    void zoneDefaultActionWritesTableDefault();
    void zoneUnboundSwitchesWriteNothing_data();
    void zoneUnboundSwitchesWriteNothing();
    void zoneLockedSetTakesNoEdit();
    void zoneKeyRangeWithNoteNames();

    void knobTargets_data();
    void knobTargets();
    void knobBoxesEmptyWithoutList();
    void knobDefaultWritesZero();
    void knobBoxesOutsideTheImage();
    void controllerUnboundControlsWriteNothing();

    void tempo();
    void sequencesLayout();
    void indexToAreaAndMemType_data();
    void indexToAreaAndMemType();
    void execDataSelectCountsModelPresets_data();
    void execDataSelectCountsModelPresets();
    void selectButtonText();

    void containerStacksFourZones();
};

void TestEtcUnits::zoneUnitTitleAndBlock()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EtcZone f(2);
    // Zones count from 0 in the code and from 1 in the title, so zone 2 is headed "Zone 3".
    QCOMPARE(child<QGroupBox>(*f.unit, "zoneBase")->title(), QStringLiteral("Zone 3"));
    const QList<EditorPartsMixin *> parts = f.unit->partsList();
    // The three switches of zoneUnboundSwitchesWriteNothing are on the form but not counted here.
    QCOMPARE(parts.size(), 14);
    // The block decides which zone an edit lands in, so each bound part must carry exactly this
    // unit's zone.
    for (EditorPartsMixin *c : parts)
        QCOMPARE(c->getPsBlock(), (QVector<unsigned short>{2}));
    QCOMPARE(f.unit->category(), PS::Patch);
}

void TestEtcUnits::zoneUnitControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent");

    // In "274[2]=0" the parts are parameter id, block and value. The block is the unit's zone, 2,
    // and it must agree with the block in the key beside it.
    QTest::newRow("zone switch") << "zoneEnable" << "0" << key(2, "PATCH_ETC_ZONE_ZONE_ENABLE") << "274[2]=0";
    QTest::newRow("low key") << "keyRangeLow" << "40" << key(2, "PATCH_ETC_ZONE_KEYRANGE_LOW") << "275[2]=40";
    QTest::newRow("high key") << "keyRangeHigh" << "100" << key(2, "PATCH_ETC_ZONE_KEYRANGE_HI") << "276[2]=100";
    QTest::newRow("bend low") << "bendRangeLow" << "7" << key(2, "PATCH_ETC_ZONE_BENDRANGE_LOW") << "279[2]=7";
    QTest::newRow("bend high") << "bendRangeHigh" << "24" << key(2, "PATCH_ETC_ZONE_BENDRANGE_HI") << "280[2]=24";
    // Octave and transpose travel as stored numbers around 64, not as the offset the dial shows:
    // 66 stands for +2 and 52 in the next row for -12.
    QTest::newRow("octave") << "octaveShift" << "66" << key(2, "PATCH_ETC_ZONE_OCTAVESHIFT") << "281[2]=66";
    QTest::newRow("transpose") << "transpose" << "52" << key(2, "PATCH_ETC_ZONE_TRANSPOSE") << "282[2]=52";
    QTest::newRow("Knob4") << "knob4Enable" << "0" << key(2, "PATCH_ETC_ZONE_KNOB4_ENABLE") << "286[2]=0";
    QTest::newRow("Wheel") << "wheelEnable" << "0" << key(2, "PATCH_ETC_ZONE_WHEEL_ENABLE") << "296[2]=0";
    QTest::newRow("Bend") << "bendEnable" << "0" << key(2, "PATCH_ETC_ZONE_BENDER_ENABLE") << "295[2]=0";
    QTest::newRow("Arp") << "arpeggioEnable" << "0" << key(2, "PATCH_ETC_ZONE_ARPEGGIO_ENABLE") << "297[2]=0";
}

void TestEtcUnits::zoneUnitControls()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QString, sent);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EtcZone f(2);
    EditorPartsMixin *c = f.unit->findParts(control);
    QVERIFY(c);
    // Goes through the part as a user's edit would, so one call must give one write to the set and
    // one message.
    c->setValueFromString(input);
    QCOMPARE(writtenKeys(*f.host), QStringList{key + QLatin1Char('=') + input});
    // The widget must end on the value that was stored, otherwise the display and the set would
    // disagree after an edit.
    QCOMPARE(c->getWidgetValueAsString(), input);
    QCOMPARE(patchMessages(*f.host), QStringList{sent});
}

void TestEtcUnits::zoneKeyRangeLowNeverAboveHigh_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("turned");
    QTest::addColumn<int>("lowAfter");
    QTest::addColumn<int>("highAfter");
    QTest::addColumn<QStringList>("sent");

    // The turned end stops at the other end, which does not move: low is turned to 70 while high
    // is 60, so low becomes 60 and only that limited value is sent.
    QTest::newRow("low above high") << 20 << 60 << "keyRangeLow" << 70 << 60 << 60 << QStringList{"275[1]=60"};
    // The same limit from the other side: high turned to 10 stops at the low key, 20.
    QTest::newRow("high below low") << 20 << 60 << "keyRangeHigh" << 10 << 20 << 20 << QStringList{"276[1]=20"};
    // Equal ends are a valid range of one key, so 64 against 64 passes unchanged.
    QTest::newRow("equal kept") << 20 << 64 << "keyRangeLow" << 64 << 64 << 64 << QStringList{"275[1]=64"};
}

void TestEtcUnits::zoneKeyRangeLowNeverAboveHigh()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, changed);
    QFETCH(int, turned);
    QFETCH(int, lowAfter);
    QFETCH(int, highAfter);
    QFETCH(QStringList, sent);

    EtcZone f(1);
    // Both ends are stored unsent and then loaded together, so the unit starts from a known pair
    // without an edit that the limit could alter.
    storeUnsent(f.set(), Id::PATCH_ETC_ZONE_KEYRANGE_LOW, 1, QString::number(low));
    storeUnsent(f.set(), Id::PATCH_ETC_ZONE_KEYRANGE_HI, 1, QString::number(high));
    f.unit->reload();
    // Cleared after the reload, so that the message list can be compared exactly with what the
    // single turn sends.
    f.host->clear();

    f.unit->findParts(changed)->setValueFromString(QString::number(turned));
    QCOMPARE(f.unit->findParts(QStringLiteral("keyRangeLow"))->getWidgetValueAsString(), QString::number(lowAfter));
    QCOMPARE(f.unit->findParts(QStringLiteral("keyRangeHigh"))->getWidgetValueAsString(), QString::number(highAfter));
    // The set is checked as well as the dials: a limit applied to the display alone would leave
    // the rejected value in the data.
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_KEYRANGE_LOW")), QString::number(lowAfter));
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_KEYRANGE_HI")), QString::number(highAfter));
    QCOMPARE(patchMessages(*f.host), sent);
}

void TestEtcUnits::zoneBendRangeUnordered()
{
    // Unlike the key range, the two bend ends do not limit each other: low 20 stands beside high
    // 3, and both go out as given, in the order of the edits.
    EtcZone f(0);
    f.unit->findParts(QStringLiteral("bendRangeHigh"))->setValueFromString(QStringLiteral("3"));
    f.unit->findParts(QStringLiteral("bendRangeLow"))->setValueFromString(QStringLiteral("20"));
    QCOMPARE(patchMessages(*f.host), (QStringList{QStringLiteral("280[0]=3"), QStringLiteral("279[0]=20")}));
}

void TestEtcUnits::zoneDialsShowOffsets_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // The text shown is the stored number less 64, so 62 reads "-2" and 76 reads "12".
    QTest::newRow("octave 62") << "octaveShift" << 62 << "-2";
    QTest::newRow("octave 66") << "octaveShift" << 66 << "2";
    QTest::newRow("transpose 52") << "transpose" << 52 << "-12";
    QTest::newRow("transpose 76") << "transpose" << 76 << "12";
}

void TestEtcUnits::zoneDialsShowOffsets()
{
    QFETCH(QString, control);
    QFETCH(int, stored);
    QFETCH(QString, shown);

    EtcZone f(3);
    // The temporary byte array lives until the end of the statement, long enough for the lookup by
    // name.
    auto *dial = child<EditorPartsDial2>(*f.unit, control.toLatin1().constData());
    // Only the width of the range is compared: 4 steps for -2 to 2 and 24 for -12 to 12.
    QCOMPARE(dial->maximum() - dial->minimum(), control == QLatin1String("octaveShift") ? 4 : 24);
    dial->setValueFromString(QString::number(stored));
    // The set keeps the number with its 64 included; the offset exists only in the display string
    // checked next.
    QCOMPARE(f.set()->getData(f.unit->findParts(control)->makePsDataKey(f.set())), QString::number(stored));
    QCOMPARE(dial->getDisplayString(dial->value()), shown);
}

void TestEtcUnits::zoneSwitchDefaultsByZone_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("on");
    // These are the states shown when the set has no value for a switch: on in the first zone, off
    // in the others tried here.
    QTest::newRow("zone 1") << 0 << true;
    QTest::newRow("zone 2") << 1 << false;
    QTest::newRow("zone 4") << 3 << false;
}

void TestEtcUnits::zoneSwitchDefaultsByZone()
{
    QFETCH(int, zone);
    QFETCH(bool, on);

    EtcZone f(zone);
    for (const char *name : {"zoneEnable", "knob1Enable", "wheelEnable", "arpeggioEnable"}) {
        EditorPartsMixin *c = f.unit->findParts(QLatin1String(name));
        // An empty string stored under the key takes the value away, so the next reload has to
        // fall back on the zone's default. It is stored unsent and only in this unit's block.
        f.set()->setData(QString(), c->psId(), {static_cast<unsigned short>(zone)}, 0, false);
    }
    // The stores above do not go through the controls, so the buttons are compared only after
    // loading again.
    f.unit->reload();
    for (const char *name : {"zoneEnable", "knob1Enable", "wheelEnable", "arpeggioEnable"})
        QVERIFY2(child<EditorPartsIlluminatedSwitchButton>(*f.unit, name)->isOn() == on, name);
    // A key the set holds a value for shows that value in every zone.
    QVERIFY(child<EditorPartsIlluminatedSwitchButton>(*f.unit, "knob2Enable")->isOn());
}

void TestEtcUnits::zoneDefaultActionWritesTableDefault_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("written");
    QTest::newRow("switch in zone 1") << 0 << "knob2Enable" << "0" << "1";
    // The default action does not follow the zone as the display of an empty key does: in zone 3
    // an empty switch shows off, yet the action writes "1", as it does in zone 1.
    QTest::newRow("switch in zone 3") << 2 << "bendEnable" << "0" << "1";
    QTest::newRow("high key") << 1 << "keyRangeHigh" << "90" << "127";
}

void TestEtcUnits::zoneDefaultActionWritesTableDefault()
{
    QFETCH(int, zone);
    QFETCH(QString, control);
    QFETCH(QString, moved);
    QFETCH(QString, written);

    EtcZone f(zone);
    EditorPartsMixin *c = f.unit->findParts(control);
    // Moved off its default first, so that going back is a real change with a write to observe.
    c->setValueFromString(moved);
    f.host->clear();
    // Restoring the default is an edit like any other: it writes the key once, and the control
    // shows the same value.
    f.unit->partsToDefault(c);
    QCOMPARE(writtenKeys(*f.host), QStringList{c->makePsDataKey(f.set()) + QLatin1Char('=') + written});
    QCOMPARE(c->getWidgetValueAsString(), written);
}

void TestEtcUnits::zoneUnboundSwitchesWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Func Sw") << "funcSwEnable";
    QTest::newRow("Slider") << "sliderEnable";
    QTest::newRow("Pedal") << "pedalEnable";
}

void TestEtcUnits::zoneUnboundSwitchesWriteNothing()
{
    QFETCH(QString, name);

    EtcZone f(0);
    auto *button = f.unit->findChild<EditorPartsIlluminatedSwitchButton *>(name);
    QVERIFY(button);
    QVERIFY(!f.unit->partsList().contains(f.unit->findParts(name)));
    button->click();
    // The button still switches on for the user; what it lacks is a parameter behind it, so
    // neither the set nor the keyboard hears of it.
    QVERIFY(button->isOn());
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
}

void TestEtcUnits::zoneLockedSetTakesNoEdit()
{
    EtcZone f(1);
    // While the set is locked, edits through the unit are dropped: 70 for transpose and 0 for the
    // zone switch reach neither the set nor the keyboard.
    f.set()->lock();
    f.unit->findParts(QStringLiteral("transpose"))->setValueFromString(QStringLiteral("70"));
    f.unit->findParts(QStringLiteral("zoneEnable"))->setValueFromString(QStringLiteral("0"));
    // Unlocked before the checks, so an edit that had merely been held back until now would show
    // as a write. Transpose still holds 64, which is an offset of 0.
    f.set()->unlock();
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_TRANSPOSE")), QStringLiteral("64"));
}

void TestEtcUnits::zoneKeyRangeWithNoteNames()
{
    // The fixture comes first because its constructor drops these very lists; assigned before it,
    // they would be gone again.
    EtcZone f(0);
    const QStringList notes = kov::ted::data::MidiNoteName::get();
    auto &table = kov::ted::data::PsItemStringTable::s_instance;
    table.assign(qMakePair(PS::Patch, unsigned(Id::PATCH_ETC_ZONE_KEYRANGE_LOW)), notes);
    table.assign(qMakePair(PS::Patch, unsigned(Id::PATCH_ETC_ZONE_KEYRANGE_HI)), notes);

    EditorPartsMixin *low = f.unit->findParts(QStringLiteral("keyRangeLow"));
    low->setValueFromString(QStringLiteral("60"));
    // With a list in place the same edit has two forms: the set stores the note's name, while the
    // message still carries the key number, 60.
    QCOMPARE(f.set()->getData(key(0, "PATCH_ETC_ZONE_KEYRANGE_LOW")), notes.at(60));
    QCOMPARE(patchMessages(*f.host), QStringList{QStringLiteral("275[0]=60")});
    // A stored name shows as its key.
    storeUnsent(f.set(), Id::PATCH_ETC_ZONE_KEYRANGE_HI, 0, notes.at(100));
    // Loading goes the other way: the name at row 100 is looked up in the list and the dial ends
    // on 100.
    f.unit->reload();
    QCOMPARE(f.unit->findParts(QStringLiteral("keyRangeHigh"))->getWidgetValueAsString(), QStringLiteral("100"));
    QCOMPARE(low->getWidgetValueAsString(), QStringLiteral("60"));
    // Taken out again because the table outlives this test. A failed check returns before this
    // point, which is one more reason why EtcZone drops both lists itself.
    dropPatchList(Id::PATCH_ETC_ZONE_KEYRANGE_LOW);
    dropPatchList(Id::PATCH_ETC_ZONE_KEYRANGE_HI);
}

void TestEtcUnits::knobTargets_data()
{
    QTest::addColumn<int>("knob");
    QTest::newRow("Knob1") << 0;
    QTest::newRow("Knob3") << 2;
    QTest::newRow("Knob4") << 3;
}

void TestEtcUnits::knobTargets()
{
    QFETCH(int, knob);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Has to exist before the unit is built and loaded, so that the target boxes have entries to
    // choose from.
    OldStage f; // the stage setting registers the knob targets
    auto *unit = f.host->build<PatchEtcControllerUnitWidget>(PS::Patch);
    unit->reload();
    f.host->clear();
    // Control names count knobs from 1 and blocks count them from 0: knob 2 is "knob3Target" but
    // has the key "2|PATCH_ETC_KNOB_ASSIGNABLE_PARAM|0".
    const QString name = QStringLiteral("knob%1Target").arg(knob + 1);
    auto *box = unit->findChild<kov::ted::gui::LookupComboBox *>(name);
    QVERIFY(box->count() > 5);
    const QString item = box->itemText(5);
    unit->findParts(name)->setValueFromString(item);
    // The key names the knob alone, without the second block level that the message shows.
    const QString k = QStringLiteral("%1|PATCH_ETC_KNOB_ASSIGNABLE_PARAM|0").arg(knob);
    QCOMPARE(writtenKeys(*f.host), QStringList{k + QLatin1Char('=') + item});
    // The number is asked of the set through the item's text, so the test does not assume that row
    // 5 also has the value 5.
    const unsigned int value = unit->psData()->stringToPsValue(item, k);
    // The message carries the parameter's two block levels, the second 0.
    QCOMPARE(patchMessages(*f.host), QStringList{QStringLiteral("244[%1,0]=%2").arg(knob).arg(value)});
}

void TestEtcUnits::knobBoxesEmptyWithoutList()
{
    kov::test::StageKeyboard f;
    // The list is dropped after the keyboard is up and before the unit is built, so the boxes find
    // nothing to fill from. They must then be empty rather than hold made-up entries.
    dropPatchList(Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM);
    auto *unit = f.host->build<PatchEtcControllerUnitWidget>(PS::Patch);
    for (const char *name : {"knob1Target", "knob2Target", "knob3Target", "knob4Target"})
        QCOMPARE(child<QComboBox>(*unit, name)->count(), 0);
}

void TestEtcUnits::knobDefaultWritesZero()
{
    OldStage f;
    auto *unit = f.host->build<PatchEtcControllerUnitWidget>(PS::Patch);
    EditorPartsMixin *knob2 = unit->findParts(QStringLiteral("knob2Target"));
    // Put on row 3 first, so that the default below has something to undo.
    knob2->setValueFromString(child<QComboBox>(*unit, "knob2Target")->itemText(3));
    f.host->clear();
    unit->partsToDefault(knob2);
    const QString k = QStringLiteral("1|PATCH_ETC_KNOB_ASSIGNABLE_PARAM|0");
    // The set stores texts, so the expected write is the text that belongs to value 0, while the
    // message carries the plain 0.
    const QString zero = unit->psData()->psValueToString(PS::Patch, Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, 0, {1}, 0);
    QCOMPARE(writtenKeys(*f.host), QStringList{k + QLatin1Char('=') + zero});
    QCOMPARE(patchMessages(*f.host), QStringList{QStringLiteral("244[1,0]=0")});
}

void TestEtcUnits::knobBoxesOutsideTheImage()
{
    using kov::ted::data::PsAllParameterHandler;
    OldStage f;
    auto *unit = f.host->build<PatchEtcControllerUnitWidget>(PS::Patch);
    const QStringList keys = PsAllParameterHandler::makeAllKeyList(PS::Patch);
    // A complete image names this parameter with two block levels, "2:0", whereas the box uses the
    // key "2". The two never meet, and the rest of the test shows what follows from that.
    QVERIFY(keys.contains(QStringLiteral("2:0|PATCH_ETC_KNOB_ASSIGNABLE_PARAM|0")));
    QVERIFY(!keys.contains(QStringLiteral("2|PATCH_ETC_KNOB_ASSIGNABLE_PARAM|0")));
    auto *box = child<QComboBox>(*unit, "knob3Target");
    // Gives the box's own key a value, so that the image load has something to replace.
    unit->findParts(QStringLiteral("knob3Target"))->setValueFromString(box->itemText(4));

    // An image whose knob 3 has target 7 in both of its assignments.
    kov::ted::data::PsDataContainer source(PS::Patch);
    source.unlock();
    // Both assignments of knob 3 get the same target, so the result cannot depend on which of them
    // a reader would take.
    for (unsigned short assignment : {0, 1})
        source.setData(7u, Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {2, assignment}, 0, false);
    // Passes the source through its binary form into the unit's set, the way a whole Patch is
    // taken over, instead of setting single keys.
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(unit->psData(), PsAllParameterHandler::psDataToBinary(&source)));
    unit->reload();
    // After the load the box shows the text of value 0: not target 7, which arrived under the
    // two-level keys, and not row 4, which was chosen before.
    QCOMPARE(box->currentText(),
             unit->psData()->psValueToString(PS::Patch, Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, 0, {2}, 0));
}

void TestEtcUnits::controllerUnboundControlsWriteNothing()
{
    kov::test::StageKeyboard f;
    auto *unit = f.host->build<PatchEtcControllerUnitWidget>(PS::Patch);
    f.host->clear();
    // The four bound parts are the knob targets; the pedal, touch curve and velocity controls
    // below are outside the list.
    QCOMPARE(unit->partsList().size(), 4);
    for (const char *name : {"pedalAssign", "touchCurveType"}) {
        auto *box = child<QComboBox>(*unit, name);
        QCOMPARE(box->count(), 0);
        // The boxes come without entries, so two are added to make a change of row possible.
        box->addItems({QStringLiteral("a"), QStringLiteral("b")});
        box->setCurrentIndex(1);
    }
    child<EditorPartsDial2>(*unit, "touchOffVelocity")->setValue(30);
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
}

void TestEtcUnits::tempo()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    kov::test::StageKeyboard f;
    auto *unit = f.host->build<PatchEtcSequencesUnitWidget>(PS::Patch);
    unit->reload();
    f.host->clear();
    auto *dial = child<EditorPartsDial2>(*unit, "tempo");
    QCOMPARE(dial->minimum(), 20);
    QCOMPARE(dial->maximum(), 255);
    // 120 is what the unit shows after loading an unedited set, and 140 below lies within the
    // dial's limits of 20 and 255, so it passes unchanged.
    QCOMPARE(dial->value(), 120);
    unit->findParts(QStringLiteral("tempo"))->setValueFromString(QStringLiteral("140"));
    // Tempo belongs to the whole Patch, not to a zone: the block is empty both in front of the
    // first bar of the key and between the brackets of the message.
    QCOMPARE(writtenKeys(*f.host), QStringList{QStringLiteral("|PATCH_ETC_TEMPO|0=140")});
    QCOMPARE(patchMessages(*f.host), QStringList{QStringLiteral("271[]=140")});
    // Tempo is the only bound part; the step sequence, arpeggio and phrase numbers are not in the
    // list.
    QCOMPARE(unit->partsList().size(), 1);
}

void TestEtcUnits::sequencesLayout()
{
    kov::test::StageKeyboard f;
    auto *unit = f.host->build<PatchEtcSequencesUnitWidget>(PS::Patch);
    // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
    // child whose window was never shown, and so could not tell the two cases apart.
    QVERIFY(child<QWidget>(*unit, "looperBase")->isHidden());
    for (const char *name : {"stepSeqNumber", "arpeggioType", "phraseNumber"})
        QVERIFY2(child<QWidget>(*unit, name)->isHidden(), name);
    int dialogs = 0;
    // Stands in for the user: a dialog that did open would be counted and closed at once, and the
    // test could go on to report it.
    EditDataSelector::setAnswerer([&dialogs](EditDataSelector &d) {
        ++dialogs;
        d.reject();
    });
    for (const char *name : {"stepSeqNumberButton", "arpeggioTypeButton", "phraseNumberButton"}) {
        auto *button = child<QToolButton>(*unit, name);
        QVERIFY2(!button->isHidden() && button->text().isEmpty() && button->minimumWidth() == 100, name);
        button->click();
    }
    // The buttons are there to see, but clicking them opens no selector.
    QCOMPARE(dialogs, 0);
    f.host->clear();
    QCOMPARE(writtenKeys(*f.host), QStringList());
}

void TestEtcUnits::indexToAreaAndMemType_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("memType");
    // A single index runs over the presets first and then the user areas. Tone has 370 presets, so
    // 369 is the last of them, 370 is user area 0, and 420 is user area 420 - 370 = 50.
    QTest::newRow("Tone last preset") << int(PS::Tone) << 369 << 369 << int(PS::Preset);
    QTest::newRow("Tone first user") << int(PS::Tone) << 370 << 0 << int(PS::User);
    QTest::newRow("Tone user 50") << int(PS::Tone) << 420 << 50 << int(PS::User);
    QTest::newRow("Tone first") << int(PS::Tone) << 0 << 0 << int(PS::Preset);
}

void TestEtcUnits::indexToAreaAndMemType()
{
    QFETCH(int, category);
    QFETCH(int, index);
    QFETCH(int, area);
    QFETCH(int, memType);

    kov::test::StageKeyboard f;
    auto *unit = f.host->build<PatchEtcSequencesUnitWidget>(PS::Patch);
    // Both outputs start on values that no row expects, so a call that left either one untouched
    // would fail.
    int gotArea = -1;
    PS::MemType gotType = PS::Work;
    unit->indexToAreaAndMemType(PS::Category(category), index, gotArea, gotType);
    QCOMPARE(gotArea, area);
    QCOMPARE(int(gotType), memType);
}

void TestEtcUnits::execDataSelectCountsModelPresets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("openType");
    QTest::addColumn<int>("openRow");
    QTest::addColumn<int>("userRow"); // -1: cancel
    QTest::addColumn<int>("after");

    // The box index counts 100 presets before the user areas. Index 99 opens the dialog on preset
    // row 99; choosing user row 4 there gives 100 + 4 = 104.
    QTest::newRow("last preset, user row 4") << 99 << 0 << 99 << 4 << 104;
    // The first index past the presets opens on the user side at row 0, and choosing the same row
    // leads back to 100.
    QTest::newRow("first user, user row 0") << 100 << 1 << 0 << 0 << 100;
    QTest::newRow("user 5, user row 4") << 105 << 1 << 5 << 4 << 104;
    // Cancelling must leave the box where it was, even though the dialog opened on the right row.
    QTest::newRow("user 5, cancelled") << 105 << 1 << 5 << -1 << 105;
}

void TestEtcUnits::execDataSelectCountsModelPresets()
{
    QFETCH(int, index);
    QFETCH(int, openType);
    QFETCH(int, openRow);
    QFETCH(int, userRow);
    QFETCH(int, after);

    // The model lists 100 preset arpeggios; the dictionary counts none.
    kov::test::StageKeyboard f;
    auto *unit = f.host->build<PatchEtcSequencesUnitWidget>(PS::Patch);
    QComboBox box;
    // 300 rows cover the 100 presets and every user row the table uses, up to index 105.
    for (int i = 0; i < 300; ++i)
        box.addItem(QString::number(i));
    box.setCurrentIndex(index);
    // -2 is expected by no row, so the comparisons also fail if the dialog never opens and the
    // answerer never runs.
    int shownType = -2;
    int shownRow = -2;
    // Runs while execDataSelect waits for its dialog. It notes the starting side and row before
    // touching anything, because the clicks that follow change both.
    EditDataSelector::setAnswerer([&](EditDataSelector &d) {
        auto *list = d.findChild<QTreeWidget *>(QStringLiteral("dataList"));
        shownType = d.findChild<QRadioButton *>(QStringLiteral("user"))->isChecked() ? 1 : 0;
        shownRow = list->indexOfTopLevelItem(list->currentItem());
        if (userRow < 0) {
            d.reject();
            return;
        }
        // The user side is chosen before the row, so that the row number is taken from the list
        // that belongs to that side.
        d.findChild<QRadioButton *>(QStringLiteral("user"))->click();
        list->setCurrentItem(list->topLevelItem(userRow));
        d.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    });
    unit->execDataSelect(PS::ArpeggioDir, &box);
    QCOMPARE(shownType, openType);
    QCOMPARE(shownRow, openRow);
    // The result comes back through the box itself: the chosen side and row are turned into a
    // single index again.
    QCOMPARE(box.currentIndex(), after);
}

void TestEtcUnits::selectButtonText()
{
    kov::test::StageKeyboard f;
    auto *unit = f.host->build<PatchEtcSequencesUnitWidget>(PS::Patch);
    QToolButton button;
    button.setText(QStringLiteral("before"));
    unit->setDataSelectButtonText(-1, PS::Tone, &button);
    // An index of -1 means no selection, and the button keeps its old text instead of being
    // emptied.
    QCOMPARE(button.text(), QStringLiteral("before"));
    unit->setDataSelectButtonText(5, PS::Tone, &button);
    // Index 5 is below the 370 Tone presets, so the text must be that of preset area 5, both
    // halves joined by a line break.
    const auto text = EditDataSelector::getDataSelectorButtonText(PS::Tone, PS::Preset, 5);
    QCOMPARE(button.text(), text.first + QLatin1Char('\n') + text.second);
    // Guards the comparison above: with an empty second half it could pass without any name on the
    // button.
    QVERIFY(!text.second.isEmpty());
}

void TestEtcUnits::containerStacksFourZones()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    kov::test::StageKeyboard f;
    // Without note names the low keys can be compared as plain numbers at the end of the test.
    dropPatchList(Id::PATCH_ETC_ZONE_KEYRANGE_LOW);
    dropPatchList(Id::PATCH_ETC_ZONE_KEYRANGE_HI);
    auto *container = f.host->build<PatchEtcZoneUnitContainerWidget>(PS::Patch);
    QCOMPARE(container->category(), PS::Patch);
    const QList<kov::ted::gui::EditorWidgetBase *> units = container->subUnits();
    QCOMPARE(units.size(), 4);
    for (int i = 0; i < 4; ++i) {
        auto *unit = qobject_cast<PatchEtcZoneUnitWidget *>(units.at(i));
        QVERIFY(unit);
        QCOMPARE(unit->zone(), i);
        QCOMPARE(unit->category(), PS::Patch);
        // The units share the container's set rather than each having its own, which is why a
        // value stored there reaches them.
        QCOMPARE(unit->psData(), container->psData());
        QCOMPARE(child<QGroupBox>(*unit, "zoneBase")->title(), QStringLiteral("Zone %1").arg(i + 1));
        // The place in the layout must follow the zone number, as the order of the sub-units does.
        QCOMPARE(container->layout()->indexOf(unit), i);
    }
    // Stored in block 2 only. One reload of the container has to reach its four units, and only
    // the third may show 33; the others keep 0, which proves that each reads its own block.
    storeUnsent(container->psData(), Id::PATCH_ETC_ZONE_KEYRANGE_LOW, 2, QStringLiteral("33"));
    container->reload();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(units.at(i)->findParts(QStringLiteral("keyRangeLow"))->getWidgetValueAsString(),
                 i == 2 ? QStringLiteral("33") : QStringLiteral("0"));
}

KOV_FAMILY_TEST(TestEtcUnits)
#include "tst_etcunits.moc"
