// The older zone unit: its bindings on the zone's block, the fine tune in
// cents, the strict key range (never leaving a box empty, judged against
// what the set holds, whatever the boxes showed before), values shown
// from elsewhere without sending, zone 1's DSP lamp, copy and paste of the
// part, and the sync group of the owner's zone synchronizer.
#include "tests/developer/stage/OldStageFixture.h"
#include "tests/support/UndoChecks.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsSlider.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include <QGroupBox>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

using kov::ted::gui::EditorPartsComboBox;
using kov::ted::gui::EditorPartsDial2;
using kov::ted::gui::EditorPartsIlluminatedSwitchButton;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::PatchPartUnitWidget;
using kov::test::OldStage;
using kov::test::child;
using kov::test::key;
using kov::test::patchMessages;
using kov::test::writtenKeys;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// Reading a missing buffer as 0 lets a test take a baseline before any edit and compare it with
// the count afterwards.
int undoRecords(kov::ted::gui::EditorWidgetBase *root)
{
    kov::ted::gui::UndoBuffer *buffer = root->getCurrentUndoBuffer();
    return buffer ? buffer->count() : 0;
}

// The index goes straight into the name table, so callers keep it within the 128 keys. Keys that
// may lie beyond go through storedKey instead.
QString note(int key)
{
    return kov::ted::data::MidiNoteName::get().at(key);
}

// A key as a set holds it: its note name, or beyond the 128 keys the bare
// number a damaged set holds.
QString storedKey(int key)
{
    return key >= 0 && key < 128 ? note(key) : QString::number(key);
}

// findParts hands back the mixin interface. The cast to the combo box is what gives the tests
// currentIndex, and it yields null when the control is of another kind.
EditorPartsComboBox *keyBox(PatchPartUnitWidget *unit, const char *name)
{
    return dynamic_cast<EditorPartsComboBox *>(unit->findParts(QLatin1String(name)));
}

} // namespace

// Qt Test runs the slots in declared order and takes the rows of a test from the slot of the same
// name with _data added. Each test builds its own OldStage, so edits, undo records and recorded
// messages of one test do not reach the next through the fixture. Q_OBJECT in a source file is why
// the moc output is included at the end.
class TestPatchPartUnit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoneBlockTitleAndSyncGroup_data();
    void zoneBlockTitleAndSyncGroup();
    void boundControls_data();
    void boundControls();
    void fineTuneInCents_data();
    void fineTuneInCents();
    void fineTuneRoundTripsEveryCent();
    void strictKeyRange_data();
    void strictKeyRange();
    void strictKeyRangeUndoesExactly_data();
    void strictKeyRangeUndoesExactly();
    void withoutSendStoresOnly_data();
    void withoutSendStoresOnly();
    void dspLineOnlyInZone1_data();
    void dspLineOnlyInZone1();
    void unboundSwitchesWriteNothing_data();
    void unboundSwitchesWriteNothing();
    void pasteWithoutCopyWritesNothing();
    void copyZone1PasteZone3();
    void pasteAfterAnEditIsOneStep();
    void pasteOfAnotherToneLeavesTheKeyboardWithTheZone();
    void syncGroupRepeatsAsOneUndoStep();
};

void TestPatchPartUnit::zoneBlockTitleAndSyncGroup_data()
{
    // Zones are counted from 0 in keys, messages and sync ids, but from 1 in the title the user
    // reads, so zone 3 has to show "Zone 4".
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("title");
    QTest::newRow("zone 0") << 0 << "Zone 1";
    QTest::newRow("zone 3") << 3 << "Zone 4";
}

