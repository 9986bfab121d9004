// The tone page: every bound control of its tables writes its key, shows the
// value and sends one message; a zone's page sends to its zone, is named
// after it, takes over its zone's effect sends, and reloads without an
// edit; its DSP block is the tone's reduced one. One edit on the tone or
// drum page is one undo step that gives back the whole set.
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "tests/pages/PageGuards.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/ReloadChecks.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/pages/dsp/AbstractDspParameterUnitWidget.h"
#include "toneeditor/gui/pages/tone/DrumEditorUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneDspEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using kov::dman::data::KeyboardInfo;
using kov::test::EditorTestHost;
using kov::test::ModelEntry;
using kov::test::TitleRecorder;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Tone;

namespace {

// The search goes through all descendants of the page and gives null when none carries that object
// name, so a caller must pass a page whose form has a "tabWidget".
QTabWidget *tabsOf(QWidget *page)
{
    return page->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
}

} // namespace

// Qt Test runs each slot here as a test; a slot named X_data runs before X and fills the table
// from which X is then called once per row. There are no fields: each test builds its own
// EditorTestHost on the stack, so no page, set or recorded message carries over from one row or
// test to the next.
class TestTonePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data();
    void boundControls();
    void halvedDials_data();
    void halvedDials();
    void zonePageSendsToItsZone();
    void identifiesItsZone();
    void portamentoFollowsTheModel_data();
    void portamentoFollowsTheModel();
    void mirrorsItsZoneSends();
    void reloadMarksTheDataWithoutAnEdit();
    void dspBlockIsReduced();
    void dspAlgorithmSetsDynamicPanning_data();
    void dspAlgorithmSetsDynamicPanning();
    void reloadShowsTheSet_data();
    void reloadShowsTheSet();
    void editUndoesExactly_data();
    void editUndoesExactly();
};

