// The oscillator units of the layer-tone page: every control on its
// oscillator's key, the fine tune's signed cents, the LFO depths at half
// resolution, low never above high, the envelope data of the graphs, the
// synchronizer's step-by-step keys, and an oscillator copied onto another.
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "tests/pages/PageGuards.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"
#include "tests/pages/layertone/LayerToneFixture.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidget.h"
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using kov::dman::data::KeyboardInfo;
using kov::test::EditorTestHost;
using kov::test::ModelEntry;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::LayerTone;

namespace {

// osc counts from 0, while titles and the comments on the tests count oscillators from 1, so
// "oscillator 4" is unitOf(page, 3) and block 3 in the keys. The index must be 0 to 5, as at()
// asserts on anything else, and the unit still belongs to the page.
LayerToneOscUnitWidget *unitOf(LayerToneEditorWidgetForPublish *page, int osc)
{
    return page->oscillatorUnits().at(osc);
}

// Reads the text held in the page's set, not the one on the control. Comparing the two shows
// whether an edit that was corrected reached both places.
QString stored(LayerToneEditorWidgetForPublish *page, const QString &key)
{
    return page->psData()->getData(key);
}

} // namespace

// Keys have the form "block|NAME|element". The block is the oscillator, as in "2|...", or
// oscillator and envelope step, as in "2:3|...". Where the keyboard model matters, its ModelEntry
// is created before the host and the page, because the units look different depending on the
// model.
class TestOscUnit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data();
    void boundControls();
    void shownFromStored_data();
    void shownFromStored();
    void lowStaysAtOrBelowHigh_data();
    void lowStaysAtOrBelowHigh();
    void modelWithoutHighKeyFollow();
    void envelopeData_data();
    void envelopeData();
    void reducedKeys_data();
    void reducedKeys();
    void syncedStepReachesTheSameStep();
    void defaultAloneOrSynchronized_data();
    void defaultAloneOrSynchronized();
    void waveDefaultFromPastTheList();
    void syncedEditGivenBackToItsLowBase_data();
    void syncedEditGivenBackToItsLowBase();
    void copyAndPaste_data();
    void copyAndPaste();
    void pasteBeforeCopy();
    void pasteAfterAnEditIsOneStep();
};

void TestOscUnit::boundControls_data()
{
    QTest::addColumn<int>("osc");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input"); // what the control is set to
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // stored
    QTest::addColumn<quint32>("sent");

    // The dial runs from 0 to 511 with its centre at 256, and the stored value is the dial minus
    // 256 as an unsigned 16-bit number. Dial 0 is -256, stored as 65536 - 256 = 65280; dial 256 is
    // 0 and dial 511 is 255.
    QTest::newRow("fine tune lowest") << 0 << "pitchCent" << "0" << "0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT|0"
                                      << "65280" << 65280u;
    QTest::newRow("fine tune centre") << 0 << "pitchCent" << "256"
                                      << "0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT|0" << "0" << 0u;
    QTest::newRow("fine tune top") << 5 << "pitchCent" << "511" << "5|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT|0"
                                   << "255" << 255u;
    // The dial has half the resolution of the parameter, so a position is doubled: 126 gives 252.
    // The top position is the exception: 127 gives 255 and not 254, so that the full depth can be
    // reached.
    QTest::newRow("LFO depth top") << 1 << "pitchLFODepth" << "127" << "1|LAYERTONE_LAYERTONE_OSC_PITCH_LFO_LAYER_DEPTH|0"
                                   << "255" << 255u;
    QTest::newRow("LFO depth below top") << 1 << "ampLFODepth" << "126"
                                         << "1|LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH|0" << "252" << 252u;
    // Set and stored by name, sent as a number. The names do not follow the numbers in an obvious
    // order: LPF1 is 3, while 0 is LPF3 and 1 is HPF.
    QTest::newRow("filter type LPF1") << 2 << "filterType" << "LPF1" << "2|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0" << "LPF1"
                                      << 3u;
    QTest::newRow("cutoff") << 2 << "filterCutoff" << "77" << "2|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0" << "77" << 77u;
    // An envelope control carries its step in the block: on oscillator 2 filterDecay2Level is step
    // 3, hence "2:3". The step belongs to the control's name and has to be right for each
    // envelope, as the next two rows check with step 1 of pitch and step 6 of amp.
    QTest::newRow("filter level step 3") << 2 << "filterDecay2Level" << "55"
                                         << "2:3|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL|0" << "55" << 55u;
    QTest::newRow("pitch attack time") << 4 << "pitchAttackTime" << "9"
                                       << "4:1|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0" << "9" << 9u;
    QTest::newRow("amp release 2 time") << 3 << "ampRelease2Time" << "100"
                                        << "3:6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0" << "100" << 100u;
    QTest::newRow("start trigger") << 0 << "pronounciationKeyOff" << "Key Off"
                                   << "0|LAYERTONE_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF|0" << "Key Off" << 1u;
    // Stored as the note name, sent as the note number: "C  5" is 72.
    QTest::newRow("high key follow base") << 1 << "ampHighKeyFollowBase" << "C  5"
                                          << "1|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE|0" << "C  5" << 72u;
    QTest::newRow("enable off") << 0 << "onoff" << "0" << "0|LAYERTONE_LAYERTONE_OSC_ONOFF|0" << "0" << 0u;
}

