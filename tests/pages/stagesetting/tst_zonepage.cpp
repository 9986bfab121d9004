// The " Zone " page of the stage setting: each zone unit's controls with what
// they store, show and send, the tone button and selector, the take-over of
// other tabs' changes, copy and paste, the synchronizer's vetoes and the
// keyboard drawing's hand-over of dragged ranges.
#include "tests/pages/stagesetting/StageFixture.h"
#include "tests/support/EmulatorSetLayout.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/Waits.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneSynchronizer.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitKeyWidget.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using kov::ped::gui::EditDataSelector;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::PatchZoneUnitWidget;
using kov::test::EditorTestHost;
using kov::test::StageFixture;
using kov::test::child;
using kov::test::key;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The values a key held at the keyboard's Work stage setting.
void setPatchOnKeyboard(EditorTestHost &host, unsigned int id, QVector<unsigned short> block, quint32 value)
{
    // The set number and the array index are fixed at 0, so the block alone picks the element. A
    // two-part block such as {1, 0} names a controller and one of its targets.
    host.setKeyboardValue(PS::Patch, PS::Work, 0, int(id), block, 0, value);
}

} // namespace

// Qt Test calls each private slot by itself and runs a slot once per row of the slot named like it
// with "_data" added. Each test builds its own StageFixture, and the two-pass one builds one per
// pass, so no page, set or traffic log carries over and the slots may run in any order.
class TestZonePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The name must stay the test's name plus "_data". Qt Test pairs the two by name, so renaming
    // one alone leaves the test without its rows.
    void zoneControls_data();
    void zoneControls();
    void unitsBindTheirZone();
    void reloadMarksTheZoneSavedWithoutAnEdit();
    void toneButtonLabels_data();
    void toneButtonLabels();
    void toneTextNamesTheZonesWorkTone();
    void toneSelectorOffersTheZoneTimbres_data();
    void toneSelectorOffersTheZoneTimbres();
    void chosenToneIsStoredAndSent();
    void bulkSessionsDisabledKeepTheTone();
    void arpeggioNumbers();
    void arpeggioTarget();
    void links_data();
    void links();
    void linkedToneChangeReadsTheReturnLevel();
    void failedReturnLevelReadKeepsTheDial();
    void renamedToneKeepsItsAmpersand();
    void failedFirstResonanceReadIsTheOnlyRead();
    void copyAndPasteMovePartKeysOnly();
    void toneKindVeto_data();
    void toneKindVeto();
    void relativeStepFromPastTheList_data();
    void relativeStepFromPastTheList();
    void returnLevelNotRepeatedOntoDisabledZones();
    void draggedRangeReachesTheZone();
    void zoneSwitchGreysTheBar();
    void reloadShowsRangeAboveTheShownOne_data();
    void reloadShowsRangeAboveTheShownOne();
};

// ---------------------------------------------------------------- controls

