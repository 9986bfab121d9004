// The system-setting page: every control bound to its Spec parameter, the
// two filter masks edited one switch per bit, the pedal filters that carry a
// mask bit along, Local Control off silencing the parts (one read time-out
// at most on a keyboard that does not answer), Transpose resending the
// temperament, the model-dependent groups and the item lists.
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "tests/pages/system/SystemPageFixture.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/UndoChecks.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/ReloadChecks.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

using namespace kov::ted::gui;
using namespace kov::dman::sysex::PS;
using kov::dman::data::KeyboardInfo;
using kov::test::SystemPageFixture;

namespace {

// What a control shows: a dial its display text, a switch "on" or "off", a
// list its current item; a group box the switches in it that are on, in
// form order.
QString shown(QWidget *w)
{
    // The casts are tried in turn and the first match decides. The tuning dial has to pass this
    // one too, because the rows below expect a text such as "415.5" from it. The text is made from
    // the value the dial stands at now, so it tells what is on screen and not what the set stores.
    if (auto *dial = qobject_cast<EditorPartsDial2 *>(w))
        return dial->getDisplayString(dial->value());
    if (auto *button = qobject_cast<EditorPartsIlluminatedSwitchButton *>(w))
        return button->isOn() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    // The radio group is asked before the plain group box, so a widget that is both gives the text
    // of its chosen button and not a list of switches.
    if (auto *radio = qobject_cast<EditorPartsRadioGroup *>(w))
        return radio->currentIndexText();
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        // The names of the lit switches are joined with commas: with mask 9 the Rx group gives
        // "rxFilterControlChange,rxFilterPitchBend". A group with every switch off gives an empty
        // string, which stays distinct from the "?" of an unknown widget.
        QStringList lit;
        for (auto *button : group->findChildren<EditorPartsIlluminatedSwitchButton *>())
            if (button->isOn())
                lit << button->objectName();
        return lit.join(QLatin1Char(','));
    }
    // A null widget ends here as well, since qobject_cast gives null for null. A misspelt control
    // name therefore fails the comparison with "?" instead of crashing the test.
    return QStringLiteral("?");
}

// An edit as the user makes it: a switch is set, a dial turned, an item chosen.
void edit(EditorPartsMixin *control, const QVariant &value)
{
    // The control must not be null: both casts would fail and the last branch would call through
    // the null pointer. Switches take a bool and dials the raw number (65 for a transpose shown as
    // "1"), while lists and radio groups reach the last branch with the item's text, such as
    // "Stage Inc".
    if (auto *button = dynamic_cast<EditorPartsIlluminatedSwitchButton *>(control))
        button->setOnOff(value.toBool());
    else if (auto *dial = dynamic_cast<EditorPartsDial *>(control))
        dial->setValue(value.toInt());
    else
        control->setValueWithForceSignal(value);
}

// The model entry current while a test builds its page.
class ModelEntry
{
public:
    // The entry is a static that the whole test program shares, so the old one is remembered
    // before it is replaced. The object must be declared before the page's fixture: the entry is
    // then in place when the page is built and stays until the page is gone.
    explicit ModelEntry(KeyboardInfo *entry) : m_before(KeyboardInfo::sm_nowKeyboard) { KeyboardInfo::sm_nowKeyboard = entry; }
    // Puts back the entry found at construction, whatever the test has assigned to the static in
    // between, and also when a failed check leaves the test early.
    ~ModelEntry() { KeyboardInfo::sm_nowKeyboard = m_before; }

private:
    // Borrowed, like the entry that replaces it: neither is deleted here.
    KeyboardInfo *m_before;
};

// The four messages expected for one part when Local Control goes off: all sound off, a read of
// the portamento switch, reset all controllers, and the value that was read written back. Part 3
// with value 1 gives "CC120@3", "read ...ONOFF@3", "CC121@3" and "...ONOFF@3=1".
QStringList portamentoRestore(int part, int value)
{
    // trafficText() leaves "@0" out for parameters but always writes the channel of a control
    // change. Part 0 therefore needs an empty suffix here and still reads "CC120@0" below.
    const QString at = part ? QStringLiteral("@%1").arg(part) : QString();
    return {QStringLiteral("CC120@%1").arg(part), QStringLiteral("read TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF") + at,
            QStringLiteral("CC121@%1").arg(part),
            QStringLiteral("TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF%1=%2").arg(at).arg(value)};
}

} // namespace

class TestSpecEditorWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formBindings_data();
    void formBindings();
    void titlesItemsAndTuneRing();
    void shown_data();
    void shown();
    void edits_data();
    void edits();
    void editsUndoExactly_data();
    void editsUndoExactly();
    void maskDefaultShowsEverySwitch_data();
    void maskDefaultShowsEverySwitch();
    void localControlOffSilencesEveryPart();
    void silentKeyboardCostsOneRead();
    void lockedSetWritesNothing();
    void modelEntries_data();
    void modelEntries();
    void itemLists_data();
    void itemLists();
    void reloadShowsTheSet_data();
    void reloadShowsTheSet();
};