void TestOscUnit::boundControls()
{
    QFETCH(int, osc);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(quint32, sent);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    ModelEntry model(kov::dman::data::rk586v0110Info());
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 1, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    EditorPartsMixin *c = unitOf(page, osc)->findParts(control);
    QVERIFY(c);
    // Showing the value already is no edit: start from another.
    if (c->getWidgetValueAsString() == input)
        c->setValueFromString(QStringLiteral("1"));
    host.clear();

    c->setValueFromString(input);

    // One edit must give one write and one message. A second one would mean that the control also
    // answered its own update.
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, key);
    QCOMPARE(host.writes().at(0).value, value);
    // Read back after the write, since the stored value passes through the conversion once more:
    // dial 126 is stored as 252 and has to come back as 126.
    QCOMPARE(c->getWidgetValueAsString(), input);
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).category, int(PS::LayerTone));
    // The zone was built with index 1, so a unit that addressed the first zone would send 0 here.
    QCOMPARE(messages.at(0).number, 1);
    // The message addresses the oscillator by its block, which must be the unit's own index.
    QCOMPARE(messages.at(0).block.value(0), quint16(osc));
    QCOMPARE(messages.at(0).value(), sent);
}

void TestOscUnit::shownFromStored_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("shown"); // the control's value text

    // The opposite way of the conversion: 65535 is -1 and shows as 255, one below the centre. A
    // stored 256 would land on 512, beyond the dial, and is held at 511.
    QTest::newRow("fine tune -1") << "pitchCent" << 65535u << "255";
    QTest::newRow("fine tune past the top") << "pitchCent" << 256u << "511";
    QTest::newRow("fine tune -256") << "pitchCent" << 65280u << "0";
    // Halving drops the remainder: 255 and 254 both show 127, 253 shows 126 and 1 shows 0. Several
    // stored values thus share one position, which matters for the check on writes at the end of
    // the test.
    QTest::newRow("LFO depth 255") << "filterLFODepth" << 255u << "127";
    QTest::newRow("LFO depth 254") << "filterLFODepth" << 254u << "127";
    QTest::newRow("LFO depth 253") << "filterLFODepth" << 253u << "126";
    QTest::newRow("LFO depth 1") << "filterLFODepth" << 1u << "0";
    QTest::newRow("filter type 0") << "filterType" << 0u << "LPF3";
    QTest::newRow("filter type 1") << "filterType" << 1u << "HPF";
}

void TestOscUnit::shownFromStored()
{
    QFETCH(QString, control);
    QFETCH(quint32, stored);
    QFETCH(QString, shown);

    EditorTestHost host;
    auto *page = host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    LayerToneOscUnitWidget *unit = unitOf(page, 2);
    EditorPartsMixin *c = unit->findParts(control);
    // Written to the set under the control's own key, so values the dial could not produce, such
    // as 253 or 256, can be tried as well.
    page->psData()->setData(stored, c->makePsDataKey(page->psData()));
    host.clear();
    page->reload();
    QCOMPARE(c->getWidgetValueAsString(), shown);
    // Showing a value must not write it back. A stored 254 shows as 127, and the dial's 127 stands
    // for 255, so a write on reload would change the set just by displaying it.
    QVERIFY(host.writes().isEmpty());
}

void TestOscUnit::lowStaysAtOrBelowHigh_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<bool>("raiseLow"); // else lower the high one
    QTest::addColumn<bool>("withHighKeyFollow");
    QTest::addColumn<QString>("lowStored");
    QTest::addColumn<QString>("highStored");

    // The end that was edited gives way: when the low end is raised past the high one, both finish
    // at the high end's "D  3", and when the high end is lowered, both finish at the low end's "C
    // 5". Velocities follow the same rule but are shown as plain numbers.
    QTest::newRow("key range low raised") << "keyRangeLow" << "keyRangeHigh" << true << true << "D  3" << "D  3";
    QTest::newRow("key range high lowered") << "keyRangeLow" << "keyRangeHigh" << false << true << "C  5" << "C  5";
    QTest::newRow("velocity low raised") << "velocityRangeLow" << "velocityRangeHigh" << true << true << "50" << "50";
    QTest::newRow("filter key follow base") << "filterKeyFollowBase" << "filterHighKeyFollowBase" << true << true << "D  3"
                                            << "D  3";
    QTest::newRow("amp key follow base high lowered") << "ampKeyFollowBase" << "ampHighKeyFollowBase" << false << true
                                                      << "C  5" << "C  5";
    // On a model without high key follow the two bases are not tied together, so low may stay at
    // 72 above high at 50.
    QTest::newRow("key follow base without high key follow")
        << "filterKeyFollowBase" << "filterHighKeyFollowBase" << true << false << "C  5" << "D  3";
}