void TestZonePage::zoneControls_data()
{
    // The rows below stream their values in this column order, and the test fetches them by name
    // and type. A new column therefore needs a value in each row at the same place and a QFETCH of
    // the same type.
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("prepare");   // set first, "other=value" on another control; its traffic is not looked at
    QTest::addColumn<QString>("input");     // "default": the control's Default action
    QTest::addColumn<QString>("key");       // a key to look at afterwards
    QTest::addColumn<QString>("stored");    // its text in the set
    QTest::addColumn<QString>("shown");     // what the control shows
    // The exact messages in their order: the list is compared as a whole, so an extra, missing or
    // swapped message fails the row. "S" entries are parameter writes and "R" entries reads, with
    // the block in brackets. "P" entries are channel messages, with the zone's number in front of
    // the colon.
    QTest::addColumn<QStringList>("traffic");

    // The three fine tune rows pin the scale between the shown and the sent value: 0 is 512, +99
    // is 1018 and -99 is 5. That is 506 steps up but 507 down, so the two ends do not mirror each
    // other exactly.
    QTest::newRow("fine tune +99") << 0 << "mixerFineTune" << "" << "99" << key(0, "PATCH_PART_FINE_TUNE") << "1018"
                                   << "99" << QStringList{"S226[0]=1018"};
    QTest::newRow("fine tune -99") << 1 << "mixerFineTune" << "" << "-99" << key(1, "PATCH_PART_FINE_TUNE") << "5"
                                   << "-99" << QStringList{"S226[1]=5"};
    // The dial is first moved to 40, so that going to 0 is a real change with a message to look
    // at.
    QTest::newRow("fine tune back to 0") << 0 << "mixerFineTune" << "40" << "0" << key(0, "PATCH_PART_FINE_TUNE")
                                         << "512" << "0" << QStringList{"S226[0]=512"};
    // The control counts programs from 1 while the set and the keyboard count from 0: 128 is
    // stored and sent as 127, and in the next row 1 becomes 0.
    QTest::newRow("program 128") << 0 << "ProgChange" << "" << "128"
                                 << key(0, "PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE") << "127" << "128"
                                 << QStringList{"S302[0]=127"};
    QTest::newRow("program 1") << 3 << "ProgChange" << "50" << "1" << key(3, "PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE")
                               << "0" << "1" << QStringList{"S302[3]=0"};
    // Switching the output off also quiets the zone's channel. Controller 120 is the MIDI message
    // All Sound Off and 121 is Reset All Controllers. The row fixes their order around the read
    // and the write of the zone's tone parameter.
    QTest::newRow("GenOut off") << 2 << "midiGenOut" << "" << "0" << key(2, "PATCH_ETC_MIDI_GENOUT") << "0" << "0"
                                << QStringList{"S318[2]=0", "P2:CC120=0", "RT94@2", "P2:CC121=0", "ST94@2=0"};
    // Switching the output on sends the parameter and nothing else. The control is switched off
    // beforehand, and the messages that causes lie before the log mark.
    QTest::newRow("GenOut on") << 1 << "midiGenOut" << "0" << "1" << key(1, "PATCH_ETC_MIDI_GENOUT") << "1" << "1"
                               << QStringList{"S318[1]=1"};
    QTest::newRow("bend down 12") << 0 << "mixerBendRangeDown" << "" << "12" << key(0, "PATCH_PART_BEND_RANGE")
                                  << "12" << "12" << QStringList{"S279[0]=12"};
    // The key looked at is the part's bend range, not the limit being edited. With the up limit at
    // 1 the range still reads 2, so it does not simply copy the last edit, and the limit itself is
    // the one message sent.
    QTest::newRow("bend up below down") << 1 << "mixerBendRangeUp" << "" << "1" << key(1, "PATCH_PART_BEND_RANGE")
                                        << "2" << "1" << QStringList{"S280[1]=1"};
    // The Default derives the range as the edit does.
    QTest::newRow("bend down to its default") << 2 << "mixerBendRangeDown" << "12" << "default"
                                              << key(2, "PATCH_PART_BEND_RANGE") << "2" << "2"
                                              << QStringList{"S279[2]=2"};
    // Switching a controller off makes the page read both targets of knob 2, blocks [1,0] and
    // [1,1], and reset what each one drives. Expression goes back to 127, its open position,
    // whereas hold goes to 0. Each reset follows the read that named its target.
    QTest::newRow("knob 2 off in zone 2") << 2 << "knob2Enable" << "" << "0" << key(2, "PATCH_ETC_ZONE_KNOB2_ENABLE")
                                          << "0" << "0"
                                          << QStringList{"S284[2]=0", "R244[1,0]", "P2:CC11=127", "R244[1,1]",
                                                         "P2:CC64=0"};
    QTest::newRow("knob 2 on resets nothing") << 2 << "knob2Enable" << "0" << "1"
                                              << key(2, "PATCH_ETC_ZONE_KNOB2_ENABLE") << "1" << "1"
                                              << QStringList{"S284[2]=1"};
    // A pedal has a single target, so there is one read, unlike the two of a knob, the wheel or a
    // slider.
    QTest::newRow("pedal 2 off") << 0 << "pedal2Enable" << "" << "0" << key(0, "PATCH_ETC_ZONE_PEDAL2_ENABLE") << "0"
                                 << "0" << QStringList{"S294[0]=0", "R325[1,0]", "P0:CC64=0"};
    // The wheel's block is just the target's index, as there is only one wheel. The second target
    // holds 0, so its read is followed by no reset.
    QTest::newRow("wheel off") << 1 << "wheelEnable" << "" << "0" << key(1, "PATCH_ETC_ZONE_WHEEL_ENABLE") << "0"
                               << "0" << QStringList{"S296[1]=0", "R262[0]", "P1:CC1=0", "R262[1]"};
    // Both targets are read although neither leads to a reset, so the reads alone must not be
    // taken as proof of a reset message.
    QTest::newRow("slider 6 off") << 3 << "sli6Enable" << "" << "0" << key(3, "PATCH_ETC_ZONE_SLIDER6_ENABLE") << "0"
                                  << "0" << QStringList{"S292[3]=0", "R253[5,0]", "R253[5,1]"};
    // The bender has no target to look up. It is centred at once: low byte 0 and high byte 64 make
    // 64 * 128 = 8192, the middle of the 14-bit pitch bend range.
    QTest::newRow("bender off") << 3 << "benderEnable" << "" << "0" << key(3, "PATCH_ETC_ZONE_BENDER_ENABLE") << "0"
                                << "0" << QStringList{"S295[3]=0", "P3:bend=0,64"};
    // The low limit stops at 126 and, in the next row, the high limit at 1. The limited value, not
    // the one typed, must appear in the set, in the control and in the message.
    QTest::newRow("velocity low 127") << 0 << "mixerVeloRangeLow" << "" << "127"
                                      << key(0, "PATCH_ETC_ZONE_VELRANGE_LOW") << "126" << "126"
                                      << QStringList{"S277[0]=126"};
    QTest::newRow("velocity high 0") << 0 << "mixerVeloRangeHi" << "" << "0" << key(0, "PATCH_ETC_ZONE_VELRANGE_HI")
                                     << "1" << "1" << QStringList{"S278[0]=1"};
    // The low end is put at C 4 first, so the wanted C 2 lies below it and the high end stops at
    // the low one. Note names map as 12 * (octave + 1) plus the step in the octave, so C 4 is 12 *
    // 5 = 60.
    QTest::newRow("key range high below low") << 1 << "mixerKeyRangeHi" << "mixerKeyRangeLow=C  4" << "C  2"
                                              << key(1, "PATCH_ETC_ZONE_KEYRANGE_HI") << "C  4" << "C  4"
                                              << QStringList{"S276[1]=60"};
    // G 9 is 12 * 10 + 7 = 127, the highest MIDI key. It is accepted for the low end, so a zone
    // may shrink to a single key.
    QTest::newRow("key range low above high") << 1 << "mixerKeyRangeLow" << "" << "G  9"
                                              << key(1, "PATCH_ETC_ZONE_KEYRANGE_LOW") << "G  9" << "G  9"
                                              << QStringList{"S275[1]=127"};
    QTest::newRow("pan") << 2 << "mixerPan" << "" << "70" << key(2, "PATCH_PART_PAN") << "70" << "70"
                         << QStringList{"S233[2]=70"};
    // The set and the control both say 16, but the message carries 15: here the offset of one is
    // applied on sending, not on storing as with the program number.
    QTest::newRow("MIDI out channel") << 3 << "midiOutCh" << "" << "16" << key(3, "PATCH_ETC_MIDI_OUTCH") << "16"
                                      << "16" << QStringList{"S316[3]=15"};
    // "Fix" is sent as 128, one past the highest key number 127, so it cannot be mistaken for a
    // key.
    QTest::newRow("original key Fix") << 0 << "orgKey" << "" << "Fix"
                                      << key(0, "PATCH_ETC_ZONE_ARPEGGIO_ORIGINAL_KEY") << "Fix" << "Fix"
                                      << QStringList{"S304[0]=128"};
    // The set keeps a choice as its text, and the number 2 exists only in the message.
    QTest::newRow("program out Bank") << 1 << "progBankOut" << "" << "Bank"
                                      << key(1, "PATCH_ETC_ZONE_PROGBANK_MIDI_OUT") << "Bank" << "Bank"
                                      << QStringList{"S299[1]=2"};
}

void TestZonePage::zoneControls()
{
    QFETCH(int, zone);
    QFETCH(QString, control);
    QFETCH(QString, prepare);
    QFETCH(QString, input);
    // This local variable hides the fixture's key() function for the rest of the test, which is
    // why the keys are built in the data slot.
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QStringList, traffic);

    StageFixture f;
    // The targets the controller resets find: knob 2 drives expression and
    // hold 1, pedal 2 hold 1, the wheel modulation, slider 6 nothing to reset.
    setPatchOnKeyboard(*f.host, Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {1, 0}, 12);
    // A target's value lies one above the controller number it stands for, as 0 is left for no
    // target. So 12 leads to controller 11, 65 to controller 64 and the wheel's 2 to controller 1,
    // which are the numbers the expected traffic shows.
    setPatchOnKeyboard(*f.host, Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {1, 1}, 65);
    setPatchOnKeyboard(*f.host, Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM, {1, 0}, 65);
    setPatchOnKeyboard(*f.host, Id::PATCH_ETC_MODULATION_ASSIGNABLE_PARAM, {0}, 2);
    setPatchOnKeyboard(*f.host, Id::PATCH_ETC_MODULATION_ASSIGNABLE_PARAM, {1}, 0);
    setPatchOnKeyboard(*f.host, Id::PATCH_ETC_SLIDER_ASSIGNABLE_PARAM, {5, 0}, 8);
    // These values are in place before the first edit, because the page reads the targets from the
    // keyboard at the moment a controller is switched off.
    EditorPartsMixin *c = f.control(zone, control);
    QVERIFY(c);
    if (prepare.contains(QLatin1Char('=')))
        f.control(zone, prepare.section(QLatin1Char('='), 0, 0))->setValueFromString(prepare.section(QLatin1Char('='), 1));
    else if (!prepare.isEmpty())
        c->setValueFromString(prepare);
    // The mark is taken after the preparation, so messages of the fixture's start and of the
    // prepared edit stay out of the comparison.
    const int start = f.logSize();

    // The Default is asked of the unit rather than of the control, so the values the unit derives
    // from the control, such as the bend range, are covered too.
    if (input == QLatin1String("default"))
        f.unit(zone)->partsToDefault(c);
    else
        c->setValueFromString(input);

    // The stored text is compared apart from the shown one because the two can differ: program 128
    // is stored as 127, and an up limit of 1 leaves a range of 2.
    QCOMPARE(f.set()->getData(key), stored);
    QCOMPARE(c->getWidgetValueAsString(), shown);
    QCOMPARE(f.trafficFrom(start), traffic);
}