// Each row ties a control's object name to the key and id it must write. The keys begin with "|"
// because the tone page's own parameters have an empty block, and end in the array index 0, the
// same {} and 0 the other tests pass to getData. A row's input must differ from what the fresh
// page shows, since boundControls() expects exactly one write.
void TestTonePage::boundControls_data()
{
    QTest::addColumn<QString>("control"); // object name in the form
    QTest::addColumn<QString>("input");   // what the control is set to
    QTest::addColumn<QString>("key");     // written to the set
    QTest::addColumn<QString>("value");   // stored and shown
    QTest::addColumn<int>("id");          // of the message sent
    QTest::addColumn<quint32>("sent");    // raw value of that message

    QTest::newRow("portamento on") << "portamentoOnOff" << "1" << "|TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF|0"
                                   << "1" << int(Id::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF) << 1u;
    QTest::newRow("portamento time") << "portamentoTime" << "33" << "|TONE_TONE_ADDITIONAL_PORTAMENTO_TIME|0"
                                     << "33" << int(Id::TONE_TONE_ADDITIONAL_PORTAMENTO_TIME) << 33u;
    // For a selector the set holds the text and the message holds a number: "Both" is stored as
    // "Both" but sent as 2. The numeric rows store and send the same figure.
    QTest::newRow("key-off velocity Both") << "keyOffVelocityMode" << "Both"
                                           << "|TONE_TONE_KEYOFF_VELOCITY_SELECTOR|0" << "Both"
                                           << int(Id::TONE_TONE_KEYOFF_VELOCITY_SELECTOR) << 2u;
    // The control works on the raw value, not the signed shift: 6 is what is typed, stored and
    // sent, and the row's name reads it as +2.
    QTest::newRow("octave shift +2") << "octaveShift" << "6" << "|TONE_TONE_OCT_SHIFT|0" << "6"
                                     << int(Id::TONE_TONE_OCT_SHIFT) << 6u;
    QTest::newRow("reverb send") << "reverbSend" << "90" << "|TONE_TONE_SYS_FX_SEND_REV_SEND|0" << "90"
                                 << int(Id::TONE_TONE_SYS_FX_SEND_REV_SEND) << 90u;
    QTest::newRow("chorus send") << "chorusSend" << "7" << "|TONE_TONE_SYS_FX_SEND_CHO_SEND|0" << "7"
                                 << int(Id::TONE_TONE_SYS_FX_SEND_CHO_SEND) << 7u;
    QTest::newRow("delay send") << "delaySend" << "127" << "|TONE_TONE_SYS_FX_SEND_DEL_SEND|0" << "127"
                                << int(Id::TONE_TONE_SYS_FX_SEND_DEL_SEND) << 127u;
    QTest::newRow("dynamic panning on") << "dynamicPanning" << "1" << "|TONE_TONE_DYNAMIC_PANNING|0" << "1"
                                        << int(Id::TONE_TONE_DYNAMIC_PANNING) << 1u;
    // Here the expected raw value is 0, so the check relies on a message really being there; the
    // count of one is compared before its value is read.
    QTest::newRow("pan pre DSP") << "panPosition" << "Pre DSP" << "|TONE_TONE_DSPPAN|0" << "Pre DSP"
                                 << int(Id::TONE_TONE_DSPPAN) << 0u;
    QTest::newRow("volume") << "level" << "101" << "|TONE_TONE_LEVEL|0" << "101"
                            << int(Id::TONE_TONE_LEVEL) << 101u;
    QTest::newRow("filter velocity sense") << "tvfTouchSense" << "3" << "|TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS|0"
                                           << "3" << int(Id::TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS) << 3u;
    QTest::newRow("amp velocity sense") << "tvaTouchSense" << "4" << "|TONE_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS|0"
                                        << "4" << int(Id::TONE_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS) << 4u;
    QTest::newRow("envelope depth") << "tvfEnvelopeDepth" << "5"
                                    << "|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH|0" << "5"
                                    << int(Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH) << 5u;
    QTest::newRow("stretch tune") << "stretchTuning" << "E.Piano1" << "|TONE_TONE_STRETCH_TUNING|0" << "E.Piano1"
                                  << int(Id::TONE_TONE_STRETCH_TUNING) << 6u;
    QTest::newRow("vibrato rate") << "lfoVibRate" << "70" << "|TONE_TONE_LFO_VIB_RATE|0" << "70"
                                  << int(Id::TONE_TONE_LFO_VIB_RATE) << 70u;
    QTest::newRow("vibrato mod depth") << "lfoVibModDepth" << "71" << "|TONE_TONE_LFO_VIB_MOD_DEPTH|0" << "71"
                                       << int(Id::TONE_TONE_LFO_VIB_MOD_DEPTH) << 71u;
    // The control has "Amp" in its name, but the rate it writes is the plain LFO one, with neither
    // FIL nor AMP in the key. The delay and rise of the next two rows do have a filter or an amp
    // key of their own.
    QTest::newRow("LFO rate") << "lfoAmpRate" << "72" << "|TONE_TONE_LFO_LFO_RATE|0" << "72"
                              << int(Id::TONE_TONE_LFO_LFO_RATE) << 72u;
    QTest::newRow("filter LFO delay") << "lfoFilterAutoDelay" << "73" << "|TONE_TONE_LFO_LFO_FIL_AUTO_DELAY|0"
                                      << "73" << int(Id::TONE_TONE_LFO_LFO_FIL_AUTO_DELAY) << 73u;
    QTest::newRow("amp LFO rise") << "lfoAmpAutoRise" << "74" << "|TONE_TONE_LFO_LFO_AMP_AUTO_RISE|0" << "74"
                                  << int(Id::TONE_TONE_LFO_LFO_AMP_AUTO_RISE) << 74u;
}