void TestSpecEditorWidget::formBindings_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QSize>("size"); // empty: not fixed by the form

    // The names are compared with metaObject()->className(), which gives the exact class with its
    // namespaces. A control replaced by a subclass with its own Q_OBJECT, or by its base class,
    // fails its row.
    const QString dial = QStringLiteral("kov::ted::gui::EditorPartsDial2");
    const QString tune = QStringLiteral("kov::ted::gui::MasterTuneDial");
    const QString button = QStringLiteral("kov::ted::gui::EditorPartsIlluminatedSwitchButton");
    const QString combo = QStringLiteral("kov::ted::gui::LookupComboBox");
    const QString radio = QStringLiteral("kov::ted::gui::EditorPartsRadioGroup");
    const QSize dialSize(35, 35);
    const QSize switchSize(40, 15);
    // One row per control, keyed by its object name. Several controls may share a parameter: nine
    // switches edit SPEC_PATCH_FILTER and four edit SPEC_ADDITIONAL_MIDI_RX_FLAG, one bit each, so
    // the parameter alone does not identify a control.
    const struct {
        const char *control;
        QString className;
        const char *parameter;
        QSize size;
    } rows[] = {
        {"transpose", dial, "SPEC_TRANSPOSE", dialSize},
        {"octaveShift", dial, "SPEC_OCTAVE_SHIFT", dialSize},
        {"localControl", button, "SPEC_LOCAL_CONTROL", switchSize},
        {"highResoOut", button, "SPEC_TOUCH_HIGH_RESO_VELOCITY_ENABLE", switchSize},
        {"deviceId", combo, "SPEC_DEVICE_ID", {}},
        {"basicChannel", combo, "SPEC_BASIC_CH", {}},
        {"syncMode", combo, "SPEC_SYNC_MODE", {}},
        {"stageSettingChange", combo, "SPEC_PATCH_PC_ENABLE", {}},
        {"rxFilterControlChange", button, "SPEC_ADDITIONAL_MIDI_RX_FLAG", switchSize},
        {"rxFilterProgramChange", button, "SPEC_ADDITIONAL_MIDI_RX_FLAG", switchSize},
        {"rxFilterChannelPressure", button, "SPEC_ADDITIONAL_MIDI_RX_FLAG", switchSize},
        {"rxFilterPitchBend", button, "SPEC_ADDITIONAL_MIDI_RX_FLAG", switchSize},
        {"masterFine", tune, "SPEC_SETTING_TUNE", QSize(50, 50)},
        {"externalVolume", dial, "SPEC_EXTERNAL_VOLUME", dialSize},
        {"audioVolume", dial, "SPEC_ADDITIONAL_AUDIO_VOLUME", dialSize},
        {"temperamentType", combo, "SPEC_TEMPER_TEMPER_TYPE", {}},
        {"temperamentRoot", combo, "SPEC_TEMPER_BASE_NOTE", {}},
        {"guideBeat", button, "SPEC_PHRASE_GUIDE", switchSize},
        {"precount", radio, "SPEC_PHRASE_PRECOUNT", {}},
        {"highResoRec", button, "SPEC_PHRASE_HIGH_RESO_REC", switchSize},
        {"lcdContrast", dial, "SPEC_LCD_CONTRAST", dialSize},
        {"autoResume", button, "SPEC_AUTO_RESUME", switchSize},
        {"autoPowerOff", button, "SPEC_APO_MODE", switchSize},
        {"touch", radio, "SPEC_TOUCH_CURVE", {}},
        {"touchOffVelocity", dial, "SPEC_TOUCH_OFF_VELOCITY", dialSize},
        {"ssfilterTempo", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterArpeggio", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterPhrase", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterHammerResponse", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterChorus", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterDelay", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterReverb", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterCompressor", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterEqualizer", button, "SPEC_PATCH_FILTER", switchSize},
        {"ssfilterPedal1", radio, "SPEC_PEDAL1_FILTER", {}},
        {"ssfilterPedal2", radio, "SPEC_PEDAL2_FILTER", {}},
    };
    for (const auto &row : rows)
        QTest::newRow(row.control) << QString::fromLatin1(row.control) << row.className
                                   << QString::fromLatin1(row.parameter) << row.size;
}