void TestZonePage::unitsBindTheirZone()
{
    // The pattern matches any warning with at least one character. It is set before the fixture is
    // built, so a failed connection or a missing object name while the page is set up also fails
    // the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    StageFixture f;
    for (int zone = 0; zone < 4; ++zone) {
        PatchZoneUnitWidget *unit = f.unit(zone);
        QCOMPARE(unit->findChild<QGroupBox *>(QStringLiteral("zoneGroupBox"))->title(),
                 QStringLiteral("Zone %1").arg(zone + 1));
        const QList<EditorPartsMixin *> parts = unit->partsList();
        // A control added to or removed from the zone unit changes this count, and the loop below
        // then checks that the new one is bound to the unit's own zone.
        QCOMPARE(parts.size(), 46);
        for (EditorPartsMixin *c : parts)
            QCOMPARE(c->getPsBlock(), QVector<unsigned short>{static_cast<unsigned short>(zone)});
        QCOMPARE(f.control(zone, QStringLiteral("toneNum"))->makePsDataKey(f.set()), key(zone, "PATCH_PART_TONE_NUM"));
        // The property holds the controller's index counted from 0, so knob 3 has 2, slider 6 has
        // 5 and pedal 2 has 1. It is the first number in reads such as R244[1,0]. The single wheel
        // needs none, so its property is not set at all.
        QCOMPARE(f.control(zone, QStringLiteral("knob3Enable"))->asWidget()->property("CTRL_BLOCK").toInt(), 2);
        QCOMPARE(f.control(zone, QStringLiteral("sli6Enable"))->asWidget()->property("CTRL_BLOCK").toInt(), 5);
        QCOMPARE(f.control(zone, QStringLiteral("pedal2Enable"))->asWidget()->property("CTRL_BLOCK").toInt(), 1);
        QVERIFY(!f.control(zone, QStringLiteral("wheelEnable"))->asWidget()->property("CTRL_BLOCK").isValid());
    }
    // The tone list is the live editor's: tone numbers 0 to 895.
    auto *tone = qobject_cast<QComboBox *>(f.control(0, QStringLiteral("toneNum"))->asWidget());
    // Each entry's row equals its tone number and its text is the bare number. The readable label
    // belongs to the button, so a tone can be set by the text of its number.
    QCOMPARE(tone->count(), 896);
    QCOMPARE(tone->itemText(895), QStringLiteral("895"));
}

void TestZonePage::reloadMarksTheZoneSavedWithoutAnEdit()
{
    StageFixture f;
    PsDataContainer *set = f.set();
    // Only zone 2 is marked unsaved, so the check below proves both that the reload repairs that
    // one and that it leaves the other three at 1.
    set->setData(QStringLiteral("0"), Id::PATCH_ETC_ZONE_TONEDATA_SAVED, QVector<unsigned short>{2}, 0, false);
    set->setData(QStringLiteral("0"), Id::PATCH_ETC_CHANGED, {}, 0, false);
    // The spy and the cleared log come after the two writes above, so that what they count stems
    // from the reload alone.
    QSignalSpy changed(set, qOverload<>(&PsDataContainer::changed));
    f.host->clear();

    f.page->reload();

    for (int zone = 0; zone < 4; ++zone)
        QCOMPARE(set->getData(key(zone, "PATCH_ETC_ZONE_TONEDATA_SAVED")), QStringLiteral("1"));
    QCOMPARE(set->getData(QStringLiteral("|PATCH_ETC_CHANGED|0")), QStringLiteral("1"));
    // A reload is no edit: nothing marks the tab, nothing goes out.
    QCOMPARE(changed.count(), 0);
    // A reload may still read tones, for example for the names on the buttons. Only messages of
    // the patch category would mean that the page touched the stage setting on the keyboard.
    for (const EditorTestHost::Message &m : f.host->messages())
        QVERIFY(m.category != int(PS::Patch));
}

// ---------------------------------------------------------------- tones

void TestZonePage::toneButtonLabels_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("label");

    // The model's labels: user drums count on from the 20 presets, user
    // layer tones from the 50.
    QTest::newRow("preset melody 0") << 0 << "PNO:P:00";
    // User melody tones start at 370 and their label counts on from 20, so 370 shows 20 and 375
    // would show 25.
    QTest::newRow("user melody area 0") << 370 << "PNO:U:20";
    // The user drums start at 550: 569 - 550 = 19, and 19 + 20 gives 39.
    QTest::newRow("user drum area 19") << 569 << "DRM:U:39";
    // The user layer tones start at 570: 719 - 570 = 149, and 149 + 50 gives 199. This is the last
    // tone with a label of its own, as the next row shows.
    QTest::newRow("user layer tone area 149") << 719 << "JIX:U:199";
    // Past the model's tone table the number names itself.
    QTest::newRow("beyond the table") << 720 << "720";
    QTest::newRow("last list number") << 895 << "895";
}

void TestZonePage::toneButtonLabels()
{
    QFETCH(int, tone);
    QFETCH(QString, label);

    StageFixture f;
    EditorPartsMixin *c = f.control(1, QStringLiteral("toneNum"));
    c->setValueFromString(QString::number(tone));
    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_TONE_NUM")), QString::number(tone));
    // The button's text has two lines, the label and then the name. Only the first is compared
    // here, because the name comes from the tone the zone plays and not from the number.
    QCOMPARE(f.unit(1)->toneButtonText().section(QLatin1Char('\n'), 0, 0), label);
    // The button shows the zone unit's text of the number, label and name.
    const QPair<QString, QString> text = PatchZoneUnitWidget::toneNumToAreaAndNameText(unsigned(tone), 1);
    QCOMPARE(text.first, label);
    QCOMPARE(f.unit(1)->toneButtonText(), text.first + QLatin1Char('\n') + text.second);
    // With this marker in place of a zone the name comes back empty, so a caller can get the label
    // alone.
    QCOMPARE(PatchZoneUnitWidget::toneNumToAreaAndNameText(unsigned(tone), PatchZoneUnitWidget::kNoToneName),
             qMakePair(label, QString()));
}

void TestZonePage::toneTextNamesTheZonesWorkTone()
{
    StageFixture f;
    // The name has 18 characters, more than the 12 that are shown. It is cut first and the "&"
    // doubled afterwards: "Jazz & Blues" is exactly 12 long and becomes 13. Doubling first would
    // lose the final "s".
    const QString name = QStringLiteral("Jazz & Blues Organ");
    // Each character is an array element of its own in the work tone of set 2, the one that
    // belongs to zone 2.
    for (int i = 0; i < name.size(); ++i)
        f.host->setKeyboardValue(PS::Tone, PS::Work, 2, int(PS::Id::Tone::TONE_TONE_NAME), {}, i, name.at(i).unicode());

    // Twelve characters, "&" doubled; the other zones' tones keep their names.
    QCOMPARE(PatchZoneUnitWidget::toneNumToAreaAndNameText(370, 2),
             qMakePair(QStringLiteral("PNO:U:20"), QStringLiteral("Jazz && Blues")));
    // The same number asked for zone 1 must give another name, which shows that the second
    // argument picks the tone set being read.
    QVERIFY(PatchZoneUnitWidget::toneNumToAreaAndNameText(370, 1).second != QStringLiteral("Jazz && Blues"));
    // Past the tone table the number is the label; the name is still read.
    QCOMPARE(PatchZoneUnitWidget::toneNumToAreaAndNameText(720, 2),
             qMakePair(QStringLiteral("720"), QStringLiteral("Jazz && Blues")));
}