void TestPatchPartUnit::zoneBlockTitleAndSyncGroup()
{
    QFETCH(int, zone);
    QFETCH(QString, title);

    // The pattern matches any warning with text in it. It is set before the fixture is built, so
    // that warnings raised while the editor is constructed fail the test as well.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    OldStage f;
    PatchPartUnitWidget *unit = f.part(zone);
    QCOMPARE(child<QGroupBox>(*unit, "partGroupBox")->title(), title);
    QVERIFY(unit->syncButton());
    // The sync id is the zone's index as text. The synchronizer must know the id from the start,
    // yet the group stays inactive until a sync button is switched on.
    QCOMPARE(unit->syncButton()->syncId(), QString::number(zone));
    QVERIFY(f.sync->syncIds().contains(QString::number(zone)));
    QVERIFY(!f.sync->isActive(QString::number(zone)));
    const QList<EditorPartsMixin *> parts = unit->partsList();
    // The exact count guards the loop below: a control that drops out of the list would otherwise
    // escape the key check unnoticed. Adding or removing a bound control means changing this
    // number.
    QCOMPARE(parts.size(), 21);
    for (EditorPartsMixin *c : parts) {
        // A key reads zone, parameter name and a last index, divided by bars, such as
        // "3|PATCH_PART_VOLUME|0". A control bound to another zone's block fails on the prefix.
        const QString k = c->makePsDataKey(f.set());
        QVERIFY2(k.startsWith(QString::number(zone) + QLatin1Char('|')) && k.endsWith(QLatin1String("|0")), qPrintable(k));
    }
    // isHidden reports an explicit hide of a child widget, so the check holds whether or not the
    // window itself is on screen.
    QVERIFY(child<QToolButton>(*unit, "toneSelect")->isHidden());
    QCOMPARE(unit->category(), PS::Patch);
}

void TestPatchPartUnit::boundControls_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent");

    // The input is the control's own text and also what the set must hold afterwards. The message
    // is written as id, zone in brackets and value, so tone 7 in zone index 2 is expected as
    // "225[2]=7".
    QTest::newRow("zone switch") << 1 << "zoneEnable" << "0" << key(1, "PATCH_ETC_ZONE_ZONE_ENABLE") << "274[1]=0";
    QTest::newRow("tone") << 2 << "tone" << "7" << key(2, "PATCH_PART_TONE_NUM") << "225[2]=7";
    QTest::newRow("chorus send") << 1 << "chorusSend" << "33" << key(1, "PATCH_PART_CHO_SEND") << "234[1]=33";
    QTest::newRow("reverb send") << 3 << "reverbSend" << "90" << key(3, "PATCH_PART_REV_SEND") << "235[3]=90";
    QTest::newRow("pan") << 0 << "pan" << "20" << key(0, "PATCH_PART_PAN") << "233[0]=20";
    QTest::newRow("volume") << 2 << "volume" << "64" << key(2, "PATCH_PART_VOLUME") << "231[2]=64";
    QTest::newRow("bend down") << 1 << "bendRangeLow" << "12" << key(1, "PATCH_ETC_ZONE_BENDRANGE_LOW") << "279[1]=12";
    QTest::newRow("bend up") << 1 << "bendRangeHigh" << "24" << key(1, "PATCH_ETC_ZONE_BENDRANGE_HI") << "280[1]=24";
    QTest::newRow("octave") << 0 << "octaveShift" << "62" << key(0, "PATCH_ETC_ZONE_OCTAVESHIFT") << "281[0]=62";
    QTest::newRow("transpose") << 3 << "transpose" << "76" << key(3, "PATCH_ETC_ZONE_TRANSPOSE") << "282[3]=76";
    QTest::newRow("K3") << 2 << "knob3Enable" << "0" << key(2, "PATCH_ETC_ZONE_KNOB3_ENABLE") << "285[2]=0";
    QTest::newRow("Phr") << 1 << "phraseEnable" << "0" << key(1, "PATCH_ETC_ZONE_PHRASE_ENABLE") << "298[1]=0";
    QTest::newRow("Whl") << 0 << "wheelEnable" << "0" << key(0, "PATCH_ETC_ZONE_WHEEL_ENABLE") << "296[0]=0";
    QTest::newRow("Bnd") << 3 << "bendEnable" << "0" << key(3, "PATCH_ETC_ZONE_BENDER_ENABLE") << "295[3]=0";
    QTest::newRow("Arp") << 2 << "arpeggioEnable" << "0" << key(2, "PATCH_ETC_ZONE_ARPEGGIO_ENABLE") << "297[2]=0";
    // The key boxes work in note names. The name itself goes into the set, while the message
    // carries the key number, here 30.
    QTest::newRow("low key") << 1 << "keyRangeLow" << note(30) << key(1, "PATCH_ETC_ZONE_KEYRANGE_LOW") << "275[1]=30";
    QTest::newRow("high key") << 1 << "keyRangeHigh" << note(90) << key(1, "PATCH_ETC_ZONE_KEYRANGE_HI") << "276[1]=90";
}