// Sets one control through its string interface and follows the value to four places: the write to
// the set, the control's own display, the number of messages, and the content of the one message.
void TestTonePage::boundControls()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, id);
    QFETCH(quint32, sent);

    // Every row of the page's tables binds: any binding warning fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // The host and page are built after failOnWarning() is set, so a warning logged during the
    // build fails the row too, not just one logged by the edit. The pattern "." matches every
    // message that has at least one character.
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    EditorPartsMixin *c = page->findParts(control);
    QVERIFY(c);
    QVERIFY(c->isBound());
    // Drops what was recorded while the page was built, so that the counts of one below cover the
    // edit alone.
    host.clear();

    // As a user's change does: the control's own change signal carries it.
    c->setValueFromString(input);

    // The size is compared first because QCOMPARE leaves the function on failure; at(0) on an
    // empty list would otherwise stop the whole program.
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, key);
    QCOMPARE(host.writes().at(0).value, value);
    QCOMPARE(c->getWidgetValueAsString(), value);
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).category, int(PS::Tone));
    QCOMPARE(messages.at(0).id, id);
    QCOMPARE(messages.at(0).value(), sent);
}

// Four positions cover both ends and the two rules between them: a position below the top is
// stored doubled, so 65 gives 130 and 126 gives 252, while 127 gives 255 and not 254.
void TestTonePage::halvedDials_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("position"); // the dial's, 0 to 127
    QTest::addColumn<quint32>("stored");

    QTest::newRow("cutoff top stands for the maximum")
        << "tvfCutoff" << int(Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF) << 127 << 255u;
    QTest::newRow("cutoff below the top doubles") << "tvfCutoff" << int(Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF)
                                                  << 126 << 252u;
    QTest::newRow("resonance bottom") << "tvfResonance" << int(Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE)
                                      << 0 << 0u;
    QTest::newRow("resonance middle") << "tvfResonance" << int(Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE)
                                      << 65 << 130u;
}

// The dial shows the parameter at half resolution, -64 to 63 around its
// middle; its top position writes the maximum, and both 255 and 254 show it.
void TestTonePage::halvedDials()
{
    QFETCH(QString, control);
    QFETCH(int, id);
    QFETCH(int, position);
    QFETCH(quint32, stored);

    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    // The dial is looked up as a plain slider to read its real range and position; the edit
    // further down goes through findParts() with the same name, so both views must lead to the
    // same control.
    auto *dial = page->findChild<QAbstractSlider *>(control);
    QCOMPARE(dial->minimum(), 0);
    QCOMPARE(dial->maximum(), 127);
    host.clear();

    page->findParts(control)->setValueFromString(QString::number(position));

    // The raw number is read from the set instead of the text, so the test sees the
    // full-resolution value (252 for position 126) while the dial itself stays at 126.
    QCOMPARE(page->psData()->getDataAsPsValue(unsigned(id), {}, 0), stored);
    QCOMPARE(dial->value(), position);
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).id, id);
    QCOMPARE(messages.at(0).value(), stored);

    // Read back: the stored value halved, 255 showing the top.
    page->psData()->setData(255u, page->psData()->getKey(unsigned(id), {}, 0));
    // setData() changes the set directly, and reload() is what the test relies on to bring the
    // dial in line with it: 255 halves to 127.
    page->reload();
    QCOMPARE(dial->value(), 127);
    // Putting the row's value back after 255 makes the dial move again in every row but the top
    // one, so a reload that left it at 127 would show. For 252 the expected position is 252 >> 1 =
    // 126.
    page->psData()->setData(stored, page->psData()->getKey(unsigned(id), {}, 0));
    page->reload();
    QCOMPARE(dial->value(), int(stored >> 1));
}

// Builds the page for area 3 and checks that number in three places: the data container, the
// message sent, and the host's keyboard memory, where the value must arrive in the work area under
// the same number.
void TestTonePage::zonePageSendsToItsZone()
{
    EditorTestHost host;
    auto *page = host.buildInArea<ToneEditorWidgetForPublish>(PS::Tone, 3);
    QCOMPARE(page->psData()->m_areaNumber, 3);
    host.clear();

    page->findParts(QStringLiteral("octaveShift"))->setValueFromString(QStringLiteral("2"));

    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).number, 3);
    QCOMPARE(messages.at(0).value(), 2u);
    QCOMPARE(host.keyboardValue(PS::Tone, PS::Work, 3, int(Id::TONE_TONE_OCT_SHIFT), {}, 0), 2u);
}