void TestZonePage::toneSelectorOffersTheZoneTimbres_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("drum");
    QTest::addColumn<bool>("layer");

    // The rows follow which kinds of tone a zone can play: zone 0 takes drums and layer tones,
    // zone 1 layer tones but no drums, zone 2 melody tones alone. The synchronizer's vetoes
    // further down rest on the same division.
    QTest::newRow("zone 0: all three") << 0 << true << true;
    QTest::newRow("zone 1: no drums") << 1 << false << true;
    QTest::newRow("zone 2: melody only") << 2 << false << false;
}

void TestZonePage::toneSelectorOffersTheZoneTimbres()
{
    QFETCH(int, zone);
    QFETCH(bool, drum);
    QFETCH(bool, layer);

    StageFixture f;
    // 375 is user melody row 5, as 375 - 370 = 5. The selector must open on that row.
    f.control(zone, QStringLiteral("toneNum"))->setValueFromString(QStringLiteral("375"));
    bool asked = false;
    // The answerer stands in for the user while the selector is open, so the click further down
    // returns by itself. A failed check in here leaves only the lambda, not the test function, and
    // the captured flag must outlive the click.
    EditDataSelector::setAnswerer([&](EditDataSelector &d) {
        asked = true;
        QVERIFY(child<QRadioButton>(d, "pcm")->isEnabled());
        QCOMPARE(child<QRadioButton>(d, "pcmDrum")->isEnabled(), drum);
        QCOMPARE(child<QRadioButton>(d, "jixLayer")->isEnabled(), layer);
        // The current tone is preselected: user melody row 5.
        QVERIFY(child<QRadioButton>(d, "user")->isChecked());
        auto *list = child<QTreeWidget>(d, "dataList");
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 5);
        // Leaving by Cancel must neither change the stored tone nor send it again, which the last
        // two checks look at.
        child<QPushButton>(d, "cancel")->click();
    });
    const int start = f.logSize();
    f.unit(zone)->findChild<QToolButton *>(QStringLiteral("toneNumButton"))->click();
    // Without this check the test would pass when no selector opens at all, since the checks
    // inside the answerer would not run.
    QVERIFY(asked);
    QVERIFY(!f.trafficFrom(start).contains(QStringLiteral("S225[%1]=375").arg(zone)));
    QCOMPARE(f.set()->getData(key(zone, "PATCH_PART_TONE_NUM")), QStringLiteral("375"));
}

void TestZonePage::chosenToneIsStoredAndSent()
{
    StageFixture f;
    int notices = 0;
    // The factory counts its calls and hands back an empty pointer, so no notice window has to be
    // shown.
    kov::ted::gui::WaitingNotice::setFactory([&] {
        ++notices;
        return std::shared_ptr<void>();
    });
    f.chooseUserRow(5);
    const int start = f.logSize();
    f.unit(0)->findChild<QToolButton *>(QStringLiteral("toneNumButton"))->click();
    // The factory is put back before the first comparison. A failing comparison leaves the
    // function at once, and the lambda would then still refer to a counter that is gone.
    kov::ted::gui::WaitingNotice::setFactory({});

    QCOMPARE(f.set()->getData(key(0, "PATCH_PART_TONE_NUM")), QStringLiteral("375"));
    // Other messages may surround the tone number, so the write is looked for in the traffic
    // instead of comparing the whole list.
    QVERIFY(f.trafficFrom(start).contains(QStringLiteral("S225[0]=375")));
    QCOMPARE(notices, 1);
    QCOMPARE(f.unit(0)->toneButtonText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("PNO:U:25"));
}

void TestZonePage::bulkSessionsDisabledKeepTheTone()
{
    StageFixture f;
    // With bulk sessions refused the chosen tone cannot be taken over. The zone must keep its tone
    // 0 and the page must report the refusal exactly once, even though a row was chosen.
    f.channel->setBulkSessionEnable(0);
    QSignalSpy refused(f.page, &kov::ted::gui::EditorWidgetBase::bulkDumpDisalbedErrorOccured);
    f.chooseUserRow(5);
    f.unit(2)->findChild<QToolButton *>(QStringLiteral("toneNumButton"))->click();
    QCOMPARE(f.set()->getData(key(2, "PATCH_PART_TONE_NUM")), QStringLiteral("0"));
    QCOMPARE(refused.count(), 1);
}

void TestZonePage::arpeggioNumbers()
{
    StageFixture f;
    auto *button = f.unit(1)->findChild<QToolButton *>(QStringLiteral("arpNumButton"));
    // The number is set through the hidden-away list control, and the button's label has to follow
    // it without having been clicked.
    f.control(1, QStringLiteral("arpNumCombo"))->setValueFromString(QStringLiteral("100"));
    // Number 100 is the first user arpeggio, which the model labels "100".
    QCOMPARE(button->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("100"));

    // Starting from false, the flag proves two things at once below: that the selector opened, and
    // that it came up on the user area because 100 is a user number.
    bool userOnly = false;
    EditDataSelector::setAnswerer([&](EditDataSelector &d) {
        userOnly = child<QRadioButton>(d, "user")->isChecked();
        auto *list = child<QTreeWidget>(d, "dataList");
        // Row 5 of the user list is number 100 + 5 = 105.
        list->setCurrentItem(list->topLevelItem(5));
        child<QPushButton>(d, "ok")->click();
    });
    const int start = f.logSize();
    button->click();
    QVERIFY(userOnly);
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER")), QStringLiteral("105"));
    // Filtering leaves the writes of this one parameter, so choosing a number must send it once
    // and not once more through the list control.
    QCOMPARE(f.trafficFrom(start).filter(QStringLiteral("S305")), QStringList{"S305[1]=105"});
}

void TestZonePage::arpeggioTarget()
{
    StageFixture f;
    PatchZoneUnitWidget *unit = f.unit(0);
    auto *arp = unit->findChild<QWidget *>(QStringLiteral("groupArpggio"));
    auto *phrase = unit->findChild<QWidget *>(QStringLiteral("groupPhraseNum"));
    auto *orgKey = unit->findChild<QWidget *>(QStringLiteral("groupOrgKey"));
    // isHidden() asks for the widget's own state, whereas isVisible() would also depend on the
    // page being on the screen, which this test does not arrange.
    QVERIFY(!arp->isHidden());
    QVERIFY(phrase->isHidden());
    QVERIFY(orgKey->isHidden());
    f.control(0, QStringLiteral("target"))->setValueFromString(QStringLiteral("Phrase Seq"));
    QVERIFY(arp->isHidden());
    QVERIFY(!phrase->isHidden());
    QVERIFY(!orgKey->isHidden());
    // A reload of a stored target shows its groups as well.
    f.set()->setData(QStringLiteral("Arpeggio"), Id::PATCH_ETC_ZONE_ARPEGGIO_TARGET, QVector<unsigned short>{0}, 0,
                     false);
    // The target is written straight into the set, past the control, so it takes the reload to
    // bring the groups into line.
    f.page->reload();
    QVERIFY(!arp->isHidden());
    QVERIFY(phrase->isHidden());
}

// ---------------------------------------------------------------- links