// 50 (D 3) and 72 (C 5) stand for the high and the low end; the edit that
// passes the other end is moved back onto it and stored so.
void TestOscUnit::lowStaysAtOrBelowHigh()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(bool, raiseLow);
    QFETCH(bool, withHighKeyFollow);
    QFETCH(QString, lowStored);
    QFETCH(QString, highStored);

    // The two functions return pointers to different classes, and a conditional expression needs
    // one common type, so the first is cast to the base class.
    ModelEntry model(withHighKeyFollow ? static_cast<KeyboardInfo *>(kov::dman::data::rk586v0110Info())
                                       : kov::dman::data::rk586v0100Info());
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    LayerToneOscUnitWidget *unit = unitOf(page, 4);
    EditorPartsMixin *lo = unit->findParts(low);
    EditorPartsMixin *hi = unit->findParts(high);
    const auto text = [](int n) { return QString::number(n); };
    // The pair is opened to 30 and 100 first. Each edit that follows is then judged against a
    // known other end and not against a default that might already stand in its way.
    lo->setValueFromString(text(30));
    hi->setValueFromString(text(100));
    if (raiseLow) {
        // High goes down to 50, which is still above 30 and stands. Then low is set to 72, passes
        // it and is moved back to 50.
        hi->setValueFromString(text(50));
        lo->setValueFromString(text(72));
    } else {
        // The mirror case: low rises to 72, still below 100, then high is set to 50 and is moved
        // back up to 72.
        lo->setValueFromString(text(72));
        hi->setValueFromString(text(50));
    }
    QCOMPARE(stored(page, lo->makePsDataKey(page->psData())), lowStored);
    QCOMPARE(stored(page, hi->makePsDataKey(page->psData())), highStored);
    QCOMPARE(lo->getWidgetValueAsString(), lowStored);
    QCOMPARE(hi->getWidgetValueAsString(), highStored);

    // Equal ends stay as edited.
    lo->setValueFromString(text(40));
    // Low has to be lowered before this line. With high going first, 40 would lie below the low
    // end and be pushed back up, and the case of equal ends would not be reached.
    hi->setValueFromString(text(40));
    QCOMPARE(page->psData()->getDataAsPsValue(lo->makePsDataKey(page->psData())), 40u);
    QCOMPARE(page->psData()->getDataAsPsValue(hi->makePsDataKey(page->psData())), 40u);
}

void TestOscUnit::modelWithoutHighKeyFollow()
{
    ModelEntry model(kov::dman::data::rk586v0100Info());
    EditorTestHost host;
    auto *page = host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    LayerToneOscUnitWidget *unit = unitOf(page, 0);
    // Only the widgets disappear on this model. The labels tested next drop their reference to a
    // low or high side, since a single key follow is left to show.
    for (const char *hidden : {"filterHighKeyFollowWidget", "filterHighKeyFollowBaseWidget", "ampHighKeyFollowWidget",
                               "ampHighKeyFollowBaseWidget"})
        QVERIFY2(unit->findChild<QWidget *>(QLatin1String(hidden))->isHidden(), hidden);
    QCOMPARE(unit->findChild<QLabel *>(QStringLiteral("filterKeyFollowLabel"))->text(), QStringLiteral("Key Follow"));
    QCOMPARE(unit->findChild<QLabel *>(QStringLiteral("ampKeyFollowBaseLabel"))->text(), QStringLiteral("KeyFollow\nBase"));
    // The hidden control stays bound to its parameter, so hiding is a matter of display and does
    // not cut the value off from the set.
    QVERIFY(unit->findParts(QStringLiteral("ampHighKeyFollow"))->isBound());
    QVERIFY(unit->findChild<QLabel *>(QStringLiteral("pronounciationKeyOffLabel"))->isHidden());
}

// The envelopes are numbered 0 pitch, 1 filter and 2 amp. With a key given, 300 is written there
// first, and the result shows what the graph receives: the plain value, a quarter of it, or 0
// where the graph has no such point.
void TestOscUnit::envelopeData_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("envelope");
    QTest::addColumn<bool>("level");
    QTest::addColumn<QString>("key"); // written first with 300, or empty
    QTest::addColumn<int>("result");

    // Only pitch levels are scaled for the graph here: 300 / 4 = 75, while the filter time further
    // down arrives as the full 300.
    QTest::newRow("pitch level quartered") << 1 << 0 << true << "1:1|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL|0"
                                           << 75;
    QTest::newRow("pitch step 0 has no time") << 0 << 0 << false << "1:0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0"
                                              << 0;
    QTest::newRow("amp step 6 has no level") << 6 << 2 << true << "1:6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL|0"
                                             << 0;
    QTest::newRow("filter time as stored") << 4 << 1 << false << "1:4|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME|0"
                                           << 300;
    // Pitch has the steps 0 to 3, so step 4 must answer 0 instead of reading a key that does not
    // exist. Filter and amp go up to step 6.
    QTest::newRow("pitch step 4 is none") << 4 << 0 << true << "" << 0;
    // Nothing is written before this row, so an untouched set has to give a usable level too.
    QTest::newRow("default pitch level") << 3 << 0 << true << "" << 64;
}