// The detached state of a tab survives under the tab widget's identifier:
// each zone its own, and the drum and layer-tone pages' second tone page
// none of the zone's.
void TestTonePage::identifiesItsZone()
{
    // The recorder has to exist before the page is built, as the titles compared below are given
    // during the build.
    TitleRecorder recorder;
    EditorTestHost host;
    auto *page = host.buildInArea<ToneEditorWidgetForPublish>(PS::Tone, 2);
    QTabWidget *tabs = tabsOf(page);
    // The two names count differently: the identifier uses the area number as it is, from 0, while
    // the titles count zones from 1. Area 2 therefore gives "ToneEdit2" but "Tone Z3".
    QCOMPARE(tabs->property("ID").toString(), QStringLiteral("ToneEdit2"));
    QCOMPARE(recorder.titles, (QStringList{"Tone Z3 Tab", "Tone Z3 DSP Tab", "Tone Z3 LFO Tab"}));
    QCOMPARE(tabs->currentIndex(), 0);

    // The page opens on tab 0, so the test first moves to tab 2; without that a reset that did
    // nothing would pass as well.
    tabs->setCurrentIndex(2);
    page->resetWidgetTabPosition();
    QCOMPARE(tabs->currentIndex(), 0);

    page->setDummyTabWidgetId();
    QCOMPARE(tabs->property("ID").toString(), QStringLiteral("Dummy"));
}

// The models are passed as KeyboardInfo pointers, and the casts give both rows the column's exact
// type, which QTest checks when a row is filled.
void TestTonePage::portamentoFollowsTheModel_data()
{
    QTest::addColumn<KeyboardInfo *>("model");
    QTest::addColumn<bool>("shown");
    QTest::newRow("firmware 1.00: none") << static_cast<KeyboardInfo *>(kov::dman::data::rk586v0100Info()) << false;
    QTest::newRow("586") << static_cast<KeyboardInfo *>(kov::dman::data::rk586Info()) << true;
}

void TestTonePage::portamentoFollowsTheModel()
{
    QFETCH(KeyboardInfo *, model);
    QFETCH(bool, shown);
    // The model is entered before the host and page are made, so the page is built under it.
    // Locals are destroyed in reverse order, so the host goes first and the entry last.
    ModelEntry entry(model);
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    // isVisibleTo() asks whether the widget would show if the page did, so the result does not
    // depend on the page being on screen, as isVisible() would.
    QCOMPARE(page->portamentoWidget()->isVisibleTo(page), shown);
}