void TestZonePage::links_data()
{
    // The columns are the shared ones of all link tests: category, set, parameter, block, offered
    // value, then the key to look at, its expected text, the control and its unit. A block of -1
    // stands for a parameter without a block.
    kov::test::LinkCase::addColumns("zone");

    const int tone = int(PS::Tone);
    const int patch = int(PS::Patch);
    // The number of the tone set is the number of the zone, so the reverb send of tone set 1 ends
    // up in part key 1.
    QTest::newRow("tone set 1 reverb send") << tone << 1 << int(PS::Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND) << -1
                                            << "90" << key(1, "PATCH_PART_REV_SEND") << "90" << "mixerRevSend" << 1;
    QTest::newRow("tone set 0 chorus send") << tone << 0 << int(PS::Id::Tone::TONE_TONE_SYS_FX_SEND_CHO_SEND) << -1
                                            << "33" << key(0, "PATCH_PART_CHO_SEND") << "33" << "mixerChoSend" << 0;
    // There are four zones, so tone set 5 belongs to none. The row looks at zone 1 to see that its
    // 40 stays and the offered 90 is not put somewhere else.
    QTest::newRow("tone set 5: no zone") << tone << 5 << int(PS::Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND) << -1
                                         << "90" << key(1, "PATCH_PART_REV_SEND") << "40" << "mixerRevSend" << 1;
    QTest::newRow("mixer pan of part 0") << patch << 0 << int(Id::PATCH_PART_PAN) << 0 << "20"
                                         << key(0, "PATCH_PART_PAN") << "20" << "mixerPan" << 0;
    QTest::newRow("mixer volume of part 3") << patch << 0 << int(Id::PATCH_PART_VOLUME) << 3 << "77"
                                            << key(3, "PATCH_PART_VOLUME") << "77" << "mixerVol" << 3;
    // Parts beyond the fourth have no zone. Zone 3, the last one, is looked at because a limited
    // index would land there, and it must keep 64.
    QTest::newRow("mixer pan of part 7: no zone") << patch << 0 << int(Id::PATCH_PART_PAN) << 7 << "20"
                                                  << key(3, "PATCH_PART_PAN") << "64" << "mixerPan" << 3;
    // The reverb send is taken from the tone, as the first row shows, but not from another patch
    // set, so the 40 stays.
    QTest::newRow("mixer reverb send: not taken") << patch << 0 << int(Id::PATCH_PART_REV_SEND) << 0 << "99"
                                                  << key(0, "PATCH_PART_REV_SEND") << "40" << "mixerRevSend" << 0;
    // The part's bend range is derived from the zone's two limits, so an offered range is ignored.
    // The zone limit in the next row is taken.
    QTest::newRow("mixer bend range: not taken") << patch << 0 << int(Id::PATCH_PART_BEND_RANGE) << 0 << "9"
                                                 << key(0, "PATCH_PART_BEND_RANGE") << "2" << "mixerBendRangeUp" << 0;
    QTest::newRow("mixer's zone bend limit") << patch << 0 << int(Id::PATCH_ETC_ZONE_BENDRANGE_HI) << 2 << "9"
                                             << key(2, "PATCH_ETC_ZONE_BENDRANGE_HI") << "9" << "mixerBendRangeUp"
                                             << 2;
}

void TestZonePage::links()
{
    const auto link = kov::test::LinkCase::fetch("zone");

    StageFixture f;
    // The value is offered through another set than the page's own, the way a change made in
    // another tab arrives.
    f.offerFromOtherSet(f.page, link);

    QCOMPARE(f.set()->getData(link.key), link.stored);
    EditorPartsMixin *c = f.control(link.unit, link.control);
    // The control is compared with its own key in the set and not with the row's key. The two
    // differ in the bend range row, where the key is the part's range and the control shows the
    // zone's up limit.
    QCOMPARE(c->getWidgetValueAsString(), f.set()->getData(c->makePsDataKey(f.set())));
    // The tab that made the change has the sending to do. A message from here would send the value
    // a second time.
    QCOMPARE(f.host->messages().size(), 0);
}

void TestZonePage::linkedToneChangeReadsTheReturnLevel()
{
    StageFixture f;
    // The keyboard holds 99, unlike the set, so a 99 in the set afterwards can only have come from
    // a read.
    setPatchOnKeyboard(*f.host, Id::PATCH_PART_RESONANCE_RETURN_LEVEL, {1}, 99);
    // Resonance switched on in the work tone of zone 1 is what makes the return level dial appear.
    f.host->setKeyboardValue(PS::Tone, PS::Work, 1, int(PS::Id::Tone::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE), {},
                             0, 1);
    PsDataContainer *mixer = f.host->createSet(PS::Patch);
    mixer->unlock();
    // The counter is lowered before the write and raised after it. The two steps must stay a pair,
    // or the set is left out of balance for later changes.
    --mixer->m_sendCounter;
    mixer->setData(QStringLiteral("375"), Id::PATCH_PART_TONE_NUM, {1}, 0, false);
    ++mixer->m_sendCounter;
    // The mark follows the preparation of the other set, so only what the page does with the link
    // is looked at.
    const int start = f.logSize();

    f.page->executePsDataSettingByLink(mixer, mixer->getKey(Id::PATCH_PART_TONE_NUM, {1}, 0));

    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_TONE_NUM")), QStringLiteral("375"));
    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("99"));
    QVERIFY(f.unit(1)->isResonanceReturnVisible());
    const QStringList traffic = f.trafficFrom(start);
    // Taking over a tone from another tab writes nothing to the keyboard, neither the tone number
    // nor the level. Reads are allowed and needed.
    QVERIFY(traffic.filter(QRegularExpression(QStringLiteral("^S"))).isEmpty());
    QVERIFY(traffic.contains(QStringLiteral("R230[1]")));
    QCOMPARE(f.communicationErrors(), 0);
}

void TestZonePage::failedReturnLevelReadKeepsTheDial()
{
    StageFixture f;
    // 70 is neither 0 nor the 64 a zone starts with, so a level reset by the failed read would be
    // noticed.
    f.control(1, QStringLiteral("mixerResoRetLev"))->setValueFromString(QStringLiteral("70"));
    PsDataContainer *mixer = f.host->createSet(PS::Patch);
    mixer->unlock();
    --mixer->m_sendCounter;
    mixer->setData(QStringLiteral("375"), Id::PATCH_PART_TONE_NUM, {1}, 0, false);
    ++mixer->m_sendCounter;
    // The answers are switched off last, as the edit above still needs a keyboard that responds.
    // The fixture is told beforehand, so that the missing answers count as expected.
    f.host->expectSilence();
    f.host->emulator().setAnswers(0, false);

    f.page->executePsDataSettingByLink(mixer, mixer->getKey(Id::PATCH_PART_TONE_NUM, {1}, 0));

    // The failed read is no level of 0: the dial and the set keep 70.
    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("70"));
    QCOMPARE(f.control(1, QStringLiteral("mixerResoRetLev"))->getWidgetValueAsString(), QStringLiteral("70"));
    // The tone change gives up after a single failed exchange instead of failing once for each
    // value it wants.
    QCOMPARE(f.communicationErrors(), 1);
    // The change signals are on again: an edit reaches the other tabs.
    QSignalSpy changed(f.set(), qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed));
    // The failing path must put back whatever held the signals during the take-over. If it did
    // not, this edit would be stored without being announced and the count would stay at 0.
    f.control(1, QStringLiteral("mixerPan"))->setValueFromString(QStringLiteral("10"));
    QCOMPARE(changed.count(), 1);
}

