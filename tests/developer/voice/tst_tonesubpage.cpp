// The tone sub page the developer tone page carries: each of its bound
// controls writes its top-level key and shows the value at the ends and the
// default of its range; the hidden pan mode still reloads; DSP EDIT opens
// the tone's DSP block as a window and greys the button until it closes.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/voice/ToneEditorWidgetSub.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
using namespace PS::Id::Tone;

namespace {

// Dial is the one kind the tests branch on: it adds a check of the displayed number. The other
// kinds go through the same write, read-back and message checks without it.
enum Kind { Dial, Switch, Fader, Combo };

// One bound control with the range of its attribute row and the offset
// its dial shows the value against.
struct ControlRow {
    // Serves as both the lookup name passed to findParts and the name of the test's data row.
    const char *name;
    unsigned int id;
    Kind kind;
    int minimum;
    int defaultValue;
    int maximum;
    // Taken off the raw value to get the displayed number, and not applied to what is stored or
    // sent. octaveShift runs from 2 to 6 with offset 4, so its dial shows -2 to 2.
    int offset;
};

// The order is part of the test: row i must be the control at position i of the page's partsList,
// and the table must be as long as that list. A control newly bound on the page therefore needs a
// row here at the same position, and a removed one must lose its row.
constexpr ControlRow kControls[] = {
    {"level", TONE_TONE_LEVEL, Dial, 0, 100, 127, 0},
    {"tvfTouchSense", TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS, Dial, 0, 127, 127, 64},
    {"tvaTouchSense", TONE_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS, Dial, 0, 127, 127, 64},
    {"octaveShift", TONE_TONE_OCT_SHIFT, Dial, 2, 4, 6, 4},
    {"chorusSend", TONE_TONE_SYS_FX_SEND_CHO_SEND, Dial, 0, 0, 127, 0},
    {"reverbSend", TONE_TONE_SYS_FX_SEND_REV_SEND, Dial, 0, 40, 127, 0},
    {"delaySend", TONE_TONE_SYS_FX_SEND_DEL_SEND, Dial, 0, 0, 127, 0},
    {"lfoVibRate", TONE_TONE_LFO_VIB_RATE, Dial, 0, 64, 127, 64},
    {"lfoVibAutoDelay", TONE_TONE_LFO_VIB_AUTO_DELAY, Dial, 0, 64, 127, 64},
    {"lfoVibAutoRise", TONE_TONE_LFO_VIB_AUTO_RISE, Dial, 0, 64, 127, 64},
    {"lfoVibAutoDepth", TONE_TONE_LFO_VIB_AUTO_DEPTH, Dial, 0, 64, 127, 64},
    {"lfoVibModDepth", TONE_TONE_LFO_VIB_MOD_DEPTH, Dial, 0, 72, 127, 64},
    {"lfoVibAfterDepth", TONE_TONE_LFO_VIB_AFTER_DEPTH, Dial, 0, 72, 127, 64},
    {"tvfCutoff", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF, Dial, 0, 128, 255, 128},
    {"tvfResonance", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE, Dial, 0, 128, 255, 128},
    {"tvfEnvelopeDepth", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH, Dial, 0, 127, 127, 0},
    {"lfoAmpRate", TONE_TONE_LFO_LFO_RATE, Dial, 0, 64, 127, 64},
    {"lfoAmpAutoDelay", TONE_TONE_LFO_LFO_AMP_AUTO_DELAY, Dial, 0, 64, 127, 64},
    {"lfoAmpAutoRise", TONE_TONE_LFO_LFO_AMP_AUTO_RISE, Dial, 0, 64, 127, 64},
    {"lfoAmpAutoDepth", TONE_TONE_LFO_LFO_AMP_AUTO_DEPTH, Dial, 0, 64, 127, 64},
    {"lfoAmpModDepth", TONE_TONE_LFO_LFO_AMP_MOD_DEPTH, Dial, 0, 64, 127, 64},
    {"lfoAmpAfterDepth", TONE_TONE_LFO_LFO_AMP_AFTER_DEPTH, Dial, 0, 64, 127, 64},
    {"lfoFilterAutoDelay", TONE_TONE_LFO_LFO_FIL_AUTO_DELAY, Dial, 0, 64, 127, 64},
    {"lfoFilterAutoRise", TONE_TONE_LFO_LFO_FIL_AUTO_RISE, Dial, 0, 64, 127, 64},
    {"lfoFilterAutoDepth", TONE_TONE_LFO_LFO_FIL_AUTO_DEPTH, Dial, 0, 64, 127, 64},
    {"lfoFilterModDepth", TONE_TONE_LFO_LFO_FIL_MOD_DEPTH, Dial, 0, 64, 127, 64},
    {"lfoFilterAfterDepth", TONE_TONE_LFO_LFO_FIL_AFTER_DEPTH, Dial, 0, 64, 127, 64},
    {"stretchTuning", TONE_TONE_STRETCH_TUNING, Combo, 0, 0, 7, 0},
    {"keyOnKffTouchSense", TONE_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS, Dial, 0, 127, 127, 64},
    {"keyOffKffTouchSense", TONE_TONE_KEYOFF_PRONOUNCE_KFF_TOUCH_SENS, Dial, 0, 127, 127, 64},
    {"keyOffTvfTouchSense", TONE_TONE_KEYOFF_PRONOUNCE_TVF_TOUCH_SENS, Dial, 0, 127, 127, 64},
    {"keyOffTvaTouchSense", TONE_TONE_KEYOFF_PRONOUNCE_TVA_TOUCH_SENS, Dial, 0, 127, 127, 64},
    {"kffCutoff", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_CUTOFF, Dial, 0, 128, 255, 128},
    {"kffGain", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_GAIN, Dial, 0, 128, 255, 128},
    {"kffKeyOffDepth", TONE_TONE_KFF_RATE_KEYOFF_DEPTH, Dial, 0, 127, 127, 64},
    // The touch tables' list is shorter than their range: its last item.
    {"kffKeyOffTouchTable", TONE_TONE_KFF_KEYOFF_TOUCH_TBL, Combo, 0, 2, 118, 0},
    {"tvfKeyOffDepth", TONE_TONE_TVF_RATE_KEYOFF_DEPTH, Dial, 0, 127, 127, 0},
    {"tvfKeyOffTouchTable", TONE_TONE_TVF_KEYOFF_TOUCH_TBL, Combo, 0, 2, 118, 0},
    {"tvaKeyOffDepth", TONE_TONE_TVA_RATE_KEYOFF_DEPTH, Dial, 0, 127, 127, 0},
    {"tvaKeyOffTouchTable", TONE_TONE_TVA_KEYOFF_TOUCH_TBL, Combo, 0, 2, 118, 0},
    {"tvfKeyOffCutoff", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_CUTOFF, Dial, 0, 128, 255, 128},
    {"tvfKeyOffResonance", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_RESONANCE, Dial, 0, 128, 255, 128},
    {"tvfKeyOffEnvelopeDepth", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH, Dial, 0, 127, 127, 0},
    {"kffKeyOffCutoff", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_CUTOFF, Dial, 0, 128, 255, 128},
    {"kffKeyOffGain", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_GAIN, Dial, 0, 128, 255, 128},
    {"dynamicPan", TONE_TONE_DYNAMIC_PANNING, Switch, 0, 0, 1, 0},
    {"postDSP", TONE_TONE_DSPPAN, Switch, 0, 1, 1, 0},
    {"portamento", TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, Switch, 0, 0, 1, 0},
    {"legato", TONE_TONE_ADDITIONAL_LEGATO_ONOFF, Switch, 0, 0, 1, 0},
    {"monoMode", TONE_TONE_ADDITIONAL_MONOMODE_ONOFF, Switch, 0, 0, 1, 0},
    {"portamentoTime", TONE_TONE_ADDITIONAL_PORTAMENTO_TIME, Fader, 0, 0, 127, 0},
};

// Dials that exist on the page without being tied to a key. They have no rows in kControls,
// because that table must match the list of bound parts exactly.
const char *const kEnvelopeDials[] = {
    "pitchAttackTime", "pitchAttackLevel", "pitchReleaseTime", "pitchReleaseLevel",
    "filterAttackTime", "filterDecayTime", "filterReleaseTime", "filterInitLevel",
    "filterAttackLevel", "filterDecayLevel", "filterReleaseLevel", "ampInitLevel",
    "ampAttackLevel", "ampDecayLevel", "ampAttackTime", "ampDecayTime", "ampReleaseTime",
};

// The sub page adopted by a holder as the developer tone page adopts it.
class Holder : public EditorWidgetBase
{
public:
    Holder() : sub(new ToneEditorWidgetSub(this)) {}
    // Building the holder through the host sets up the sub page along this path, so the tests
    // reach the page as a sub unit and not as a top-level widget.
    void initialize() override { initializeSubUnit(sub); }
    Category category() const override { return PS::Tone; }
    ToneEditorWidgetSub *sub;
};

// The text a control stores for a value: the item of its list, else the number.
QString valueText(unsigned int id, int value)
{
    // An empty list means the value is stored as its number, so level 100 gives "100". With a
    // list, the value is an index: stretch tuning 7 gives "E.Piano2". An index past the end gives
    // an empty string, as QList::value does not fail, so a row's maximum has to lie within its
    // list.
    const QStringList items = kov::ted::data::PsItemStringTable::s_instance.getList({PS::Tone, id});
    return items.isEmpty() ? QString::number(value) : items.value(value);
}

} // namespace