void TestPatchPartUnit::boundControls()
{
    QFETCH(int, zone);
    QFETCH(QString, control);
    QFETCH(QString, input);
    // This local hides the helper function key for the rest of the method, so the expected key has
    // to come ready-made from the data row.
    QFETCH(QString, key);
    QFETCH(QString, sent);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    OldStage f;
    PatchPartUnitWidget *unit = f.part(zone);
    EditorPartsMixin *c = unit->findParts(control);
    QVERIFY(c);
    c->setValueFromString(input);
    // Comparing whole lists proves more than the arrival of the value: a second write, to a
    // neighbouring parameter or to the same key again, fails here. The message list below is held
    // to the same rule.
    QCOMPARE(writtenKeys(*f.host), QStringList{key + QLatin1Char('=') + input});
    QCOMPARE(c->getWidgetValueAsString(), input);
    QCOMPARE(patchMessages(*f.host), QStringList{sent});
}

void TestPatchPartUnit::fineTuneInCents_data()
{
    // The set holds the fine tune on a finer scale than cents, with 512 as the middle. The ends of
    // the dial store 5 and 1018, not the 0 and 1023 that fineTuneRoundTripsEveryCent also reads
    // back as -99 and 99.
    QTest::addColumn<int>("cents");
    QTest::addColumn<QString>("stored");
    QTest::newRow("-99") << -99 << "5";
    QTest::newRow("0") << 0 << "512";
    QTest::newRow("+99") << 99 << "1018";
}

void TestPatchPartUnit::fineTuneInCents()
{
    QFETCH(int, cents);
    QFETCH(QString, stored);

    OldStage f;
    PatchPartUnitWidget *unit = f.part(2);
    auto *dial = child<EditorPartsDial2>(*unit, "fineTune");
    QCOMPARE(dial->minimum(), -99);
    QCOMPARE(dial->maximum(), 99);
    // Away first, so that every row is a move.
    dial->setValueFromString(QStringLiteral("50"));
    // Drops what the move to 50 recorded, so the exact comparisons below see the row's own edit
    // alone.
    f.host->clear();
    dial->setValueFromString(QString::number(cents));
    QCOMPARE(writtenKeys(*f.host), QStringList{key(2, "PATCH_PART_FINE_TUNE") + QLatin1Char('=') + stored});
    QCOMPARE(patchMessages(*f.host), QStringList{QStringLiteral("226[2]=") + stored});
    // The dial must still stand on the chosen cent after the conversion to the stored value, with
    // no drift from rounding.
    QCOMPARE(dial->value(), cents);
}

void TestPatchPartUnit::fineTuneRoundTripsEveryCent()
{
    OldStage f;
    PatchPartUnitWidget *unit = f.part(0);
    auto *dial = child<EditorPartsDial2>(*unit, "fineTune");
    const QString k = key(0, "PATCH_PART_FINE_TUNE");
    // All 199 positions are tried because the two conversions round separately, and a mismatch
    // could show at a few cents while the ends and the middle are right.
    for (int cents = -99; cents <= 99; ++cents) {
        dial->setValueFromString(QString::number(cents));
        const QString stored = f.set()->getData(k);
        {
            // Elsewhere without an edit, so the reload has to bring it back.
            const QSignalBlocker quiet(dial);
            // Any value other than the one under test would do: 0, or 1 when the test is at 0.
            // Without the blocker this move would count as an edit and replace the stored value
            // that the reload is meant to read.
            dial->setValue(cents == 0 ? 1 : 0);
        }
        unit->reload();
        QVERIFY2(dial->value() == cents,
                 qPrintable(QStringLiteral("%1 stored as %2 reads %3").arg(cents).arg(stored).arg(dial->value())));
    }
    // Stored values at both ends and the middle.
    const QList<QPair<QString, int>> shown{{QStringLiteral("0"), -99}, {QStringLiteral("512"), 0}, {QStringLiteral("1023"), 99}};
    for (const auto &s : shown) {
        // These values go into the set directly, past the dial, since its own edits stop at 5 and
        // 1018. 0 and 1023 must still show as the nearest end of the dial.
        f.store(Id::PATCH_PART_FINE_TUNE, 0, s.first);
        unit->reload();
        QCOMPARE(dial->value(), s.second);
    }
}