void TestOscUnit::envelopeData()
{
    QFETCH(int, step);
    QFETCH(int, envelope);
    QFETCH(bool, level);
    QFETCH(QString, key);
    QFETCH(int, result);

    EditorTestHost host;
    auto *page = host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    if (!key.isEmpty()) {
        page->psData()->setData(key, QStringLiteral("300"));
        // Makes sure that 300 is held unchanged. Otherwise a result of 0 could come from a refused
        // write and not from the rule that the step has no such value.
        QCOMPARE(page->psData()->getData(key), QStringLiteral("300"));
    }
    // Oscillator index 1 matches the "1:" that the keys of the rows begin with.
    QCOMPARE(unitOf(page, 1)->getEnvelopeData(step, unsigned(envelope), level), result);
}

// The synchronizer finds partners by comparing keys with the oscillator taken out. For an envelope
// the step must stay in, or an edit of step 3 would match the other steps as well: "2:3|NAME|0"
// becomes "3|NAME|0", while "2|NAME|0" becomes "NAME|0".
void TestOscUnit::reducedKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reduced");
    QTest::newRow("amp volume") << "2|LAYERTONE_LAYERTONE_OSC_AMP_VOLUME|0" << "LAYERTONE_LAYERTONE_OSC_AMP_VOLUME|0";
    QTest::newRow("filter level step 3") << "2:3|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL|0"
                                         << "3|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL|0";
    QTest::newRow("pitch time step 0") << "5:0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0"
                                       << "0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0";
    QTest::newRow("amp time step 6") << "0:6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0"
                                     << "6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0";
    // The name contains ENVELOPE but the parameter has no steps. It must be treated like any
    // single value, with the whole block removed.
    QTest::newRow("envelope depth keeps the base rule") << "1|LAYERTONE_LAYERTONE_OSC_FILTER_ENVELOPE_DEPTH|0"
                                                        << "LAYERTONE_LAYERTONE_OSC_FILTER_ENVELOPE_DEPTH|0";
    // A name that looks like an envelope step but has no step in front comes back unchanged, so
    // the missing colon does not cost it a part of the key.
    QTest::newRow("step key without a colon") << "|X_ENVELOPE_LEVEL|0" << "|X_ENVELOPE_LEVEL|0";
}

void TestOscUnit::reducedKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, reduced);
    kov::ted::data::PsDataContainer set(PS::LayerTone);
    LayerTonePartsSynchronizer sync(&set);
    QCOMPARE(sync.removeBlockSpecifierFromPsKey(key), reduced);
    // The answer must be false for null arguments too, so isSkip() may not look into the controls
    // it is given.
    QVERIFY(!sync.isSkip(nullptr, nullptr));
}

void TestOscUnit::syncedStepReachesTheSameStep()
{
    EditorTestHost host;
    auto *page = host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    unitOf(page, 0)->syncButton()->setSyncState(true);
    unitOf(page, 3)->syncButton()->setSyncState(true);
    // Cleared after both buttons are on, so what turning them on may have written does not count
    // as part of the edit.
    host.clear();

    unitOf(page, 0)->findParts(QStringLiteral("filterDecay2Level"))->setValueFromString(QStringLiteral("90"));
    QStringList keys;
    for (const EditorTestHost::Write &w : host.writes())
        keys.append(w.key + QLatin1Char('=') + w.value);
    // Sorted because the order in which the partners are written is not part of what is tested.
    // Comparing the complete list also rules out writes to the four oscillators that are not
    // synchronized.
    keys.sort();
    QCOMPARE(keys, (QStringList{"0:3|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL|0=90",
                                "3:3|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL|0=90"}));

    // And back from the other one; an oscillator not synced is not touched.
    host.clear();
    unitOf(page, 3)->findParts(QStringLiteral("filterCutoff"))->setValueFromString(QStringLiteral("20"));
    keys.clear();
    for (const EditorTestHost::Write &w : host.writes())
        keys.append(w.key + QLatin1Char('=') + w.value);
    keys.sort();
    QCOMPARE(keys, (QStringList{"0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=20", "3|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=20"}));
}