void TestZonePage::renamedToneKeepsItsAmpersand()
{
    StageFixture f;
    const QString before = f.unit(2)->toneButtonText();
    const QString otherZoneBefore = f.unit(1)->toneButtonText();
    // The old name must be free of "&", or the doubled one found below could have been there
    // before.
    QVERIFY(!before.contains(QLatin1Char('&')));

    // The name arrives padded with blanks to its full 12 characters. The blanks have to go before
    // it is shown, while the label in the first line stays as it was.
    f.offerToneName(f.page, 2, QStringLiteral("R&B Piano   "), 3);

    // Shown as "R&B Piano": the "&" doubled, so no letter turns into a mnemonic.
    QCOMPARE(f.unit(2)->toneButtonText(), before.section(QLatin1Char('\n'), 0, 0) + QStringLiteral("\nR&&B Piano"));
    // Only the renamed zone's tone set names the tone of zone 2.
    QCOMPARE(f.unit(1)->toneButtonText(), otherZoneBefore);
}

void TestZonePage::failedFirstResonanceReadIsTheOnlyRead()
{
    StageFixture f;
    f.host->expectSilence();
    f.host->emulator().setAnswers(0, false);
    const int start = f.logSize();
    // A tone has more than one resonance switch to ask for. When the first read fails the answer
    // is no, and the others are not tried: that is one entry in the log and one error.
    QVERIFY(!f.unit(3)->isResonanceReturnEditable());
    QCOMPARE(f.trafficFrom(start), QStringList{"RT89@3"});
    QCOMPARE(f.communicationErrors(), 1);
}

void TestZonePage::copyAndPasteMovePartKeysOnly()
{
    StageFixture f;
    f.control(0, QStringLiteral("mixerPan"))->setValueFromString(QStringLiteral("11"));
    f.control(0, QStringLiteral("mixerVol"))->setValueFromString(QStringLiteral("55"));
    // The two zones get different velocity limits, 30 and 20, so a copied zone value could be told
    // from a kept one.
    f.control(0, QStringLiteral("mixerVeloRangeLow"))->setValueFromString(QStringLiteral("30"));
    f.control(3, QStringLiteral("mixerVeloRangeLow"))->setValueFromString(QStringLiteral("20"));
    f.unit(0)->copyCurrentPart();
    // The record is emptied between copy and paste, so the writes checked at the end are those of
    // the paste.
    f.host->clear();

    f.unit(3)->pasteCurrentPart();

    QCOMPARE(f.set()->getData(key(3, "PATCH_PART_PAN")), QStringLiteral("11"));
    QCOMPARE(f.set()->getData(key(3, "PATCH_PART_VOLUME")), QStringLiteral("55"));
    QCOMPARE(f.control(3, QStringLiteral("mixerPan"))->getWidgetValueAsString(), QStringLiteral("11"));
    // The zone block stays the zone's own.
    QCOMPARE(f.set()->getData(key(3, "PATCH_ETC_ZONE_VELRANGE_LOW")), QStringLiteral("20"));
    // Every part key the set holds for zone 0, and nothing else.
    QVERIFY(f.host->writes().size() >= 2);
    // A key begins with its block, so the prefix checks both the target zone 3 and that the
    // parameter is one of the part's.
    for (const EditorTestHost::Write &w : f.host->writes())
        QVERIFY2(w.key.startsWith(QLatin1String("3|PATCH_PART_")), qPrintable(w.key));
}

// ---------------------------------------------------------------- synchronizer

void TestZonePage::toneKindVeto_data()
{
    QTest::addColumn<QList<int>>("holds"); // the zones' tones first; none: 0 each
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("tone"); // -1: the Default of the zone's tone
    QTest::addColumn<QList<int>>("reached");
    QTest::addColumn<bool>("relative"); // each reached zone moves by the source's step

    // The numbers follow the tone list: preset drums from 300, preset layer tones from 320, user
    // melody from 370, user drums from 550 and user layer tones from 570. A drum set suits zone 0
    // alone, so sent from there it reaches nobody.
    QTest::newRow("drum from zone 0") << QList<int>{} << 0 << 300 << QList<int>{} << false;
    QTest::newRow("layer tone from zone 0") << QList<int>{} << 0 << 320 << QList<int>{1} << false;
    QTest::newRow("melody from zone 0") << QList<int>{} << 0 << 5 << QList<int>{1, 2, 3} << false;
    // The source may itself be a zone that is not offered drums. The veto concerns the zones the
    // change would go to.
    QTest::newRow("drum from zone 2: zone 0 only") << QList<int>{} << 2 << 550 << QList<int>{0} << false;
    QTest::newRow("layer tone from zone 2") << QList<int>{} << 2 << 570 << QList<int>{0, 1} << false;
    QTest::newRow("user melody from zone 3") << QList<int>{} << 3 << 400 << QList<int>{0, 1, 2} << false;
    // The veto judges by the tone the source shows after the act: the
    // drum zone's Default is a melody tone, which every zone takes.
    QTest::newRow("Default of a drum zone's tone")
        << QList<int>{5, 12, 300, 77} << 2 << -1 << QList<int>{0, 1, 3} << false;
    // A step moves each zone within its own tone's kind: the veto judges
    // the tone the zone would take, not the source's.
    QTest::newRow("step onto a drum set, each zone to its own next tone")
        << QList<int>{301, 321, 7, 8} << 0 << 302 << QList<int>{1, 2, 3} << true;
    // The step is 6 - 5 = 1. Zone 1 goes from 10 to 11, a melody tone. Zone 2 would go from 300 to
    // 301, a drum set, and zone 3 from 320 to 321, a layer tone. Neither can play these, so both
    // stay.
    QTest::newRow("step from a melody tone, no zone's drum set or layer tone moved where it cannot play")
        << QList<int>{5, 10, 300, 320} << 0 << 6 << QList<int>{1} << true;
}

void TestZonePage::toneKindVeto()
{
    QFETCH(QList<int>, holds);
    QFETCH(int, from);
    QFETCH(int, tone);
    QFETCH(QList<int>, reached);
    QFETCH(bool, relative);

    StageFixture f;
    // The tones are set while no zone is synchronized yet, so they do not spread. An empty list
    // leaves the four zones at the 0 they start with.
    for (int zone = 0; zone < holds.size(); ++zone)
        f.control(zone, QStringLiteral("toneNum"))->setValueFromString(QString::number(holds.at(zone)));
    kov::ted::gui::PartsSynchronizer *sync = f.page->zonePage()->synchronizer();
    // The page must use the synchronizer that knows the zones' kinds of tone, as the vetoes would
    // be missing from the plain one.
    QVERIFY(qobject_cast<kov::ted::gui::PatchZoneSynchronizer *>(sync));
    for (int zone = 0; zone < 4; ++zone)
        sync->setActive(QString::number(zone), true);
    if (relative)
        sync->setModeValue(kov::ted::gui::PartsSynchronizer::Relative);

    kov::ted::gui::EditorPartsMixin *source = f.control(from, QStringLiteral("toneNum"));
    if (tone < 0)
        f.unit(from)->partsToDefault(source);
    else
        source->setValueFromString(QString::number(tone));

    // The Default of the tone number is 0, so the -1 that asks for it becomes the expected tone.
    const int taken = qMax(tone, 0);
    QCOMPARE(f.set()->getData(key(from, "PATCH_PART_TONE_NUM")), QString::number(taken));
    for (int zone = 0; zone < 4; ++zone) {
        if (zone == from)
            continue;
        const int held = holds.value(zone, 0);
        // In relative mode each zone moves by the source's step. In the drum row that is 302 - 301
        // = 1, so zone 1 goes from 321 to 322. Otherwise each reached zone takes the source's tone
        // itself.
        const int moved = relative ? held + taken - holds.value(from, 0) : taken;
        const QString expected = QString::number(reached.contains(zone) ? moved : held);
        QCOMPARE(f.set()->getData(key(zone, "PATCH_PART_TONE_NUM")), expected);
    }
}