void TestPatchPartUnit::strictKeyRange_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("lowAfter");
    QTest::addColumn<int>("highAfter");

    // The key already in the other box wins while there is room beside it. With 10 to 20 held,
    // choosing 20 or 50 as the low key gives 19, one below the high key. The high box mirrors this
    // and gives 11, one above the low key.
    QTest::newRow("low onto high") << 10 << 20 << "keyRangeLow" << 20 << 19 << 20;
    QTest::newRow("low above high") << 10 << 20 << "keyRangeLow" << 50 << 19 << 20;
    QTest::newRow("high onto low") << 10 << 20 << "keyRangeHigh" << 10 << 10 << 11;
    QTest::newRow("high below low") << 10 << 20 << "keyRangeHigh" << 3 << 10 << 11;
    QTest::newRow("in order") << 10 << 20 << "keyRangeLow" << 15 << 15 << 20;
    // With the high key at 0 there is no key below it, so the choice stands and the other box
    // gives way: low 5 pushes high to 6.
    QTest::newRow("low against high at the bottom") << 0 << 0 << "keyRangeLow" << 5 << 5 << 6;
    // Here neither rule fits alone. There is no key below 0 for the low box and none above 127 for
    // the high box, so the pair ends at 126 and 127. The row for high 0 against low 127 is the
    // mirror case, ending at 0 and 1.
    QTest::newRow("low at the top against high at the bottom") << 0 << 0 << "keyRangeLow" << 127 << 126 << 127;
    QTest::newRow("high against low at the top") << 127 << 127 << "keyRangeHigh" << 100 << 99 << 100;
    QTest::newRow("high at the bottom against low at the top") << 127 << 127 << "keyRangeHigh" << 0 << 0 << 1;
    // A stored key beyond the list shows as the last key, whatever the
    // box showed before; it stays stored until its box is written.
    QTest::newRow("low against a high beyond the list") << 12 << 300 << "keyRangeLow" << 40 << 40 << 300;
    // A low key of 300 leaves no key above it for the high box, so the chosen 60 stands and the
    // low key is brought to 59, which replaces the stored number. In the row before, 40 is already
    // below 300 and the high key stays as it was.
    QTest::newRow("high against a low beyond the list") << 300 << 300 << "keyRangeHigh" << 60 << 59 << 60;
}

void TestPatchPartUnit::strictKeyRange()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, changed);
    QFETCH(int, chosen);
    QFETCH(int, lowAfter);
    QFETCH(int, highAfter);

    OldStage f;
    PatchPartUnitWidget *unit = f.part(1);
    // The keys of a set shown before.
    f.store(Id::PATCH_ETC_ZONE_KEYRANGE_LOW, 1, note(0));
    // This earlier pair makes a stale box visible. If a box could not place "300" and simply kept
    // its old entry, the high box would still show 8 and fail the check for 127 below.
    f.store(Id::PATCH_ETC_ZONE_KEYRANGE_HI, 1, note(8));
    unit->reload();
    f.store(Id::PATCH_ETC_ZONE_KEYRANGE_LOW, 1, storedKey(low));
    f.store(Id::PATCH_ETC_ZONE_KEYRANGE_HI, 1, storedKey(high));
    unit->reload();
    EditorPartsComboBox *lowBox = keyBox(unit, "keyRangeLow");
    EditorPartsComboBox *highBox = keyBox(unit, "keyRangeHigh");
    // A stored key past the end of the list is expected at index 127. Both boxes are checked
    // before the edit, so a failure of the display is not taken for a failure of the correction.
    QCOMPARE(lowBox->currentIndex(), qMin(low, 127));
    QCOMPARE(highBox->currentIndex(), qMin(high, 127));
    f.host->clear();

    unit->findParts(changed)->setValueFromString(note(chosen));
    QCOMPARE(lowBox->currentIndex(), qMin(lowAfter, 127));
    QCOMPARE(highBox->currentIndex(), qMin(highAfter, 127));
    // The set is compared unclamped, unlike the boxes. A high key of 300 shows as 127 but must
    // still be held as "300" after the low key changes, so an untouched box may not write back
    // what it shows.
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_KEYRANGE_LOW")), storedKey(lowAfter));
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_KEYRANGE_HI")), storedKey(highAfter));
    // What reached the keyboard ends on the pair shown, and no box was
    // ever written empty.
    for (const auto &w : f.host->writes())
        QVERIFY2(!w.value.isEmpty(), qPrintable(w.key));
    const QStringList sent = patchMessages(*f.host);
    QVERIFY(!sent.isEmpty());
    const QString lastLow = QStringLiteral("275[1]=%1").arg(lowAfter);
    const QString lastHigh = QStringLiteral("276[1]=%1").arg(highAfter);
    // A key that ends where it began need not be sent. For low 50 against 10 to 20, "275[1]=19"
    // has to be among the messages, while high stays at 20 and may be missing. A message for the
    // uncorrected choice is tolerated.
    QVERIFY(sent.contains(lastLow) || lowAfter == low);
    QVERIFY(sent.contains(lastHigh) || highAfter == high);
}