// Each test builds its own host and holder, so no value, recorded write or open window carries
// over from one test or data row to the next. The slots ending in _data feed the tests of the same
// name.
class TestToneSubPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data();
    void boundControls();
    void listsAndHiddenPanMode();
    void dspWindow();
    void dspAlgorithmShowsItsPanning_data();
    void dspAlgorithmShowsItsPanning();
    void envelopeDialsAreUnbound();
};

void TestToneSubPage::boundControls_data()
{
    QTest::addColumn<int>("row");
    // The index is passed instead of the row's contents, since the test also needs it as the
    // expected position in partsList.
    for (int i = 0; i < int(std::size(kControls)); ++i)
        QTest::newRow(kControls[i].name) << i;
}

// Runs once per table row: first it checks that the control sits in its place and is tied to its
// key, then it sets three values as text and follows each one to the stored write, the control's
// own text and the message sent.
void TestToneSubPage::boundControls()
{
    QFETCH(int, row);
    const ControlRow &r = kControls[row];

    // The pattern matches any warning with at least one character, so a warning during the build
    // or a later write fails the row. It has to be set before the page is built to cover the
    // build.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *holder = host.build<Holder>(PS::Tone);
    ToneEditorWidgetSub *page = holder->sub;
    // The size is compared first because a failed QCOMPARE leaves the function, which keeps
    // at(row) below within the list. Over all rows, the two checks show that the page binds these
    // controls, in this order, and no others.
    QCOMPARE(page->partsList().size(), int(std::size(kControls)));
    QCOMPARE(page->partsList().at(row), page->findParts(QLatin1String(r.name)));
    EditorPartsMixin *c = page->findParts(QLatin1String(r.name));
    QVERIFY(c && c->isBound());
    const QString key = page->psData()->getKey(r.id, {}, 0);
    // The key has the form "|TONE_TONE_DYNAMIC_PANNING|0": a top-level name followed by index 0,
    // with no parent in front.
    QVERIFY(key.startsWith(QLatin1String("|TONE_TONE_")) && key.endsWith(QLatin1String("|0")));
    QCOMPARE(page->getPsKeyFromParts(c->asWidget()), key);

    // Where the default equals an end of the range, as with chorusSend, that value is simply
    // tested twice.
    for (int value : {r.minimum, r.defaultValue, r.maximum}) {
        // Away from the value first, so that the control changes.
        c->setValueFromString(valueText(r.id, value == r.minimum ? r.maximum : r.minimum));
        // Drops what the move away recorded, so the counts below cover the tested write alone. For
        // level at 100, the control is first put at 0, the record is cleared, and then 100 is set.
        host.clear();
        const QString text = valueText(r.id, value);
        c->setValueFromString(text);
        // Exactly one write is required: none would mean the control ignored the change, and two
        // would mean it stored the same change twice.
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, key);
        QCOMPARE(host.writes().at(0).value, text);
        QCOMPARE(c->getWidgetValueAsString(), text);
        if (r.kind == Dial) {
            auto *dial = dynamic_cast<EditorPartsDial2 *>(c);
            // The expected text is a plain number, negative below the offset and without a plus
            // sign above it. For tvfCutoff with offset 128, the raw values 0, 128 and 255 show as
            // "-128", "0" and "127".
            QCOMPARE(dial->getDisplayString(dial->value()), QString::number(value - r.offset));
        }
        const QList<EditorTestHost::Message> messages = host.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).category, int(PS::Tone));
        QCOMPARE(messages.at(0).id, int(r.id));
        // The message carries the raw number even where the set stores text: stretch tuning 7 is
        // written as "E.Piano2" but sent as 7.
        QCOMPARE(messages.at(0).value(), quint32(value));
    }
}