void TestSpecEditorWidget::formBindings()
{
    QFETCH(QString, control);
    QFETCH(QString, className);
    QFETCH(QString, parameter);
    QFETCH(QSize, size);

    SystemPageFixture f;
    QWidget *w = f.page->findChild<QWidget *>(control);
    QVERIFY(w);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    EditorPartsMixin *bound = f.control(control);
    // QVERIFY returns from the test on failure, so a control that is not an editor part stops here
    // and is not dereferenced below.
    QVERIFY(bound && bound->isBound());
    // The cast to the base class is there for QCOMPARE, which wants both sides to have the same
    // type.
    QCOMPARE(bound->ownerEditor, static_cast<EditorWidgetBase *>(f.page));
    // The key is the parameter's name between bars followed by 0, for example "|SPEC_TRANSPOSE|0".
    // The same form is used to read the set directly in lockedSetWritesNothing().
    QCOMPARE(bound->makePsDataKey(f.page->psData()), QStringLiteral("|%1|0").arg(parameter));
    // A default QSize has negative sides and counts as empty, so the rows with {} skip the check.
    // Equal minimum and maximum sizes are what makes a widget's size fixed.
    if (!size.isEmpty()) {
        QCOMPARE(w->minimumSize(), size);
        QCOMPARE(w->maximumSize(), size);
    }
}

void TestSpecEditorWidget::titlesItemsAndTuneRing()
{
    SystemPageFixture f;
    // The button texts in the order of buttons(). The order matters, as it is compared with the
    // list of items from "Off" upwards.
    const auto texts = [&](const char *name) {
        QStringList list;
        for (QRadioButton *b : f.control<EditorPartsRadioGroup>(QLatin1String(name))->buttons())
            list << b->text();
        return list;
    };
    QCOMPARE(f.control<EditorPartsRadioGroup>("precount")->title(), QStringLiteral("Precount"));
    QCOMPARE(f.control<EditorPartsRadioGroup>("touch")->title(), QStringLiteral("Touch"));
    QCOMPARE(f.control<EditorPartsRadioGroup>("ssfilterPedal1")->title(), QStringLiteral("Pedal 1"));
    QCOMPARE(f.control<EditorPartsRadioGroup>("ssfilterPedal2")->title(), QStringLiteral("Pedal 2"));
    QCOMPARE(texts("precount"), (QStringList{"Off", "1 Measure", "2 Measure"}));
    QCOMPARE(texts("touch"), (QStringList{"Off", "Light", "Normal", "Heavy"}));
    QCOMPARE(texts("ssfilterPedal2"), (QStringList{"Off", "On", "Stage Inc", "Stage Dec"}));
    // Sixteen numbered devices and "All" make 17. The temperament types run from 0 to 16, which is
    // 17 as well, and the roots are the twelve notes of an octave.
    QCOMPARE(f.control<QComboBox>("deviceId")->count(), 17);
    QCOMPARE(f.control<QComboBox>("temperamentType")->count(), 17);
    QCOMPARE(f.control<QComboBox>("temperamentRoot")->count(), 12);
    // Switches carry no text; the only dial with an extended ring is the tuning.
    QCOMPARE(f.control<EditorPartsIlluminatedSwitchButton>("ssfilterTempo")->text(), QString());
    QCOMPARE(f.control<MasterTuneDial>("masterFine")->arcExtension(), 4);
    QCOMPARE(f.control<EditorPartsDial2>("externalVolume")->arcExtension(), 0);
    // The two hidden pedal switches are the page's only switches outside the form.
    const QList<EditorPartsIlluminatedSwitchButton *> all = f.page->findChildren<EditorPartsIlluminatedSwitchButton *>();
    // isHidden() is true for a switch hidden on its own account and false for one whose parent is
    // merely not on screen, where isVisible() would be false for both. The parent test keeps to
    // direct children of the page, and each match adds 1 to the count.
    int hidden = 0;
    for (auto *b : all)
        hidden += b->isHidden() && b->parentWidget() == f.page;
    QCOMPARE(hidden, 2);
}