void TestPatchPartUnit::strictKeyRangeUndoesExactly_data()
{
    // Sharing the rows means that a new range case is tested for its undo too. The two expected
    // results stay in the table but are not fetched there, since undo is judged against the state
    // before the edit.
    strictKeyRange_data();
}

// A choice and the correction it calls for are one undo step.
void TestPatchPartUnit::strictKeyRangeUndoesExactly()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, changed);
    QFETCH(int, chosen);

    OldStage f;
    PatchPartUnitWidget *unit = f.part(1);
    f.store(Id::PATCH_ETC_ZONE_KEYRANGE_LOW, 1, storedKey(low));
    f.store(Id::PATCH_ETC_ZONE_KEYRANGE_HI, 1, storedKey(high));
    // Every control of the editor shows the set before the edit.
    f.editor->reload();
    EditorPartsMixin *box = unit->findParts(changed);
    // In rows such as low 5 against 0 and 0, one choice changes both keys. A correction recorded
    // as a step of its own would leave one undo short of the starting pair.
    kov::test::undoesExactly(*f.host, f.editor, [&] { box->setValueFromString(note(chosen)); });
}

void TestPatchPartUnit::withoutSendStoresOnly_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<uint>("part");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");

    // The stored column tells whether the call may change the set, and shown is what the control
    // must read afterwards. Where stored is false, shown is the value the fixture starts with,
    // such as volume 100.
    QTest::newRow("volume of its part") << 1 << 1u << uint(Id::PATCH_PART_VOLUME) << "77" << true << "volume" << "77";
    QTest::newRow("pan of its part") << 2 << 2u << uint(Id::PATCH_PART_PAN) << "3" << true << "pan" << "3";
    QTest::newRow("tone of its part") << 0 << 0u << uint(Id::PATCH_PART_TONE_NUM) << "12" << true << "tone" << "12";
    QTest::newRow("sends of its part") << 3 << 3u << uint(Id::PATCH_PART_CHO_SEND) << "99" << true << "chorusSend" << "99";
    QTest::newRow("fine tune in cents") << 1 << 1u << uint(Id::PATCH_PART_FINE_TUNE) << "1018" << true << "fineTune" << "99";
    // 513 falls between two cents, so the expected reading is taken from the converter itself. The
    // set must keep 513 exactly and not the value the shown cent would convert back to.
    QTest::newRow("fine tune between two cents") << 1 << 1u << uint(Id::PATCH_PART_FINE_TUNE) << "513" << true
                                                << "fineTune"
                                                << QString::number(kov::ted::data::PsDataConverter::ZulCentPitch::fromPs(513));
    // The call goes to the unit of zone index 1 but names part 2. The unit must ignore it, leaving
    // both its own control and the other part's stored value alone.
    QTest::newRow("another part") << 1 << 2u << uint(Id::PATCH_PART_VOLUME) << "77" << false << "volume" << "100";
    QTest::newRow("an id outside the six") << 1 << 1u << uint(Id::PATCH_ETC_ZONE_BENDRANGE_LOW) << "9" << false
                                           << "bendRangeLow" << "2";
}