void TestToneSubPage::listsAndHiddenPanMode()
{
    EditorTestHost host;
    auto *holder = host.build<Holder>(PS::Tone);
    ToneEditorWidgetSub *page = holder->sub;

    // The form's "DSP" and "Direct" give way to the process-wide list.
    auto *stretch = page->findChild<QComboBox *>(QStringLiteral("stretchTuning"));
    // The same list valueText reads, so the combo box's items and the texts expected in
    // boundControls come from one source.
    const QStringList shared = kov::ted::data::PsItemStringTable::s_instance.getList({PS::Tone, TONE_TONE_STRETCH_TUNING});
    QCOMPARE(stretch->count(), shared.size());
    QCOMPARE(stretch->itemText(0), QStringLiteral("OFF"));
    QCOMPARE(stretch->itemText(7), QStringLiteral("E.Piano2"));
    QCOMPARE(stretch->findText(QStringLiteral("DSP")), -1);
    QCOMPARE(page->category(), PS::Tone);

    // Pan mode is out of sight yet follows the set.
    holder->show();
    // Checked only after the holder is shown. Before that, isVisible is false for every child, and
    // the check would pass even if the group were not hidden.
    QVERIFY(!page->findChild<QGroupBox *>(QStringLiteral("groupBoxPanMode"))->isVisible());
    // Written straight into the set, past the controls, so the values found after the reload must
    // have been read from the set. The pan position is stored as its list text, the switch as a
    // number.
    page->psData()->setData(QStringLiteral("|TONE_TONE_DYNAMIC_PANNING|0"), QStringLiteral("1"));
    page->psData()->setData(QStringLiteral("|TONE_TONE_DSPPAN|0"), QStringLiteral("Pre DSP"));
    // The reload starts at the holder, so this also covers its being passed down to the sub page.
    holder->reload();
    QCOMPARE(page->findParts(QStringLiteral("dynamicPan"))->getWidgetValueAsString(), QStringLiteral("1"));
    QCOMPARE(page->findParts(QStringLiteral("postDSP"))->getWidgetValueAsString(), QStringLiteral("Pre DSP"));

    // The wave selectors are units of the page, pitch first.
    const QList<EditorWidgetBase *> units = page->subUnits();
    QCOMPARE(units.size(), 3);
    QCOMPARE(units.at(0), page->dspEditor());
    // Both selectors are of the same class, so the name of the parent widget is what tells pitch
    // from amplitude.
    QVERIFY(qobject_cast<LFOWaveSelectWidget *>(units.at(1))->parentWidget()->objectName() == QLatin1String("lfoVibWave"));
    QVERIFY(qobject_cast<LFOWaveSelectWidget *>(units.at(2))->parentWidget()->objectName() == QLatin1String("lfoAmpWave"));
}