void TestSpecEditorWidget::shown_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");

    // An empty list stores nothing, so the row shows the parameter's default. Here that is 32,
    // which is bit 5, the Compressor.
    QTest::newRow("filter default 32") << QStringList{} << "stageSettingFilterGroup" << "ssfilterCompressor";
    // 544 is 512 + 32, bits 9 and 5: Phrase and Compressor. The Compressor comes second in the
    // text although its bit is the lower one, because the text follows the form and not the mask.
    QTest::newRow("filter 544") << QStringList{"SPEC_PATCH_FILTER=544"} << "stageSettingFilterGroup"
                                << "ssfilterPhrase,ssfilterCompressor";
    QTest::newRow("filter bits 0-6, 9, 10") << QStringList{"SPEC_PATCH_FILTER=1663"} << "stageSettingFilterGroup"
                                            << "ssfilterTempo,ssfilterArpeggio,ssfilterPhrase,ssfilterHammerResponse,"
                                               "ssfilterChorus,ssfilterDelay,ssfilterReverb,ssfilterCompressor,"
                                               "ssfilterEqualizer";
    // 63872 is 128 + 256 for bits 7 and 8, plus 63488 for bits 11 to 15. Bits 7 and 8 belong to
    // the two pedals, whose switches are hidden and lie outside this group, so the group shows
    // nothing lit.
    QTest::newRow("filter bits 7, 8, 11-15 have no switch on screen")
        << QStringList{"SPEC_PATCH_FILTER=63872"} << "stageSettingFilterGroup" << "";
    QTest::newRow("rx filter 9") << QStringList{"SPEC_ADDITIONAL_MIDI_RX_FLAG=9"} << "midiRxFilterWidget"
                                 << "rxFilterControlChange,rxFilterPitchBend";
    // 244 is 240 + 4: bits 4 to 7, which have no switch, and bit 2, which is Channel Pressure.
    QTest::newRow("rx filter bits 4-7 have no switch") << QStringList{"SPEC_ADDITIONAL_MIDI_RX_FLAG=244"}
                                                       << "midiRxFilterWidget" << "rxFilterChannelPressure";
    // The stored number is not the place in the list: "All" is 127, while 0 to 15 are shown as 1
    // to 16.
    QTest::newRow("device id 127") << QStringList{"SPEC_DEVICE_ID=127"} << "deviceId" << "All";
    QTest::newRow("device id 0") << QStringList{"SPEC_DEVICE_ID=0"} << "deviceId" << "1";
    QTest::newRow("device id 15") << QStringList{"SPEC_DEVICE_ID=15"} << "deviceId" << "16";
    QTest::newRow("basic channel 15") << QStringList{"SPEC_BASIC_CH=15"} << "basicChannel" << "16";
    QTest::newRow("touch default") << QStringList{} << "touch" << "Normal";
    QTest::newRow("touch 3") << QStringList{"SPEC_TOUCH_CURVE=3"} << "touch" << "Heavy";
    QTest::newRow("precount 2") << QStringList{"SPEC_PHRASE_PRECOUNT=2"} << "precount" << "2 Measure";
    QTest::newRow("pedal 2 stage dec") << QStringList{"SPEC_PEDAL2_FILTER=3"} << "ssfilterPedal2" << "Stage Dec";
    QTest::newRow("tuning 267") << QStringList{"SPEC_SETTING_TUNE=267"} << "masterFine" << "415.5";
    QTest::newRow("tuning default") << QStringList{} << "masterFine" << "440.0";
    QTest::newRow("tuning 771") << QStringList{"SPEC_SETTING_TUNE=771"} << "masterFine" << "465.9";
    // Transpose and octave shift are stored around 64: 52 - 64 gives -12 here, and 67 - 64 gives 3
    // in the next row.
    QTest::newRow("transpose 52") << QStringList{"SPEC_TRANSPOSE=52"} << "transpose" << "-12";
    QTest::newRow("octave shift 67") << QStringList{"SPEC_OCTAVE_SHIFT=67"} << "octaveShift" << "3";
    QTest::newRow("temperament 16") << QStringList{"SPEC_TEMPER_TEMPER_TYPE=16"} << "temperamentType"
                                    << "16:Charukeshi";
    QTest::newRow("temperament root 10") << QStringList{"SPEC_TEMPER_BASE_NOTE=10"} << "temperamentRoot" << "Bb";
    QTest::newRow("sync mode 2") << QStringList{"SPEC_SYNC_MODE=2"} << "syncMode" << "Slave";
    QTest::newRow("stage setting change 1") << QStringList{"SPEC_PATCH_PC_ENABLE=1"} << "stageSettingChange"
                                            << "NRPN";
    QTest::newRow("local control off") << QStringList{"SPEC_LOCAL_CONTROL=0"} << "localControl" << "off";
    QTest::newRow("lcd contrast 17") << QStringList{"SPEC_LCD_CONTRAST=17"} << "lcdContrast" << "17";
}

void TestSpecEditorWidget::shown()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);

    SystemPageFixture f;
    f.store(stored);
    // The leading colons are needed: inside this method the plain name means the fetched column,
    // and in the class's other methods the test slot, not the helper function.
    QCOMPARE(::shown(f.page->findChild<QWidget *>(control)), shown);
    QVERIFY(f.host.writes().isEmpty());
    QCOMPARE(f.traffic(), QStringList());
}