void TestPatchPartUnit::withoutSendStoresOnly()
{
    QFETCH(int, zone);
    QFETCH(uint, part);
    QFETCH(uint, id);
    QFETCH(QString, value);
    QFETCH(bool, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);

    OldStage f;
    PatchPartUnitWidget *unit = f.part(zone);
    // The key is built from the part named in the call, not from the unit's zone, so the row for
    // another part watches the value that a wrong store would hit. The cast is needed because a
    // braced list does not accept the narrowing from uint.
    const QString k = f.set()->getKey(id, {static_cast<unsigned short>(part)}, 0);
    const QString before = f.set()->getData(k);
    const int records = undoRecords(f.editor);

    unit->setPart1234DataWithoutSend(part, id, value);
    QCOMPARE(f.set()->getData(k), stored ? value : before);
    QCOMPARE(unit->findParts(control)->getWidgetValueAsString(), shown);
    // The host's record of writes stays empty even in the rows where the set has changed, which
    // separates this path from an edit by the user. The undo count below must not move either.
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
    QCOMPARE(undoRecords(f.editor), records);
}

void TestPatchPartUnit::dspLineOnlyInZone1_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("lit");
    QTest::newRow("zone 1") << 0 << true;
    QTest::newRow("zone 2") << 1 << false;
    QTest::newRow("zone 4") << 3 << false;
}

void TestPatchPartUnit::dspLineOnlyInZone1()
{
    QFETCH(int, zone);
    QFETCH(bool, lit);

    OldStage f;
    PatchPartUnitWidget *unit = f.part(zone);
    // The set's send counter is compared as well as the messages, so that lighting the lamp leaves
    // no trace of a send in the set.
    const int counter = f.set()->m_sendCounter;
    // The same call is made on units of several zones. The unit itself has to decide by its zone
    // whether the lamp lights, so a caller need not pick the right one.
    unit->setPart1DspLineWithoutSend(true);
    QCOMPARE(child<EditorPartsIlluminatedSwitchButton>(*unit, "dsp")->isOn(), lit);
    QCOMPARE(f.set()->m_sendCounter, counter);
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
}

void TestPatchPartUnit::unboundSwitchesWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("DSP lamp") << "dsp";
    QTest::newRow("Pdl") << "pedalEnable";
}

void TestPatchPartUnit::unboundSwitchesWriteNothing()
{
    QFETCH(QString, name);

    OldStage f;
    PatchPartUnitWidget *unit = f.part(0);
    auto *button = unit->findChild<EditorPartsIlluminatedSwitchButton *>(name);
    QVERIFY(button);
    QVERIFY(!button->isHidden());
    const bool before = button->isOn();
    button->click();
    // The button still toggles for the user. What must be missing is any write or message that
    // follows from it.
    QCOMPARE(button->isOn(), !before);
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
}

void TestPatchPartUnit::pasteWithoutCopyWritesNothing()
{
    OldStage f;
    PatchPartUnitWidget *unit = f.part(2);
    // Shown apart from what the set holds, so the paste's reload shows.
    auto *pan = child<EditorPartsDial2>(*unit, "pan");
    {
        const QSignalBlocker quiet(pan);
        pan->setValue(5);
    }
    // Pasting with nothing copied still reloads the unit, so the pan goes from the displayed 5
    // back to the 64 the set holds, without an edit.
    unit->pasteCurrentPart();
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
    QCOMPARE(pan->value(), 64);
}