// A stage-setting send of zone 2 (block {1}) becomes Z2's tone send, shown
// and not sent again; other zones and other parameters are left alone.
void TestTonePage::mirrorsItsZoneSends()
{
    EditorTestHost host;
    auto *z1 = host.buildInArea<ToneEditorWidgetForPublish>(PS::Tone, 0);
    auto *z2 = host.buildInArea<ToneEditorWidgetForPublish>(PS::Tone, 1);
    kov::ted::data::PsDataContainer *patch = host.createSet(PS::Patch);
    patch->unlock();
    // The values that must not change are read before the patch is touched, so the later
    // comparisons need no knowledge of the defaults.
    const QString z1Before = z1->psData()->getData(Id::TONE_TONE_SYS_FX_SEND_REV_SEND, {}, 0);
    const QString panBefore = z2->psData()->getData(Id::TONE_TONE_DSPPAN, {}, 0);

    patch->setData(QStringLiteral("90"), PS::Id::Patch::PATCH_PART_REV_SEND, {1}, 0, false);
    patch->setData(QStringLiteral("3"), PS::Id::Patch::PATCH_PART_PAN, {1}, 0, false);
    // The two patch changes above only prepare the test; clearing here makes the final count of
    // zero messages speak for the mirroring alone.
    host.clear();
    const QString reverbKey = patch->getKey(PS::Id::Patch::PATCH_PART_REV_SEND, {1}, 0);
    const QString panKey = patch->getKey(PS::Id::Patch::PATCH_PART_PAN, {1}, 0);
    for (ToneEditorWidgetForPublish *page : {z1, z2}) {
        page->executePsDataSettingByLink(patch, reverbKey);
        page->executePsDataSettingByLink(patch, panKey);
    }

    QCOMPARE(z2->psData()->getData(Id::TONE_TONE_SYS_FX_SEND_REV_SEND, {}, 0), QStringLiteral("90"));
    QCOMPARE(z2->findParts(QStringLiteral("reverbSend"))->getWidgetValueAsString(), QStringLiteral("90"));
    QCOMPARE(z1->psData()->getData(Id::TONE_TONE_SYS_FX_SEND_REV_SEND, {}, 0), z1Before);
    QCOMPARE(z2->psData()->getData(Id::TONE_TONE_DSPPAN, {}, 0), panBefore);
    QCOMPARE(host.messages().size(), 0);
}

// Chosen: the reload's mark is no edit. It is stored, neither sent nor
// announced, so the tab does not show the data as edited.
void TestTonePage::reloadMarksTheDataWithoutAnEdit()
{
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    // Resets the mark to "0" so that the "1" found afterwards can only come from reload(). This
    // comes before the clear and the spy, which therefore do not count it.
    page->psData()->setData(QStringLiteral("0"), Id::TONE_TONE_CHANGED, {}, 0, false);
    host.clear();
    // changed is overloaded, and qOverload<>() picks the form without arguments.
    QSignalSpy changed(page->psData(), qOverload<>(&kov::ted::data::PsDataContainer::changed));

    page->reload();

    QCOMPARE(page->psData()->getData(Id::TONE_TONE_CHANGED, {}, 0), QStringLiteral("1"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(host.messages().size(), 0);
}

// Checks the block the tone page embeds: it sits in the page's DSP container, has twelve 7-bit
// units under an untitled group, and hides the 16-bit group and the enable button.
void TestTonePage::dspBlockIsReduced()
{
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    ToneDspEditorWidgetForPublish *dsp = page->dspBlock();
    QVERIFY(dsp);
    QCOMPARE(dsp->parentWidget(), page->dspEditorWidget());
    QCOMPARE(dsp->parameter7Units().size(), 12);
    auto *group7 = dsp->findChild<QGroupBox *>(QStringLiteral("groupBox7bit"));
    QVERIFY(group7->title().isEmpty());
    auto *grid = qobject_cast<QGridLayout *>(dsp->findChild<QWidget *>(QStringLiteral("parameter7Base"))->layout());
    QVERIFY(grid);
    // The units must fill the grid row by row, four to a row: unit 5 belongs in row 1, column 1,
    // and unit 11 in row 2, column 3.
    for (int i = 0; i < 12; ++i) {
        // Starting at -1 matters: for a unit that is not in the grid, indexOf() gives -1,
        // getItemPosition() leaves these variables alone, and the row comparison fails.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(dsp->parameter7Units().at(i)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, i / 4);
        QCOMPARE(column, i % 4);
    }
    QVERIFY(!dsp->findChild<QGroupBox *>(QStringLiteral("groupBox16bit"))->isVisibleTo(dsp));
    QVERIFY(!dsp->findChild<QPushButton *>(QStringLiteral("enableButton"))->isVisibleTo(dsp));
}

// Each row picks twice, so that the second choice is a real change whatever algorithm a fresh tone
// starts with. An empty name stands for some algorithm other than Through.
void TestTonePage::dspAlgorithmSetsDynamicPanning_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("panning");
    QTest::newRow("Through turns it off") << "" << "Through" << "0";
    QTest::newRow("another turns it on") << "Through" << "" << "1";
}

void TestTonePage::dspAlgorithmSetsDynamicPanning()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(QString, panning);

    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    auto *selector = page->dspBlock()->findChild<LookupComboBox *>(QStringLiteral("dspAlgorithm"));
    QVERIFY(selector->count() > 1);
    // "": an algorithm other than Through.
    const auto pick = [selector](const QString &name) {
        // A named algorithm is looked up directly. For an empty name the search starts at -1 and
        // stops at the first entry that is neither Through nor already selected; skipping the
        // current one is needed because a combo box signals no change when its index stays the
        // same.
        int at = name.isEmpty() ? -1 : selector->positionOf(name);
        for (int i = 0; at < 0 && i < selector->count(); ++i) {
            if (selector->itemText(i) != QLatin1String("Through") && i != selector->currentIndex())
                at = i;
        }
        selector->setCurrentIndex(at);
    };
    pick(first);
    pick(then);
    // The panning must change both in the set and on the page's own control, though the choice was
    // made in the DSP block.
    QCOMPARE(page->psData()->getData(Id::TONE_TONE_DYNAMIC_PANNING, {}, 0), panning);
    QCOMPARE(page->findParts(QStringLiteral("dynamicPanning"))->getWidgetValueAsString(), panning);
}