void TestSpecEditorWidget::edits_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("traffic");
    QTest::addColumn<QString>("shown"); // what the control shows afterwards

    // Reverb is bit 2, so the default 32 becomes 36. A switch edit sends the whole mask, not a
    // single bit.
    QTest::newRow("Reverb on in 32") << QStringList{} << "ssfilterReverb" << QVariant(true)
                                     << QStringList{"SPEC_PATCH_FILTER=36"} << "on";
    QTest::newRow("then Compressor off") << QStringList{"SPEC_PATCH_FILTER=36"} << "ssfilterCompressor"
                                         << QVariant(false) << QStringList{"SPEC_PATCH_FILTER=4"} << "off";
    // 63520 is 63488 for bits 11 to 15 plus 32. Turning Tempo on adds bit 0 and the bits without a
    // switch drop out, which leaves 32 + 1 = 33.
    QTest::newRow("bits 11-15 are written as 0")
        << QStringList{"SPEC_PATCH_FILTER=63520"} << "ssfilterTempo" << QVariant(true)
        << QStringList{"SPEC_PATCH_FILTER=33"} << "on";
    // 160 is 128 + 32. Bit 7 lives through the edit of another switch, giving 161, even where the
    // pedal's own parameter says Off. It takes an edit of the pedal itself to bring the two into
    // line, as in the row "Pedal 1 Off corrects a stored bit 7".
    QTest::newRow("a stored bit 7 stays although Pedal 1 is Off")
        << QStringList{"SPEC_PATCH_FILTER=160", "SPEC_PEDAL1_FILTER=0"} << "ssfilterTempo" << QVariant(true)
        << QStringList{"SPEC_PATCH_FILTER=161"} << "on";
    QTest::newRow("Pitch Bend from 0") << QStringList{} << "rxFilterPitchBend" << QVariant(true)
                                       << QStringList{"SPEC_ADDITIONAL_MIDI_RX_FLAG=8"} << "on";
    QTest::newRow("rx bits 4-7 are written as 0")
        << QStringList{"SPEC_ADDITIONAL_MIDI_RX_FLAG=241"} << "rxFilterProgramChange" << QVariant(true)
        << QStringList{"SPEC_ADDITIONAL_MIDI_RX_FLAG=3"} << "on";
    // The pedal's own parameter goes out first and the mask after it. Any setting other than Off
    // sets the pedal's bit: 32 + 128 = 160 for Pedal 1, and 32 + 256 = 288 for Pedal 2 further
    // down. Off clears it again.
    QTest::newRow("Pedal 1 Stage Inc") << QStringList{} << "ssfilterPedal1" << QVariant("Stage Inc")
                                       << QStringList{"SPEC_PEDAL1_FILTER=2", "SPEC_PATCH_FILTER=160"} << "Stage Inc";
    QTest::newRow("Pedal 1 Off again") << QStringList{"SPEC_PEDAL1_FILTER=2", "SPEC_PATCH_FILTER=160"}
                                       << "ssfilterPedal1" << QVariant("Off")
                                       << QStringList{"SPEC_PEDAL1_FILTER=0", "SPEC_PATCH_FILTER=32"} << "Off";
    QTest::newRow("Pedal 1 On after Stage Dec: the mask again, unchanged")
        << QStringList{"SPEC_PEDAL1_FILTER=3", "SPEC_PATCH_FILTER=160"} << "ssfilterPedal1" << QVariant("On")
        << QStringList{"SPEC_PEDAL1_FILTER=1", "SPEC_PATCH_FILTER=160"} << "On";
    // Off is chosen while the pedal already stands at Off. The edit still has to send both
    // parameters, because that is how the mask goes from 160 back to 32.
    QTest::newRow("Pedal 1 Off corrects a stored bit 7")
        << QStringList{"SPEC_PEDAL1_FILTER=0", "SPEC_PATCH_FILTER=160"} << "ssfilterPedal1" << QVariant("Off")
        << QStringList{"SPEC_PEDAL1_FILTER=0", "SPEC_PATCH_FILTER=32"} << "Off";
    QTest::newRow("Pedal 2 Stage Dec sets bit 8") << QStringList{} << "ssfilterPedal2" << QVariant("Stage Dec")
                                                  << QStringList{"SPEC_PEDAL2_FILTER=3", "SPEC_PATCH_FILTER=288"}
                                                  << "Stage Dec";
    QTest::newRow("Transpose 64 to 65 resends the temperament")
        << QStringList{"SPEC_TEMPER_TEMPER_TYPE=5"} << "transpose" << QVariant(65)
        << QStringList{"SPEC_TRANSPOSE=65", "SPEC_TEMPER_TEMPER_TYPE=5"} << "1";
    QTest::newRow("Local Control on writes the value only") << QStringList{"SPEC_LOCAL_CONTROL=0"} << "localControl"
                                                            << QVariant(true) << QStringList{"SPEC_LOCAL_CONTROL=1"}
                                                            << "on";
    QTest::newRow("Device ID All") << QStringList{"SPEC_DEVICE_ID=0"} << "deviceId" << QVariant("All")
                                   << QStringList{"SPEC_DEVICE_ID=127"} << "All";
    QTest::newRow("Touch Light") << QStringList{} << "touch" << QVariant("Light")
                                 << QStringList{"SPEC_TOUCH_CURVE=1"} << "Light";
    QTest::newRow("tuning 465.9") << QStringList{} << "masterFine" << QVariant(771)
                                  << QStringList{"SPEC_SETTING_TUNE=771"} << "465.9";
    QTest::newRow("external volume") << QStringList{} << "externalVolume" << QVariant(90)
                                     << QStringList{"SPEC_EXTERNAL_VOLUME=90"} << "90";
    QTest::newRow("audio volume") << QStringList{} << "audioVolume" << QVariant(3)
                                  << QStringList{"SPEC_ADDITIONAL_AUDIO_VOLUME=3"} << "3";
    QTest::newRow("temperament root") << QStringList{} << "temperamentRoot" << QVariant("F#")
                                      << QStringList{"SPEC_TEMPER_BASE_NOTE=6"} << "F#";
    QTest::newRow("auto power off") << QStringList{} << "autoPowerOff" << QVariant(false)
                                    << QStringList{"SPEC_APO_MODE=0"} << "off";
}