void TestPatchPartUnit::copyZone1PasteZone3()
{
    OldStage f;
    PatchPartUnitWidget *zone1 = f.part(0);
    PatchPartUnitWidget *zone3 = f.part(2);
    f.store(Id::PATCH_PART_VOLUME, 0, QStringLiteral("30"));
    f.store(Id::PATCH_PART_COARSE_TUNE, 0, QStringLiteral("70"));
    f.store(Id::PATCH_PART_DEL_SEND, 0, QStringLiteral("11"));
    // Three different numbers tell the sources apart. The limits of zone 3 must end at 7, from the
    // copied part's bend range. A 9 would mean that zone 1's own limit was copied, and a 4 that
    // the old limit was left in place.
    f.store(Id::PATCH_ETC_ZONE_BENDRANGE_LOW, 0, QStringLiteral("9"));
    f.store(Id::PATCH_PART_BEND_RANGE, 0, QStringLiteral("7"));
    f.store(Id::PATCH_ETC_ZONE_BENDRANGE_LOW, 2, QStringLiteral("4"));
    // Every part parameter zone 1 holds, shown or not.
    QList<QPair<QString, QString>> source;
    const auto &all = f.set()->dumpedData();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // The prefix takes in the part block of zone 1 and leaves out its PATCH_ETC_ZONE_ keys,
        // which the paste does not carry over.
        if (it.key().startsWith(QLatin1String("0|PATCH_PART_")))
            source << qMakePair(it.key(), it.value());
    }
    // Guards against a changed key format: with an empty list the comparison loop below would pass
    // without checking anything.
    QVERIFY(source.size() >= 3);
    const int records = undoRecords(f.editor);

    zone1->copyCurrentPart();
    QCOMPARE(writtenKeys(*f.host), QStringList());
    zone3->pasteCurrentPart();

    // Zone 3 plays zone 1's tone already: the keyboard is not made to load
    // it again. The pasted range gives the zone's two bend limits, stored
    // unsent as the keyboard sets them from it.
    const QString toneKey = key(2, "PATCH_PART_TONE_NUM");
    const QStringList limits{key(2, "PATCH_ETC_ZONE_BENDRANGE_LOW"), key(2, "PATCH_ETC_ZONE_BENDRANGE_HI")};
    // The set may hold no entry for the tone, in which case it is not in the source list and must
    // not be taken off the expected message count.
    const bool toneHeld = all.contains(key(0, "PATCH_PART_TONE_NUM"));
    const QList<kov::test::EditorTestHost::Write> writes = f.host->writes();
    QSet<QString> keys;
    for (const auto &w : writes) {
        QVERIFY2((w.key.startsWith(QLatin1String("2|PATCH_PART_")) && w.key != toneKey) || limits.contains(w.key),
                 qPrintable(w.key));
        keys.insert(w.key);
    }
    // The set of keys drops duplicates, so equal sizes mean that no key was written twice.
    QCOMPARE(keys.size(), writes.size());
    for (const auto &s : source) {
        // Exchanges the leading zone digit: "0|PATCH_PART_VOLUME|0" becomes
        // "2|PATCH_PART_VOLUME|0". This relies on the zone being a single character.
        const QString pasted = QStringLiteral("2") + s.first.mid(1);
        QCOMPARE(f.set()->getData(pasted), s.second);
    }
    // One message is due for each copied parameter except the tone. The two bend limits are
    // written to the set but add no message, so a limit that was sent would make the count too
    // high.
    QCOMPARE(f.host->messages().size(), source.size() - (toneHeld ? 1 : 0));
    for (const QString &limit : limits)
        QCOMPARE(f.set()->getData(limit), QStringLiteral("7"));
    QCOMPARE(child<kov::ted::gui::EditorPartsSlider>(*zone3, "volume")->value(), 30);
    // The paste is one step of its own.
    QCOMPARE(undoRecords(f.editor), records + 1);
}

// The paste is the user's edit, a step of its own: one undo after it takes
// back the paste and leaves the edit made before it.
void TestPatchPartUnit::pasteAfterAnEditIsOneStep()
{
    OldStage f;
    PatchPartUnitWidget *zone1 = f.part(0);
    PatchPartUnitWidget *zone2 = f.part(1);
    PatchPartUnitWidget *zone3 = f.part(2);
    f.store(Id::PATCH_PART_VOLUME, 0, QStringLiteral("30"));
    f.store(Id::PATCH_PART_DEL_SEND, 0, QStringLiteral("11"));
    f.editor->reload();
    zone1->copyCurrentPart();
    // The earlier edit is made in zone 2, which is neither source nor target, so the two steps
    // have no zone in common and must still be undone in order.
    kov::test::actionAfterEditUndoesExactly(
        *f.host, f.editor,
        [&] { zone2->findParts(QStringLiteral("volume"))->setValueFromString(QStringLiteral("90")); },
        [&] { zone3->pasteCurrentPart(); });
}