// The column "synchronized" is the only difference between the two rows of each pair, while
// "stored" is the same, which is the point of the test. Texts in "stored" are what the set holds,
// not what the dial shows.
void TestOscUnit::defaultAloneOrSynchronized_data()
{
    QTest::addColumn<QString>("control"); // its Default is taken on oscillator 1
    QTest::addColumn<QStringList>("prepare"); // "control=value" on oscillators 1 and 2
    QTest::addColumn<bool>("synchronized"); // oscillators 1 and 2
    QTest::addColumn<QStringList>("stored"); // "control=text" each synchronized oscillator then holds

    // The default is odd: the dial at half resolution cannot show it.
    const QStringList depth{"pitchLFODepth=10"};
    // The default is 127. Taken through the dial it would be halved to 63 and doubled again to
    // 126, so finding 127 in the set shows that the Default does not go by way of the control's
    // position.
    QTest::newRow("LFO depth alone") << "pitchLFODepth" << depth << false << QStringList{"pitchLFODepth=127"};
    QTest::newRow("LFO depth synchronized") << "pitchLFODepth" << depth << true << QStringList{"pitchLFODepth=127"};
    // The high base's default (C 4) lies below the low base: the high one
    // gives way, as on an edit.
    const QStringList crossing{"filterHighKeyFollowBase=100", "filterKeyFollowBase=72"};
    // The default of the high base is 60, the low base stands at 72, so the high one ends at 72,
    // "C  5". The preparation sets high to 100 before low to 72 for the same reason: low must not
    // meet a lower high end on its way.
    const QStringList ordered{"filterKeyFollowBase=C  5", "filterHighKeyFollowBase=C  5"};
    QTest::newRow("high key follow base alone") << "filterHighKeyFollowBase" << crossing << false << ordered;
    QTest::newRow("high key follow base synchronized") << "filterHighKeyFollowBase" << crossing << true << ordered;
}

// The same Default gives the same values whether the oscillator is
// synchronized or not: the parameter's own default, and what the edit of
// the default derives. The keyboard holds what the set holds.
void TestOscUnit::defaultAloneOrSynchronized()
{
    QFETCH(QString, control);
    QFETCH(QStringList, prepare);
    QFETCH(bool, synchronized);
    QFETCH(QStringList, stored);

    ModelEntry model(kov::dman::data::rk586v0110Info());
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    for (int osc : {0, 1}) {
        // Each entry is split at its first "=": the control's name before it, the text to set
        // after it. The list order is kept, since the later value may depend on the earlier one.
        for (const QString &p : prepare)
            unitOf(page, osc)->findParts(p.section(QLatin1Char('='), 0, 0))->setValueFromString(p.section(QLatin1Char('='), 1));
        // Switched on only after the oscillator has its own values. Oscillator 2 is still outside
        // the group while it is being prepared, so its edits are not carried over to the first
        // one.
        unitOf(page, osc)->setSyncButtonState(synchronized);
    }
    host.clear();

    EditorPartsMixin *c = unitOf(page, 0)->findParts(control);
    QVERIFY(c);
    unitOf(page, 0)->partsToDefault(c);

    kov::ted::data::PsDataContainer *set = page->psData();
    // Lets everything still waiting go out before the keyboard is asked what it holds.
    QVERIFY(host.flush());
    // Without synchronization only the first oscillator takes the Default, so the second is not
    // compared with the expected texts.
    for (int osc : synchronized ? QList<int>{0, 1} : QList<int>{0}) {
        for (const QString &line : stored) {
            EditorPartsMixin *shown = unitOf(page, osc)->findParts(line.section(QLatin1Char('='), 0, 0));
            const QString key = shown->makePsDataKey(set);
            QCOMPARE(set->getData(key), line.section(QLatin1Char('='), 1));
            // Compared with the set's number and not with the text, as the keyboard knows
            // parameter values only as numbers.
            QCOMPARE(host.keyboardValue(PS::LayerTone, set->memType(), set->m_areaNumber, int(shown->psId()),
                                        shown->getPsBlock(), 0),
                     set->getDataAsPsValue(key));
        }
    }
}