void TestSpecEditorWidget::edits()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, control);
    QFETCH(QVariant, value);
    QFETCH(QStringList, traffic);
    QFETCH(QString, shown);

    SystemPageFixture f;
    // store() moves the traffic mark behind its reload, so the expected traffic starts with the
    // edit and does not repeat the stored values.
    f.store(stored);
    edit(f.control(control), value);
    QCOMPARE(f.traffic(), traffic);
    QCOMPARE(::shown(f.page->findChild<QWidget *>(control)), shown);
    // What went out is what the set holds.
    QStringList written;
    // A write holds the value as the set's text, so it is turned back into the raw number before
    // the comparison: "All" for the device ID becomes 127, as it does in the traffic.
    for (const auto &w : f.host.writes())
        written << PsUtility::idToString(Spec, w.id) + QLatin1Char('=')
                       + QString::number(f.page->psData()->stringToPsValue(w.value, w.key));
    // The traffic may go on after the last write to the set, so just its beginning is compared, as
    // many entries as there were writes. With no writes at all two empty lists would match, which
    // is why the next check is needed.
    QCOMPARE(written, traffic.mid(0, written.size()));
    QVERIFY(!written.isEmpty());
}

// A switch's Default takes the whole mask to its default: every switch of
// the mask then shows what the set holds, as a fresh showing of it does.
void TestSpecEditorWidget::maskDefaultShowsEverySwitch_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("switches");

    // 37 is 32 + 4 + 1: Compressor, Reverb and Tempo. The default is 32, so Default on Tempo has
    // to put out Reverb too, a switch the user did not touch.
    QTest::newRow("stage-setting filter Tempo, Reverb on")
        << QStringList{"SPEC_PATCH_FILTER=37"} << "ssfilterTempo"
        << QStringList{"ssfilterTempo", "ssfilterReverb", "ssfilterChorus", "ssfilterDelay"};
    // 15 lights all four Rx switches, and the default 0 has to put out each of them.
    QTest::newRow("MIDI Rx filter Pitch Bend, its neighbours on")
        << QStringList{"SPEC_ADDITIONAL_MIDI_RX_FLAG=15"} << "rxFilterPitchBend"
        << QStringList{"rxFilterPitchBend", "rxFilterProgramChange", "rxFilterControlChange",
                       "rxFilterChannelPressure"};
}

void TestSpecEditorWidget::maskDefaultShowsEverySwitch()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, control);
    QFETCH(QStringList, switches);

    SystemPageFixture f;
    f.store(stored);
    f.page->partsToDefault(f.control(control));
    // What the switches show must be collected before the reload below. Collected after it, both
    // lists would tell of the same fresh showing and could not differ.
    QStringList afterDefault;
    for (const QString &name : switches) {
        QWidget *w = f.page->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        afterDefault << name + QLatin1Char('=') + ::shown(w);
    }
    f.page->reload();
    QStringList reloaded;
    for (const QString &name : switches)
        reloaded << name + QLatin1Char('=') + ::shown(f.page->findChild<QWidget *>(name));
    QCOMPARE(afterDefault, reloaded);
}

// One edit, one undo step that gives back the whole set: a pedal filter
// and the mask bit that follows it are one step.
void TestSpecEditorWidget::editsUndoExactly_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("value");

    // This edit changes two parameters, the pedal from its default to 2 and the mask from 32 to
    // 160. One undo has to bring both back.
    QTest::newRow("Pedal 1 Stage Inc") << QStringList{} << "ssfilterPedal1" << QVariant("Stage Inc");
    QTest::newRow("Pedal 1 Off") << QStringList{"SPEC_PEDAL1_FILTER=2", "SPEC_PATCH_FILTER=160"} << "ssfilterPedal1"
                                 << QVariant("Off");
    QTest::newRow("Pedal 2 Stage Dec") << QStringList{} << "ssfilterPedal2" << QVariant("Stage Dec");
    QTest::newRow("a filter switch") << QStringList{} << "ssfilterReverb" << QVariant(true);
    QTest::newRow("an Rx filter switch") << QStringList{} << "rxFilterPitchBend" << QVariant(true);
    QTest::newRow("temperament root") << QStringList{} << "temperamentRoot" << QVariant("F#");
}