// The keyboard loads a pasted tone with its own sends and sets the zone's
// two bend limits from the pasted range. Zone 4's reverb send is zone 3's
// already: its tone's load changes it all the same. After the paste, its
// undo and its redo the keyboard holds what the zone shows.
void TestPatchPartUnit::pasteOfAnotherToneLeavesTheKeyboardWithTheZone()
{
    OldStage f;
    PatchPartUnitWidget *zone3 = f.part(2);
    PatchPartUnitWidget *zone4 = f.part(3);
    // A failed QVERIFY2 inside a lambda returns from the lambda alone. That is why the test asks
    // currentTestFailed before it goes on.
    const auto input = [](PatchPartUnitWidget *unit, const char *name, const char *text) {
        EditorPartsMixin *c = unit->findParts(QLatin1String(name));
        QVERIFY2(c, name);
        c->setValueFromString(QLatin1String(text));
    };
    const auto heldByKeyboard = [&f, zone4](const char *what) {
        QStringList keys;
        for (EditorPartsMixin *c : zone4->partsList())
            keys << c->makePsDataKey(f.set());
        kov::test::keyboardHoldsTheSet(*f.host, f.set(), keys, what);
    };
    // The tone is entered before the sends because loading a tone brings its own sends, which
    // would overwrite values entered earlier.
    input(zone3, "tone", "7");
    input(zone3, "chorusSend", "3");
    input(zone3, "reverbSend", "42");
    f.store(Id::PATCH_PART_BEND_RANGE, 2, QStringLiteral("5"));
    input(zone4, "tone", "8");
    input(zone4, "chorusSend", "4");
    // The same 42 as in zone 3 is the point of the case. A paste that sent differences alone would
    // skip it, and the keyboard would keep the send that came with the tone.
    input(zone4, "reverbSend", "42");
    input(zone4, "bendRangeLow", "2");
    zone3->copyCurrentPart();
    kov::test::actionAfterEditUndoesExactly(
        *f.host, f.editor, [&] { input(zone4, "volume", "90"); },
        [&] {
            zone4->pasteCurrentPart();
            heldByKeyboard("after the paste");
        });
    if (QTest::currentTestFailed())
        return;
    // Two redos for two steps: the first brings back the volume edit and the second the paste.
    f.editor->redoCurrentData();
    f.editor->redoCurrentData();
    heldByKeyboard("after the redo");
    if (QTest::currentTestFailed())
        return;
    // Going back from tone 7 to tone 8 is again a tone load, so the undo too must leave the
    // keyboard with the zone's sends and not with those of the tone.
    f.editor->undoCurrentData();
    heldByKeyboard("after the undo");
}

void TestPatchPartUnit::syncGroupRepeatsAsOneUndoStep()
{
    OldStage f;
    PatchPartUnitWidget *zone1 = f.part(0);
    PatchPartUnitWidget *zone2 = f.part(1);
    PatchPartUnitWidget *zone4 = f.part(3);
    // Zones 1 and 2 form the active group. Zone 4 is left out as the control case, whose reverb
    // send must keep its starting 40.
    zone1->setSyncButtonState(true);
    zone2->setSyncButtonState(true);
    QVERIFY(f.sync->isActive(QStringLiteral("0")));
    QVERIFY(!f.sync->isActive(QStringLiteral("3")));
    f.host->clear();
    const int records = undoRecords(f.editor);

    zone1->findParts(QStringLiteral("reverbSend"))->setValueFromString(QStringLiteral("90"));
    QCOMPARE(f.set()->getData(key(0, "PATCH_PART_REV_SEND")), QStringLiteral("90"));
    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_REV_SEND")), QStringLiteral("90"));
    QCOMPARE(f.set()->getData(key(3, "PATCH_PART_REV_SEND")), QStringLiteral("40"));
    QCOMPARE(zone2->findParts(QStringLiteral("reverbSend"))->getWidgetValueAsString(), QStringLiteral("90"));
    QCOMPARE(zone4->findParts(QStringLiteral("reverbSend"))->getWidgetValueAsString(), QStringLiteral("40"));
    QStringList sent = patchMessages(*f.host);
    // The order in which the members of the group are sent is left open, so the messages are
    // sorted before the comparison.
    sent.sort();
    QCOMPARE(sent, (QStringList{QStringLiteral("235[0]=90"), QStringLiteral("235[1]=90")}));
    QCOMPARE(undoRecords(f.editor), records + 1);

    // The undo is called on zone 1 alone, yet it must bring zone 2 back to 40 as well, since both
    // changes lie in one record.
    zone1->undoCurrentData();
    QCOMPARE(f.set()->getData(key(0, "PATCH_PART_REV_SEND")), QStringLiteral("40"));
    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_REV_SEND")), QStringLiteral("40"));
}

KOV_FAMILY_TEST(TestPatchPartUnit)
#include "tst_patchpartunit.moc"