// The tone and drum pages show a loaded image, whatever they showed before.
void TestTonePage::reloadShowsTheSet_data()
{
    // Each entry pairs a row name with a function that builds the page, so the same shared reload
    // check serves both page types.
    kov::test::addReloadRows({{"tone", &kov::test::makePage<ToneEditorWidgetForPublish, PS::Tone>},
                              {"drum", &kov::test::makePage<DrumEditorWidgetForPublish, PS::Drum>}});
}

void TestTonePage::reloadShowsTheSet()
{
    EditorTestHost host;
    kov::test::runReloadRow(host);
}

// One edit, one undo step that gives back the whole set, the restored
// values sent: an envelope dial with every step it writes (typed or
// dragged, over steps a loaded tone holds apart), a halved dial, the DSP
// block, and the drum page's units, synchronized ones included.
void TestTonePage::editUndoesExactly_data()
{
    QTest::addColumn<bool>("drum");             // else the tone page
    QTest::addColumn<QStringList>("prepare");   // prepareRow
    QTest::addColumn<QList<int>>("synced");     // drum units whose sync buttons are on
    QTest::addColumn<QString>("control");       // boundControl
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("drag");

    // Builds one "key=value" text per pair, with the step number as the block: {2, 500} with the
    // filter rate id becomes "2|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE|0=500".
    const auto steps = [](const char *id, std::initializer_list<std::pair<int, int>> values) {
        QStringList out;
        for (const auto &v : values)
            out << QStringLiteral("%1|%2|0=%3").arg(v.first).arg(QLatin1String(id)).arg(v.second);
        return out;
    };
    const char *filterRate = "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE";
    const char *filterLevel = "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL";
    const char *ampRate = "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE";

    QTest::newRow("filter decay time, fresh tone") << false << QStringList{} << QList<int>{} << "filterDecayTime"
                                                   << "-10" << false;
    // Steps 2, 3 and 4 begin at 500, 600 and 700, three different values, so an undo that gave
    // them all one common value back would be caught. The fresh-tone row above cannot promise
    // that.
    QTest::newRow("filter decay time, steps apart") << false << steps(filterRate, {{2, 500}, {3, 600}, {4, 700}})
                                                    << QList<int>{} << "filterDecayTime" << "-10" << false;
    QTest::newRow("filter release level, steps apart") << false << steps(filterLevel, {{5, 100}, {6, 140}})
                                                       << QList<int>{} << "filterReleaseLevel" << "20" << false;
    QTest::newRow("pitch attack time") << false << QStringList{} << QList<int>{} << "pitchAttackTime" << "30"
                                       << false;
    // The same idea with a drag, where one gesture may pass through several positions and must
    // still end as a single undo step.
    QTest::newRow("amp release time dragged") << false << steps(ampRate, {{5, 300}, {6, 400}}) << QList<int>{}
                                              << "ampReleaseTime" << "-5" << true;
    QTest::newRow("amp decay time dragged, fresh tone") << false << QStringList{} << QList<int>{} << "ampDecayTime"
                                                        << "4" << true;
    // The top position is the special case of the halved dial, where 127 writes 255; undo has to
    // bring back the stored value, not one worked out from the dial's position.
    QTest::newRow("cutoff to the top") << false << QStringList{} << QList<int>{} << "tvfCutoff" << "127" << false;
    QTest::newRow("resonance dragged") << false << QStringList{} << QList<int>{} << "tvfResonance" << "60" << true;
    QTest::newRow("reverb send") << false << QStringList{} << QList<int>{} << "reverbSend" << "90" << false;
    QTest::newRow("DSP algorithm, fresh tone") << false << QStringList{} << QList<int>{} << "dspAlgorithm"
                                               << "Phaser" << false;
    // Chorus is chosen in advance, so undoing Phaser must lead back to a chosen algorithm along
    // with the rest of the set, while the row before starts from the fresh tone's state.
    QTest::newRow("DSP algorithm") << false << QStringList{"dspAlgorithm=Chorus"} << QList<int>{} << "dspAlgorithm"
                                   << "Phaser" << false;
    QTest::newRow("DSP dial") << false << QStringList{"dspAlgorithm=Chorus"} << QList<int>{} << "fader@0" << "20"
                              << false;
    QTest::newRow("drum volume") << true << QStringList{} << QList<int>{} << "volume@0" << "90" << false;
    QTest::newRow("drum filter decay dragged") << true << QStringList{} << QList<int>{} << "tvfDecayTime@2" << "20"
                                               << true;
    // The edited unit is one of the synchronized ones, so a single edit of pan@0 concerns units 0,
    // 1 and 2, and one undo has to restore them all. The next row does this with units that are
    // not neighbours, 1 and 3.
    QTest::newRow("drum pan on synced keys") << true << QStringList{} << QList<int>{0, 1, 2} << "pan@0" << "10"
                                             << false;
    QTest::newRow("drum coarse tune on synced keys") << true << QStringList{} << QList<int>{1, 3} << "dcoCoarse@1"
                                                     << "70" << false;
}