void TestSpecEditorWidget::editsUndoExactly()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, control);
    QFETCH(QVariant, value);

    SystemPageFixture f;
    f.store(stored);
    EditorPartsMixin *c = f.control(control);
    QVERIFY(c);
    // The edit is handed over as a function, so that undoesExactly() can run it itself between its
    // own steps. The lambda refers to locals of this test and must not outlive the call.
    kov::test::undoesExactly(f.host, f.page, [&] { edit(c, value); });
}

void TestSpecEditorWidget::localControlOffSilencesEveryPart()
{
    SystemPageFixture f;
    // Part 3 differs from the other fifteen, so the test can tell a value that was read and
    // written back from a constant 0 sent to every part.
    f.host.setKeyboardValue(Tone, Work, 3, Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, {}, 0, 1);
    edit(f.control("localControl"), false);

    // One entry for the edit and four for each of the 16 parts make 65, in strict order: a part is
    // finished before the next one begins.
    QStringList expected{"SPEC_LOCAL_CONTROL=0"};
    for (int part = 0; part < 16; ++part)
        expected += portamentoRestore(part, part == 3 ? 1 : 0);
    QCOMPARE(f.traffic(), expected);
    QCOMPARE(f.host.keyboardValue(Tone, Work, 3, Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, {}, 0), 1u);
    // The resets change nothing in the Spec set or its history but the one edit.
    QCOMPARE(f.host.writes().size(), 1);
    QVERIFY(f.page->undoEnabled());
}

void TestSpecEditorWidget::silentKeyboardCostsOneRead()
{
    SystemPageFixture f(kov::test::EditorTestHost::silentKeyboard());
    f.host.emulator().setAnswers(0, false);
    edit(f.control("localControl"), false);

    // All sound off still reaches every part; the first unanswered read ends
    // the reads, and no controller is reset.
    QStringList expected{"SPEC_LOCAL_CONTROL=0", "CC120@0", "read TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF"};
    for (int part = 1; part < 16; ++part)
        expected << QStringLiteral("CC120@%1").arg(part);
    QCOMPARE(f.traffic(), expected);
}

void TestSpecEditorWidget::lockedSetWritesNothing()
{
    SystemPageFixture f;
    // A reload of values that an edit would carry further (a pedal, a mask
    // with a pedal bit, Local Control off, Transpose) sends none of them.
    f.store({"SPEC_PEDAL1_FILTER=2", "SPEC_PATCH_FILTER=416", "SPEC_LOCAL_CONTROL=0", "SPEC_TRANSPOSE=70"});
    QCOMPARE(f.traffic(), QStringList());
    QVERIFY(f.host.writes().isEmpty());
    QVERIFY(!f.page->undoEnabled());

    // The edits must fall between lock() and unlock(). On an unlocked set the Reverb switch would
    // turn 416 into 420 and send it.
    f.page->psData()->lock();
    edit(f.control("ssfilterReverb"), true);
    edit(f.control("ssfilterPedal2"), QStringLiteral("On"));
    edit(f.control("localControl"), true);
    f.page->psData()->unlock();
    QCOMPARE(f.traffic(), QStringList());
    QCOMPARE(f.page->psData()->getData(QStringLiteral("|SPEC_PATCH_FILTER|0")), QStringLiteral("416"));
}

void TestSpecEditorWidget::modelEntries_data()
{
    QTest::addColumn<bool>("firmware100");
    QTest::addColumn<bool>("shown");
    QTest::newRow("firmware 1.00") << true << false;
    QTest::newRow("firmware 1.10") << false << true;
}

void TestSpecEditorWidget::modelEntries()
{
    QFETCH(bool, firmware100);
    QFETCH(bool, shown);

    KeyboardInfo *const v100 = kov::dman::data::rk586v0100Info();
    KeyboardInfo *const v110 = kov::dman::data::rk586v0110Info();
    // Must come before the fixture, since the page settles which groups it shows while it is
    // built.
    ModelEntry entry(firmware100 ? v100 : v110);
    SystemPageFixture f;
    // isVisible() is true only when every ancestor is on screen, so the page is put into a parent
    // that is shown. The parent is shown after it has received the page: a child added to a
    // visible parent stays hidden until its own show().
    QWidget parent;
    f.page->setParent(&parent);
    parent.show();
    QCOMPARE(f.page->findChild<QWidget *>("midiRxFilterWidget")->isVisible(), shown);
    QCOMPARE(f.page->findChild<QWidget *>("audioVolumeWidget")->isVisible(), shown);
    // Shown for both models, which proves that the page really is on screen and that a false above
    // comes from the group itself.
    QVERIFY(f.page->findChild<QWidget *>("externalVolume")->isVisible());
    // Another model connecting later changes nothing.
    KeyboardInfo::sm_nowKeyboard = firmware100 ? v110 : v100;
    f.page->reload();
    QCOMPARE(f.page->findChild<QWidget *>("midiRxFilterWidget")->isVisible(), shown);
    // Hidden or not, the controls show a loaded set.
    f.store({"SPEC_ADDITIONAL_MIDI_RX_FLAG=9", "SPEC_ADDITIONAL_AUDIO_VOLUME=50"});
    QCOMPARE(::shown(f.page->findChild<QWidget *>("midiRxFilterWidget")),
             QStringLiteral("rxFilterControlChange,rxFilterPitchBend"));
    QCOMPARE(f.control<EditorPartsDial2>("audioVolume")->value(), 50);
    // The local parent is destroyed before the fixture and deletes whatever children it still has.
    // The page must leave it first, as the fixture still refers to it.
    f.page->setParent(nullptr);
}