void TestZonePage::relativeStepFromPastTheList_data()
{
    QTest::addColumn<int>("tone"); // -1: the Default of the zone's tone
    QTest::newRow("Default") << -1;
}

// A zone's tone past the list (as a file may hold it) taken to a tone of
// the list with the zones synchronized in relative mode: no step starts
// from past the list, so the other zones keep their tones; the button
// names the tone taken, and the keyboard is read as often as without the
// synchronizer: nothing shows the tone the zone held before.
void TestZonePage::relativeStepFromPastTheList()
{
    QFETCH(int, tone);
    QList<int> reads;
    QStringList labels;
    // The same steps run twice on a fresh fixture, first without and then with synchronized zones.
    // The first pass supplies the button text and the number of reads that the second one must
    // match.
    for (const bool synchronized : {false, true}) {
        StageFixture f;
        // 1500 lies beyond the list's last number, 895, so it is written into the set directly and
        // not through the control.
        f.set()->setData(QStringLiteral("1500"), Id::PATCH_PART_TONE_NUM, {3}, 0, false);
        f.set()->setData(QStringLiteral("12"), Id::PATCH_PART_TONE_NUM, {2}, 0, false);
        f.page->reload();
        // This makes sure that the button really starts from the number past the list, since such
        // a number is its own label.
        QCOMPARE(f.unit(3)->toneButtonText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("1500"));
        kov::ted::gui::PartsSynchronizer *sync = f.page->zonePage()->synchronizer();
        for (int zone = 0; zone < 4 && synchronized; ++zone)
            sync->setActive(QString::number(zone), true);
        // The mode is set in both passes, so the active zones are the only difference between
        // them.
        sync->setModeValue(kov::ted::gui::PartsSynchronizer::Relative);
        f.host->clear();

        EditorPartsMixin *source = f.control(3, QStringLiteral("toneNum"));
        if (tone < 0)
            f.unit(3)->partsToDefault(source);
        else
            source->setValueFromString(QString::number(tone));

        // Zone 2 must hold 12 in both passes. A step counted from 1500 would be -1500 and would
        // drag it away.
        QCOMPARE(f.set()->getData(key(2, "PATCH_PART_TONE_NUM")), QStringLiteral("12"));
        reads.append(int(f.host->reads().size()));
        labels.append(f.unit(3)->toneButtonText());
    }
    QCOMPARE(labels.at(1), labels.at(0));
    QVERIFY(labels.at(1).section(QLatin1Char('\n'), 0, 0) != QStringLiteral("1500"));
    // More reads in the second pass would mean that the button was refreshed once more than
    // needed, for instance to name the old tone in between.
    QCOMPARE(reads.at(1), reads.at(0));
}

void TestZonePage::returnLevelNotRepeatedOntoDisabledZones()
{
    StageFixture f;
    // Zones 0 and 2 have a tone with resonance: zone 0 the user tone 1 it
    // takes, zone 2 the tone it plays.
    f.host->emulator().storeSet(PS::Tone, PS::User, 1, kov::test::EmulatorSetLayout::of(PS::Tone)->defaultImage());
    // The switch is set in the stored user tone before zone 0 selects it, because the unit learns
    // from the tone it takes whether the dial is to appear.
    f.host->setKeyboardValue(PS::Tone, PS::User, 1, int(PS::Id::Tone::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE), {}, 0, 1);
    f.host->setKeyboardValue(PS::Tone, PS::Work, 2, int(PS::Id::Tone::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE), {}, 0, 1);
    // 371 is user melody row 1, as 371 - 370 = 1, the tone prepared above.
    f.control(0, QStringLiteral("toneNum"))->setValueFromString(QStringLiteral("371"));
    QVERIFY(f.unit(0)->isResonanceReturnVisible());
    QVERIFY(!f.unit(1)->isResonanceReturnVisible());
    QVERIFY(f.unit(2)->isResonanceReturnVisible());
    kov::ted::gui::PartsSynchronizer *sync = f.page->zonePage()->synchronizer();
    // The zones are synchronized only after the tone is chosen. Earlier, the tone 371 would have
    // spread to the other zones and given them the dial as well.
    for (int zone = 0; zone < 4; ++zone)
        sync->setActive(QString::number(zone), true);

    f.control(0, QStringLiteral("mixerResoRetLev"))->setValueFromString(QStringLiteral("100"));

    QCOMPARE(f.set()->getData(key(2, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("100"));
    // Zones 1 and 3 are synchronized like zone 2, but their dials are not in use, so they keep the
    // 64 they started with.
    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("64"));
    QCOMPARE(f.set()->getData(key(3, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("64"));
    // Any other part parameter goes to every synced zone.
    f.control(0, QStringLiteral("mixerPan"))->setValueFromString(QStringLiteral("30"));
    for (int zone = 1; zone < 4; ++zone)
        QCOMPARE(f.set()->getData(key(zone, "PATCH_PART_PAN")), QStringLiteral("30"));
}

// ---------------------------------------------------------------- keyboard drawing

void TestZonePage::draggedRangeReachesTheZone()
{
    StageFixture f;
    kov::ted::gui::PatchZoneUnitKeyWidget *keys = f.page->zonePage()->keyWidget();
    QVERIFY(keys);
    QCOMPARE(keys->keyType(), kov::ted::gui::KeyboadWidget::Midi128);
    // The columns of the keys depend on the widget's size, so the page gets a fixed size and must
    // be on the screen before any position is asked for.
    f.page->resize(1200, 900);
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page, kov::test::kEventWaitMs));
    const int row = keys->zoneRow(2);
    // Zone 3's low end from key 0 to key 60, dropped past its high end of 48.
    f.control(2, QStringLiteral("mixerKeyRangeHi"))->setValueFromString(QStringLiteral("C  3"));
    // The drawing has to know the new high end before the mouse goes down. repaint() draws at
    // once, where update() would wait for the event loop.
    keys->requestReload();
    keys->repaint();
    f.host->clear();

    // The press lands on the low end of the zone's bar, at key 0, so the drag takes hold of that
    // end and not of the high one.
    QTest::mousePress(keys, Qt::LeftButton, {}, QPoint(keys->endColumn(0), row));
    QTest::mouseMove(keys, QPoint(keys->endColumn(30), row));
    QCOMPARE(f.host->writes().size(), 0); // moving writes nothing
    // Releasing is what writes the range. The drop at key 60 lies beyond the high end, so the low
    // end stops at 48, which is C 3, and the high end is not pushed along.
    QTest::mouseRelease(keys, Qt::LeftButton, {}, QPoint(keys->endColumn(60), row));

    QCOMPARE(f.set()->getData(key(2, "PATCH_ETC_ZONE_KEYRANGE_LOW")), QStringLiteral("C  3"));
    QCOMPARE(f.set()->getData(key(2, "PATCH_ETC_ZONE_KEYRANGE_HI")), QStringLiteral("C  3"));
    // The drawing must show the limited range too, not the place where the mouse was let go.
    QCOMPARE(keys->lowKey(2), 48);
    QCOMPARE(keys->highKey(2), 48);
}

void TestZonePage::zoneSwitchGreysTheBar()
{
    StageFixture f;
    // Starting from false shows that the page fills in all four entries; one it skipped would fail
    // the check.
    bool enable[4] = {false, false, false, false};
    f.page->zonePage()->getZoneEnable(enable);
    QVERIFY(enable[0] && enable[1] && enable[2] && enable[3]);
    f.control(1, QStringLiteral("zoneEnable"))->setValueFromString(QStringLiteral("0"));
    f.page->zonePage()->getZoneEnable(enable);
    QVERIFY(enable[0] && !enable[1] && enable[2] && enable[3]);
    int low[4] = {};
    int high[4] = {};
    // The range comes back as key numbers and not as the note names the controls show: C 4 is 60,
    // and the untouched high end is 127.
    f.control(3, QStringLiteral("mixerKeyRangeLow"))->setValueFromString(QStringLiteral("C  4"));
    f.page->zonePage()->getZoneKeyRange(low, high);
    QCOMPARE(low[3], 60);
    QCOMPARE(high[3], 127);
}

// ---------------------------------------------------------------- reload

// A reload shows the ranges the set holds, whatever the unit showed before:
// the ordering of low and high answers the user's edits, not the values a
// reload puts into the controls one after the other.
void TestZonePage::reloadShowsRangeAboveTheShownOne_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("lowId");
    QTest::addColumn<int>("hiId");
    QTest::addColumn<int>("shownLow");
    QTest::addColumn<int>("shownHi");
    QTest::addColumn<int>("loadedLow");
    QTest::addColumn<int>("loadedHi");
    // The two ways of loading differ in how the values enter the set: one by one from the
    // keyboard, or together with all the others.
    QTest::addColumn<bool>("fromKeyboard"); // else a whole image

    const int keyLow = int(Id::PATCH_ETC_ZONE_KEYRANGE_LOW);
    const int keyHi = int(Id::PATCH_ETC_ZONE_KEYRANGE_HI);
    const int veloLow = int(Id::PATCH_ETC_ZONE_VELRANGE_LOW);
    const int veloHi = int(Id::PATCH_ETC_ZONE_VELRANGE_HI);
    // The row's name counts zones from 1, the column from 0. B 2 is 12 * 3 + 11 = 47, below the
    // new low end of 60. Were the low end put in as a user's edit while 47 is still shown, it
    // would be held at 47.
    QTest::newRow("zone 2 at B 2, C 4 to G 9 read from the keyboard")
        << 1 << keyLow << keyHi << 0 << 47 << 60 << 127 << true;
    // The same trap with an image: the new low of 70 lies above the shown high of 10.
    QTest::newRow("keys 0 to 10 shown, image with 70 to 80") << 0 << keyLow << keyHi << 0 << 10 << 70 << 80 << false;
    QTest::newRow("velocities 0 to 20 shown, image with 50 to 60")
        << 3 << veloLow << veloHi << 0 << 20 << 50 << 60 << false;
}