// The wave's Default where the set holds a wave past the list, as a file
// may hold it: the set reads, and the keyboard plays, that wave, so the
// Default changes the oscillator's wave, and the oscillator takes the split
// the default wave plays and, with Init By Wave on, the split's settings.
void TestOscUnit::waveDefaultFromPastTheList()
{
    ModelEntry model(kov::dman::data::rk586v0110Info());
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 1, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    kov::ted::data::PsDataContainer *set = page->psData();
    EditorPartsMixin *wave = unitOf(page, 2)->findParts(QStringLiteral("splitUiNumber"));
    QVERIFY(wave);
    const QString waveKey = wave->makePsDataKey(set);
    // A single value takes the oscillator alone as its block, {2}, while an envelope value takes
    // oscillator and step, {2, 0}.
    const QString splitKey = set->getKey(Id::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, {2}, 0);
    const QString attackKey = set->getKey(Id::LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {2, 0}, 0);
    const int waves = qobject_cast<QComboBox *>(wave->asWidget())->count();
    QVERIFY(waves > 0);
    // The list's last valid index is waves - 1, so this number lies beyond it and no entry of the
    // combo box can stand for it.
    const quint32 past = quint32(waves) + 5;
    // Sent as the set reads them, and shown by no control yet.
    ++set->m_signalBlockCounter;
    set->setData(waveKey, QString::number(past));
    // A split other than the 6 expected at the end, so that the change made by the Default can be
    // seen.
    set->setData(splitKey, QStringLiteral("441"));
    --set->m_signalBlockCounter;
    // The emulator has to be told which split a wave plays. Wave 0 plays 6, the same pair that the
    // split list of the page holds.
    host.emulator().setSplitOfWave(0, 6);
    // Init By Wave is on at the keyboard, so a new wave also brings its split's settings with it.
    host.setKeyboardValue(PS::Spec, PS::Work, 0, int(PS::Id::Spec::SPEC_INIT_BY_WAVE), {}, 0, 1);
    QVERIFY(host.flush());
    host.clear();

    // The combo box cannot show the wave that is held, so its position says nothing about whether
    // the Default is a change. The decision has to rest on the value in the set.
    unitOf(page, 2)->partsToDefault(wave);

    QVERIFY(host.flush());
    // Asks the keyboard for a value in the same memory and area as the set, so that both sides of
    // a comparison speak of the same place.
    const auto held = [&](unsigned int id, const QVector<unsigned short> &block) {
        return host.keyboardValue(PS::LayerTone, set->memType(), set->m_areaNumber, int(id), block, 0);
    };
    QCOMPARE(set->getData(waveKey), QStringLiteral("GrPiano1-L"));
    QCOMPARE(held(Id::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, {2}), 0u);
    QCOMPARE(set->getData(splitKey), QStringLiteral("6"));
    QCOMPARE(held(Id::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, {2}), 6u);
    // The test itself did not write this envelope time. It stands for the settings of the split
    // that the oscillator takes over along with the wave.
    QCOMPARE(set->getData(attackKey), QStringLiteral("107"));
}

void TestOscUnit::syncedEditGivenBackToItsLowBase_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("absolute") << int(PartsSynchronizer::Absolute);
    QTest::newRow("relative") << int(PartsSynchronizer::Relative);
}

// Oscillator 1's high base lowered below its low base goes back to it, the
// value it held: the control keeps what it held, so its partner takes that
// (absolute) or does not move (relative), and nothing is written or sent.
// The same edit once more steps from what the set holds again, not from the
// text the first edit announced before it was given back.
void TestOscUnit::syncedEditGivenBackToItsLowBase()
{
    QFETCH(int, mode);
    ModelEntry model(kov::dman::data::rk586v0110Info());
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    const QString top = QStringLiteral("F  9");
    // High first, then low: with low going up before it, low would pass the high end and be moved
    // back. Afterwards both ends of oscillator 1 stand at "F  9", leaving no room below.
    unitOf(page, 0)->findParts(QStringLiteral("ampHighKeyFollowBase"))->setValueFromString(top);
    unitOf(page, 0)->findParts(QStringLiteral("ampKeyFollowBase"))->setValueFromString(top);
    // Oscillator 4 gets its high base only. Its low base is not raised, so this preparation does
    // not hold the partner at "F  9", and a "D  4" passed on by mistake could show up there.
    unitOf(page, 3)->findParts(QStringLiteral("ampHighKeyFollowBase"))->setValueFromString(top);
    for (int osc : {0, 3}) {
        unitOf(page, osc)->syncButton()->setSyncState(true);
        // In relative mode the partner moves by the difference of the edit. From "F  9", 125, to
        // the announced "D  4", 62, that would be -63; after the value has been given back it is
        // 0.
        unitOf(page, osc)->syncButton()->setMode(PartsSynchronizer::Mode(mode));
    }

    // The second round repeats the same edit. If the synchronizer had kept 62 as the last value,
    // the step would be worked out from there and not from the 125 in the set.
    for (int edit = 1; edit <= 2; ++edit) {
        // Cleared in each round, so the count of zero writes at its end applies to that edit
        // alone.
        host.clear();
        unitOf(page, 0)->findParts(QStringLiteral("ampHighKeyFollowBase"))->setValueFromString(QStringLiteral("D  4"));
        for (int osc : {0, 3}) {
            EditorPartsMixin *high = unitOf(page, osc)->findParts(QStringLiteral("ampHighKeyFollowBase"));
            // The message names edit and oscillator, since the same line runs four times and a
            // bare failure would not tell which pass went wrong.
            QVERIFY2(stored(page, high->makePsDataKey(page->psData())) == top,
                     qPrintable(QStringLiteral("edit %1, oscillator %2: %3")
                                    .arg(edit)
                                    .arg(osc + 1)
                                    .arg(stored(page, high->makePsDataKey(page->psData())))));
            QCOMPARE(high->getWidgetValueAsString(), top);
        }
        // Anything still waiting is sent first, so a late write cannot slip past the count.
        QVERIFY(host.flush());
        QCOMPARE(host.writes().size(), 0);
    }
}