void TestSpecEditorWidget::itemLists_data()
{
    // The value is the raw number and the text its item. The two USB and MIDI output parameters
    // are included although formBindings_data() lists no control for them.
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("count");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("basic channel") << "SPEC_BASIC_CH" << 16 << 15u << "16";
    QTest::newRow("device id All") << "SPEC_DEVICE_ID" << 17 << 127u << "All";
    QTest::newRow("device id 16") << "SPEC_DEVICE_ID" << 17 << 15u << "16";
    QTest::newRow("usb out MIDI IN") << "SPEC_USBOUT_SELECT" << 2 << 1u << "MIDI IN";
    QTest::newRow("midi out USB IN") << "SPEC_MIDIOUT_SELECT" << 3 << 2u << "USB IN";
    QTest::newRow("midi out MIDI IN") << "SPEC_MIDIOUT_SELECT" << 3 << 1u << "MIDI IN";
    QTest::newRow("sync mode") << "SPEC_SYNC_MODE" << 3 << 1u << "Master";
    QTest::newRow("stage setting change") << "SPEC_PATCH_PC_ENABLE" << 2 << 0u << "Prog.Change Bank";
    QTest::newRow("temperament") << "SPEC_TEMPER_TEMPER_TYPE" << 17 << 6u << "06:Mean-Tone";
    QTest::newRow("temperament root") << "SPEC_TEMPER_BASE_NOTE" << 12 << 8u << "Ab";
    QTest::newRow("precount") << "SPEC_PHRASE_PRECOUNT" << 3 << 1u << "1 Measure";
    QTest::newRow("touch") << "SPEC_TOUCH_CURVE" << 4 << 0u << "Off";
    QTest::newRow("pedal 1") << "SPEC_PEDAL1_FILTER" << 4 << 2u << "Stage Inc";
    QTest::newRow("pedal 2") << "SPEC_PEDAL2_FILTER" << 4 << 3u << "Stage Dec";
}

void TestSpecEditorWidget::itemLists()
{
    QFETCH(QString, parameter);
    QFETCH(int, count);
    QFETCH(uint, value);
    QFETCH(QString, text);

    SystemPageFixture f;
    // The hook runs again at every reload of the lists.
    f.page->reloadListItems();
    const unsigned int id = PsUtility::stringToId(Spec, parameter);
    const auto key = qMakePair(Spec, id);
    const kov::ted::data::PsItemStringTable &table = kov::ted::data::PsItemStringTable::s_instance;
    QCOMPARE(table.getList(key).size(), count);
    // Both conversions report through the same flag, so it is checked after each of them, before
    // the next call overwrites it.
    bool ok = false;
    QCOMPARE(table.psValueToString(key, value, &ok), text);
    QVERIFY(ok);
    QCOMPARE(table.psValue(key, text, &ok), value);
    QVERIFY(ok);
    // The set converts through the same lists, also for parameters no
    // control shows.
    f.page->psData()->setData(value, id, {}, 0, false);
    QCOMPARE(f.page->psData()->getData(id, {}, 0), text);
}

// The system pages show a loaded image, whatever they showed before.
void TestSpecEditorWidget::reloadShowsTheSet_data()
{
    // Each row pairs a name with a function that builds the page, given the widget class and the
    // category of its set: Spec for the system page, Patch for the stage part.
    kov::test::addReloadRows({{"system", &kov::test::makePage<SpecEditorWidget, Spec>},
                              {"system stage part", &kov::test::makePage<SpecPatchEditorWidget, Patch>}});
}

void TestSpecEditorWidget::reloadShowsTheSet()
{
    // A bare host and not SystemPageFixture, which would build the system page for every row; here
    // the row says which page it is.
    kov::test::EditorTestHost host;
    kov::test::runReloadRow(host);
}

KOV_FAMILY_TEST(TestSpecEditorWidget)
#include "tst_speceditorwidget.moc"