void TestZonePage::reloadShowsRangeAboveTheShownOne()
{
    QFETCH(int, zone);
    QFETCH(int, lowId);
    QFETCH(int, hiId);
    QFETCH(int, shownLow);
    QFETCH(int, shownHi);
    QFETCH(int, loadedLow);
    QFETCH(int, loadedHi);
    QFETCH(bool, fromKeyboard);

    StageFixture f;
    // The page is on the screen so that the key drawing can be repainted and asked for its range
    // at the end.
    f.page->resize(1200, 900);
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page, kov::test::kEventWaitMs));
    PsDataContainer *set = f.set();
    const QVector<unsigned short> block{static_cast<unsigned short>(zone)};
    const QList<int> ids{lowId, hiId};
    // The controls are found by parameter and block instead of by name, which lets one test serve
    // the key and the velocity ranges.
    QList<EditorPartsMixin *> controls;
    for (EditorPartsMixin *c : f.unit(zone)->partsList()) {
        if (c->getPsBlock() == block && ids.contains(int(c->psId())))
            controls.append(c);
    }
    // Exactly one control for each of the two ends: fewer would make the comparisons below empty.
    QCOMPARE(controls.size(), 2);
    // A comparison that fails in here returns from the lambda only. That is why each call is
    // followed by a look at currentTestFailed(), which ends the test itself.
    const auto showsSet = [&] {
        for (EditorPartsMixin *c : qAsConst(controls))
            QCOMPARE(c->getWidgetValueAsString(), set->getData(c->makePsDataKey(set)));
    };

    // The first range is put into the set and loaded like the second one, so the controls really
    // show it before the new range arrives.
    set->setData(unsigned(shownLow), unsigned(lowId), block, 0, false);
    set->setData(unsigned(shownHi), unsigned(hiId), block, 0, false);
    f.page->setPsData(set);
    showsSet();
    if (QTest::currentTestFailed())
        return;

    if (fromKeyboard) {
        for (int id : ids) {
            // The value is placed on the keyboard first and then fetched from there into the set,
            // so the set gets it the way a real read delivers it.
            setPatchOnKeyboard(*f.host, unsigned(id), block, quint32(id == lowId ? loadedLow : loadedHi));
            QVERIFY(set->setDataFromKeyboard(unsigned(id), PS::Work, 0, block, 0));
        }
    } else {
        // The image is the set's own dump with two entries replaced, so everything else stays the
        // same. It holds texts, hence the conversion: key 70 goes in as the name of its note.
        QMap<QString, QString> image = set->dumpedData();
        image.insert(set->getKey(unsigned(lowId), block, 0), set->psValueToString(PS::Patch, unsigned(lowId),
                                                                                   unsigned(loadedLow), block, 0));
        image.insert(set->getKey(unsigned(hiId), block, 0), set->psValueToString(PS::Patch, unsigned(hiId),
                                                                                 unsigned(loadedHi), block, 0));
        set->setDumpedData(image);
    }
    // The page is handed the same set object as before. It has to show the new content even though
    // the pointer has not changed.
    f.page->setPsData(set);

    // The set is checked before the controls. If loading applied the ordering of low and high, a
    // control could write its limited value back, and then control and set would agree on a wrong
    // range.
    QCOMPARE(set->getDataAsPsValue(unsigned(lowId), block, 0), unsigned(loadedLow));
    QCOMPARE(set->getDataAsPsValue(unsigned(hiId), block, 0), unsigned(loadedHi));
    showsSet();
    if (QTest::currentTestFailed())
        return;
    // The velocity row ends here, as the drawing shows key ranges only.
    if (lowId == int(Id::PATCH_ETC_ZONE_KEYRANGE_LOW)) {
        kov::ted::gui::PatchZoneUnitKeyWidget *keys = f.page->zonePage()->keyWidget();
        keys->repaint();
        QCOMPARE(keys->lowKey(zone), loadedLow);
        QCOMPARE(keys->highKey(zone), loadedHi);
    }
}

// The class is declared in this source file and uses Q_OBJECT, so the moc output is included
// below, where the class is already known.
KOV_FAMILY_TEST(TestZonePage)
#include "tst_zonepage.moc"