// Oscillator 1 copied onto oscillator 4, through the slots by name: every
// value lands on the same key of block 3, each once, the wave first and then
// the single values in key order, then step by step pitch, filter and amp;
// Init By Wave is off while they go out and back on afterwards; the paste is
// one undo step. The keyboard gives an oscillator the split of each wave it
// is sent, so it plays the pasted split only when that goes after the wave,
// also where the split is not the one the wave plays (as a file may hold it)
// and where the target holds the pasted wave already.
void TestOscUnit::copyAndPaste_data()
{
    // In both rows the split is not the one the wave plays. "GrPiano1-L" plays 6 but is paired
    // with 591, and "PianoAttack1" is given the 6 that belongs to "GrPiano1-L". A keyboard that
    // ended on the wave's own split would therefore be noticed.
    QTest::addColumn<QString>("wave");
    QTest::addColumn<QString>("split");
    QTest::newRow("the target's own wave on a split it never plays") << "GrPiano1-L" << "591";
    QTest::newRow("another wave on a split it never plays") << "PianoAttack1" << "6";
}

void TestOscUnit::copyAndPaste()
{
    QFETCH(QString, wave);
    QFETCH(QString, split);
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    LayerToneSpecEditorWidget *spec = zone.spec;
    // The switch is put on first, so that going off during the paste and coming back afterwards
    // are both visible.
    page->setCheckOverride(true);
    kov::ted::data::PsDataContainer *set = page->psData();
    unitOf(page, 0)->findParts(QStringLiteral("filterCutoff"))->setValueFromString(QStringLiteral("11"));
    unitOf(page, 0)->findParts(QStringLiteral("ampDecay3Level"))->setValueFromString(QStringLiteral("12"));
    unitOf(page, 0)->findParts(QStringLiteral("pitchReleaseTime"))->setValueFromString(QStringLiteral("13"));
    // Written by key and not through the wave control, whose edit would bring its own split along
    // and undo the odd pairing this test needs.
    set->setData(QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0"), wave);
    set->setData(QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0"), split);
    // Taken after the preparation, so the two steps expected later are the edit after the copy and
    // the paste.
    const int undoSteps = page->getCurrentUndoBuffer()->count();

    // The slots are called by name, so a renamed one still compiles. invokeMethod() then returns
    // false, and the QVERIFY reports it.
    QVERIFY(QMetaObject::invokeMethod(unitOf(page, 0), "copyOscBlock"));
    // Edited after the copy: the paste writes what was copied.
    unitOf(page, 0)->findParts(QStringLiteral("filterCutoff"))->setValueFromString(QStringLiteral("99"));
    host.clear();
    QList<bool> switchDuringWrites;
    // Notes the state of the switch at every signal from the set. One value sent while the switch
    // is on would show up as a true among the entries.
    connect(set, &kov::ted::data::PsDataContainer::sent, this,
            [&] { switchDuringWrites.append(page->isCheckOverride()); });
    // What the target held before the paste, kept for comparison after the undo.
    const QString splitBefore = set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0"));
    const QString waveBefore = set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0"));
    QVERIFY(QMetaObject::invokeMethod(unitOf(page, 3), "pasteOscBlock"));

    QCOMPARE(set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0")), QStringLiteral("11"));
    // The control names map to steps: ampDecay3Level is step 4 of the amp levels, and
    // pitchReleaseTime is step 3 of the pitch times.
    QCOMPARE(set->getData(QStringLiteral("3:4|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL|0")), QStringLiteral("12"));
    QCOMPARE(set->getData(QStringLiteral("3:3|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0")), QStringLiteral("13"));
    QCOMPARE(set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0")), split);
    QCOMPARE(set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0")), wave);
    QCOMPARE(unitOf(page, 3)->findParts(QStringLiteral("filterCutoff"))->getWidgetValueAsString(), QStringLiteral("11"));

    QStringList written;
    for (const EditorTestHost::Write &w : host.writes()) {
        // The paste also turns the Init By Wave switch off and on. Writes of other sets are left
        // out, as the order and count below concern the layer tone only.
        if (w.category != PS::LayerTone)
            continue;
        // Both forms of the target's keys are allowed, single values with "3|" and envelope steps
        // with "3:". Anything else would mean that another oscillator was touched.
        QVERIFY2(w.key.startsWith(QLatin1String("3|")) || w.key.startsWith(QLatin1String("3:")), qPrintable(w.key));
        written.append(w.key);
    }
    // 37 single values with the wave, 4 pitch steps with level and time, and 7 steps with level
    // and time for each of filter and amp: 37 + 8 + 28 = 73.
    QCOMPARE(written.size(), 37 + 4 * 2 + 7 * 2 * 2);
    // A set drops duplicates, so equal sizes show that no key was written twice.
    QCOMPARE(QSet<QString>(written.begin(), written.end()).size(), written.size());
    QCOMPARE(written.first(), QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0"));
    // Position 0 is the wave, so the remaining single values are at 1 to 36. The split number is
    // among them and thus goes out after the wave.
    const QStringList singles = written.mid(1, 36);
    QStringList sorted = singles;
    sorted.sort();
    QCOMPARE(singles, sorted);
    QCOMPARE(singles.first(), QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE|0"));
    QCOMPARE(singles.last(), QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_LOW|0"));
    // The envelopes start at 37 and run step by step. Steps 0 to 3 take six keys each, pitch,
    // filter and amp with level and time, up to 60; steps 4 to 6 have no pitch and take four each,
    // up to 72.
    QCOMPARE(written.at(37), QStringLiteral("3:0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL|0"));
    QCOMPARE(written.at(38), QStringLiteral("3:0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0"));
    QCOMPARE(written.at(39), QStringLiteral("3:0|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL|0"));
    QCOMPARE(written.at(41), QStringLiteral("3:0|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL|0"));
    QCOMPARE(written.last(), QStringLiteral("3:6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0"));

    // Checks two things at once: there was one signal for each written key, and the switch was off
    // at each of them.
    QCOMPARE(switchDuringWrites, QList<bool>(written.size(), false));
    QVERIFY(page->isCheckOverride());
    // The keyboard plays what the set holds, after the paste and after its
    // undo and redo.
    const QStringList played{set->getKey(Id::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, {3}, 0),
                             set->getKey(Id::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, {3}, 0)};
    // Wave and split are compared together, since the keyboard replaces the split when a wave
    // arrives. If undo or redo sent them in the wrong order, the set would look right and only the
    // keyboard would differ.
    keyboardHoldsTheSet(host, set, played, "pasted");
    if (QTest::currentTestFailed())
        return;
    // The edit after the copy, then the paste, each one step.
    QCOMPARE(page->getCurrentUndoBuffer()->count(), undoSteps + 2);
    QCOMPARE(spec->getCurrentUndoBuffer()->count(), 1);
    page->undoCurrentData();
    QCOMPARE(set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0")), splitBefore);
    QCOMPARE(set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0")), waveBefore);
    // The cutoff of the source is still 99, its value from the edit after the copy. The undo took
    // back the paste and did not reach the step before it.
    QCOMPARE(set->getData(QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0")), QStringLiteral("99"));
    keyboardHoldsTheSet(host, set, played, "undone");
    if (QTest::currentTestFailed())
        return;
    page->redoCurrentData();
    QCOMPARE(set->getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0")), split);
    keyboardHoldsTheSet(host, set, played, "redone");
}

// The paste is the user's edit, a step of its own: one undo after it takes
// back every key it wrote and leaves the edit made before it.
void TestOscUnit::pasteAfterAnEditIsOneStep()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    page->setCheckOverride(true);
    // The copied values are changed from what the oscillators start with, so that the paste has
    // something to alter on the target and to take back.
    unitOf(page, 0)->findParts(QStringLiteral("filterCutoff"))->setValueFromString(QStringLiteral("11"));
    unitOf(page, 0)->findParts(QStringLiteral("ampDecay3Level"))->setValueFromString(QStringLiteral("12"));
    QVERIFY(QMetaObject::invokeMethod(unitOf(page, 0), "copyOscBlock"));
    kov::test::actionAfterEditUndoesExactly(
        host, page,
        [&] {
            // Goes in through the widget, as typing or dragging would, and on oscillator 2, which
            // the paste onto oscillator 4 does not write. The two actions therefore share no key,
            // and the undo of one can be told from the other.
            kov::test::userInput(unitOf(page, 1)->findParts(QStringLiteral("filterCutoff"))->asWidget(),
                                 QStringLiteral("40"));
        },
        [&] { QVERIFY(QMetaObject::invokeMethod(unitOf(page, 3), "pasteOscBlock")); });
}

void TestOscUnit::pasteBeforeCopy()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneEditorWidgetForPublish *page = zone.page;
    // On before the paste, so the final 1 is a return to the earlier state and not merely a
    // default.
    page->setCheckOverride(true);
    host.clear();

    // This slot runs after copyAndPaste(), in the order of declaration. It therefore also depends
    // on the copied values going away with the page they were copied from, as a store that
    // outlived it would give this paste something to write.
    QVERIFY(QMetaObject::invokeMethod(unitOf(page, 2), "pasteOscBlock"));
    QVERIFY(page->isCheckOverride());
    QStringList layerWrites;
    for (const EditorTestHost::Write &w : host.writes()) {
        if (w.category == PS::LayerTone)
            layerWrites.append(w.key);
    }
    QVERIFY(layerWrites.isEmpty());
    QStringList spec58;
    for (const EditorTestHost::Message &m : host.messages()) {
        if (m.category == int(PS::Spec))
            spec58.append(QString::number(m.value()));
    }
    // With nothing copied the switch still goes off and on again, so the keyboard gets 0 and then
    // 1. The order matters: ending on 0 would leave Init By Wave off at the keyboard.
    QCOMPARE(spec58, (QStringList{"0", "1"}));
}

// As the class carrying Q_OBJECT is defined in this .cpp, the moc output that follows has to be
// included after it, where the full class is known.
KOV_FAMILY_TEST(TestOscUnit)
#include "tst_oscunit.moc"