void TestTonePage::editUndoesExactly()
{
    QFETCH(bool, drum);
    QFETCH(QStringList, prepare);
    QFETCH(QList<int>, synced);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(bool, drag);

    EditorTestHost host;
    // The shared helpers work on the base class, so one pointer serves both page types; only the
    // drum branch needs the real type, to reach the units' sync buttons.
    EditorWidgetBase *page = nullptr;
    if (drum) {
        auto *drumPage = host.build<DrumEditorWidgetForPublish>(PS::Drum);
        // The sync buttons are set before the row is prepared and before the edit, so switching
        // them on is not part of the step to be undone. The numbers index units() directly and
        // must lie within it.
        for (int unit : synced)
            drumPage->units().at(unit)->syncButton()->setSyncState(true);
        page = drumPage;
    } else {
        page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    }
    kov::test::prepareRow(page, prepare);
    EditorPartsMixin *c = kov::test::boundControl(page, control);
    QVERIFY(c);
    // The edit is handed over as a callable instead of being made here, so that undoesExactly()
    // can look at the set before it as well as after it and after the undo.
    kov::test::undoesExactly(host, page, [&] { kov::test::userEdit(c, input, drag); });
}

KOV_FAMILY_TEST(TestTonePage)
#include "tst_tonepage.moc"