void TestToneSubPage::dspWindow()
{
    EditorTestHost host;
    auto *holder = host.build<Holder>(PS::Tone);
    ToneEditorWidgetSub *page = holder->sub;
    holder->show();
    auto *button = page->findChild<QPushButton *>(QStringLiteral("dspEditButton"));
    ToneDspEditorWidget *dsp = page->dspEditor();
    // The DSP block belongs to the page but must be a window of its own, hidden until asked for,
    // so showing the holder does not bring it up.
    QVERIFY(dsp->isWindow());
    QVERIFY(!dsp->isVisible());
    QVERIFY(button->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(dsp->isVisible());
    QVERIFY(!button->isEnabled());
    // The window and the page must share one container, so that an edit made in the window lands
    // in the set the page shows.
    QCOMPARE(dsp->psData(), page->psData());

    dsp->close();
    // The widget is used again after closing, so closing must hide it and not delete it. The
    // button has to be enabled by the time close returns, as no events are awaited in between.
    QVERIFY(!dsp->isVisible());
    QVERIFY(button->isEnabled());
}

void TestToneSubPage::dspAlgorithmShowsItsPanning_data()
{
    // Algorithms chosen in turn in the DSP window, "Enable" a click of its
    // Enable button, "show" the set shown anew; the panning the page then
    // shows.
    QTest::addColumn<QStringList>("steps");
    // Text, because it is compared both with the string held in the set and with the string the
    // switch gives.
    QTest::addColumn<QString>("shown");
    QTest::newRow("a choice") << QStringList{"Equalizer"} << "1";
    QTest::newRow("Through after a choice shown") << QStringList{"Equalizer", "show", "Through"} << "0";
    QTest::newRow("Enable on") << QStringList{"Delay", "show", "Enable"} << "0";
    // Delay sets the panning to "1", the first click turns Enable on and brings it to "0", and the
    // second turns it off and restores "1".
    QTest::newRow("Enable on, then off") << QStringList{"Delay", "Enable", "Enable"} << "1";
}

// The DSP block writes the tone's dynamic panning with its algorithm: the
// page's switch shows what the set then holds.
void TestToneSubPage::dspAlgorithmShowsItsPanning()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    EditorTestHost host;
    auto *holder = host.build<Holder>(PS::Tone);
    ToneEditorWidgetSub *page = holder->sub;
    ToneDspEditorWidget *dsp = page->dspEditor();
    auto *algorithm = dsp->findChild<LookupComboBox *>(QStringLiteral("dspAlgorithm"));
    // "Enable" and "show" are reserved words here; any other step is taken as an algorithm's name
    // and looked up in the combo box.
    for (const QString &step : steps) {
        if (step == QLatin1String("Enable"))
            dsp->findChild<QPushButton *>(QStringLiteral("enableButton"))->click();
        else if (step == QLatin1String("show"))
            holder->reload();
        else
            algorithm->setCurrentIndex(algorithm->positionOf(step));
    }
    // No data row ends in "show", so nothing reloads the page after the last change: the switch
    // has to follow the DSP block's write by itself.
    const QString key = page->psData()->getKey(TONE_TONE_DYNAMIC_PANNING, {}, 0);
    QCOMPARE(page->psData()->getData(key), shown);
    QCOMPARE(page->findParts(QStringLiteral("dynamicPan"))->getWidgetValueAsString(), shown);
}

// Moves each envelope dial by one and expects silence: nothing stored and nothing sent. Binding
// one of them later means taking it out of kEnvelopeDials and giving it a row in kControls.
void TestToneSubPage::envelopeDialsAreUnbound()
{
    EditorTestHost host;
    auto *holder = host.build<Holder>(PS::Tone);
    ToneEditorWidgetSub *page = holder->sub;
    for (const char *name : kEnvelopeDials) {
        auto *dial = page->findChild<EditorPartsDial2 *>(QLatin1String(name));
        // Passes the name as the failure message, as the loop has no data rows to show which dial
        // is missing.
        QVERIFY2(dial, name);
        QVERIFY(!dial->isBound());
        host.clear();
        dial->setValue(dial->value() + 1);
        QVERIFY(host.writes().isEmpty());
        QVERIFY(host.messages().isEmpty());
    }
}

KOV_FAMILY_TEST(TestToneSubPage)
#include "tst_tonesubpage.moc"
