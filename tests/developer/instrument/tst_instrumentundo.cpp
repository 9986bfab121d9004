// The developer instrument pages: one edit of a bound control is one undo
// step that gives back the whole set and sends what it restored, and one
// redo gives the edit back; a key range the page orders, a fader's whole
// drag (a split's upper key's with the ranges it orders) and a click of All
// Level Shift (which writes every step) included. A button that writes (a
// paste, the menu's block pastes too) is a step of its own: undo after it
// takes back the paste, not the edit made before it.
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"
#include "toneeditor/gui/developer/instrument/InstEditorWidget.h"
#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveParamEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveSplitEditorWidget.h"

#include <QTest>

using kov::test::EditorTestHost;
using kov::test::Outcome;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

enum class Page { Inst, Split, WaveSplit, Drum, Piano, Melody, Tone, WaveParam };

EditorWidgetBase *build(EditorTestHost &host, Page page)
{
    switch (page) {
    case Page::Inst: return host.build<InstEditorWidget>(PS::Inst);
    case Page::Split: return host.build<SplitEditorWidget>(PS::Split);
    case Page::WaveSplit: return host.build<WaveSplitEditorWidget>(PS::Split);
    case Page::Drum: return host.build<DrumEditorWidget>(PS::Drum);
    case Page::Piano: return host.build<PianoEditorWidget>(PS::Piano);
    case Page::Melody: return host.build<MelodyEditorWidget>(PS::Melody);
    case Page::Tone: return host.build<ToneEditorWidget>(PS::Tone);
    case Page::WaveParam: return host.build<WaveParamEditorWidget>(PS::WaveParam);
    }
    return nullptr;
}

} // namespace

class TestInstrumentUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editUndoesExactly_data();
    void editUndoesExactly();
    void buttonAfterAnEditIsOneStep_data();
    void buttonAfterAnEditIsOneStep();
    void splitUndoOrdersNothing();
};

void TestInstrumentUndo::editUndoesExactly_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QStringList>("prepare"); // prepareRow
    QTest::addColumn<QString>("control");     // namedWidget
    QTest::addColumn<QString>("input");       // userInput
    QTest::addColumn<Outcome>("outcome");

    // The envelope windows' levels, stored as the keyboard holds them (in
    // steps of 128): Split's of envelope 0, Inst's of its one envelope.
    const auto levels = [](const char *id, std::initializer_list<std::pair<int, int>> values) {
        QStringList out;
        for (const auto &v : values)
            out << QStringLiteral("0:%1|%2|0=%3").arg(v.first).arg(QLatin1String(id)).arg(v.second);
        return out;
    };
    const char *splitTva = "SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL";
    const char *instTvf = "INST_TVF_ENV_STEP_RATE_LEVEL_LEVEL";
    // Windows in the order the pages make them: KFF, TVA, TVF.
    QTest::newRow("split all level up, one click")
        << Page::Split << levels(splitTva, {{0, 1280}, {2, 0}, {5, 16256}}) << "allLevelUp@1" << "click"
        << Outcome::OneStep;
    QTest::newRow("split all level down, one wheel notch")
        << Page::Split << levels(splitTva, {{0, 1280}, {2, 0}, {3, 640}}) << "allLevelDown@1" << "wheel:-1"
        << Outcome::OneStep;
    QTest::newRow("inst all level up, one wheel notch")
        << Page::Inst << levels(instTvf, {{1, 1280}, {6, 128}}) << "allLevelUp@2" << "wheel:+1"
        << Outcome::OneStep;
    QTest::newRow("inst all level down, one click")
        << Page::Inst << levels(instTvf, {{1, 1280}, {4, 0}, {6, 128}}) << "allLevelDown@2" << "click"
        << Outcome::OneStep;
    QTest::newRow("split volume dragged") << Page::Split << QStringList{"ampVolume=100"} << "ampVolume" << "drag:80"
                                          << Outcome::OneStep;
    QTest::newRow("inst resonance dragged") << Page::Inst << QStringList{"tvfFilterResonance=8"}
                                            << "tvfFilterResonance" << "drag:20" << Outcome::OneStep;
    QTest::newRow("split envelope level dragged") << Page::Split << QStringList{"level@4=40"} << "level@4"
                                                  << "drag:70" << Outcome::OneStep;
    QTest::newRow("inst envelope rate dragged") << Page::Inst << QStringList{"rate@9=500"} << "rate@9"
                                                << "drag:470" << Outcome::OneStep;
    QTest::newRow("wave param fine dragged") << Page::WaveParam << QStringList{"fineWidget=600"} << "fineWidget"
                                             << "drag:630" << Outcome::OneStep;
    QTest::newRow("wave param normalization dragged") << Page::WaveParam << QStringList{"normalizationWidget=10"}
                                                      << "normalizationWidget" << "drag:40" << Outcome::OneStep;

    QTest::newRow("inst volume") << Page::Inst << QStringList{} << "ampVolume" << "90" << Outcome::OneStep;
    QTest::newRow("inst resonance") << Page::Inst << QStringList{} << "tvfFilterResonance" << "8" << Outcome::OneStep;
    QTest::newRow("inst touch table") << Page::Inst << QStringList{} << "tvaTouchDepthTable" << "linear_up"
                                      << Outcome::OneStep;
    QTest::newRow("split pan") << Page::Split << QStringList{} << "ampPan" << "3" << Outcome::OneStep;
    QTest::newRow("split fine") << Page::Split << QStringList{} << "dcoFine" << "255" << Outcome::OneStep;
    QTest::newRow("wave split key pushing the next") << Page::WaveSplit
                                                     << QStringList{"keyRangeHigh@0=40", "keyRangeHigh@1=60"}
                                                     << "keyRangeHigh@0" << "70" << Outcome::OneStep;
    // A drag of a split's upper key is one step with the ranges the page
    // orders after it, a pushed next split's included; a drag back to where
    // it began is none, unless it pushed the next split on the way.
    QTest::newRow("wave split key dragged") << Page::WaveSplit
                                            << QStringList{"keyRangeHigh@0=40", "keyRangeHigh@1=60"}
                                            << "keyRangeHigh@0" << "drag:48" << Outcome::OneStep;
    QTest::newRow("wave split key dragged, pushing the next")
        << Page::WaveSplit << QStringList{"keyRangeHigh@0=40", "keyRangeHigh@1=45", "keyRangeHigh@2=47"}
        << "keyRangeHigh@0" << "drag:50" << Outcome::OneStep;
    QTest::newRow("wave split key dragged away and back")
        << Page::WaveSplit << QStringList{"keyRangeHigh@0=45", "keyRangeHigh@1=60"} << "keyRangeHigh@0"
        << "drag:48>51>45" << Outcome::NoStep;
    QTest::newRow("wave split key dragged past the next and back")
        << Page::WaveSplit << QStringList{"keyRangeHigh@0=45", "keyRangeHigh@1=49"} << "keyRangeHigh@0"
        << "drag:51>45" << Outcome::OneStep;
    QTest::newRow("wave split key, fresh set") << Page::WaveSplit << QStringList{} << "keyRangeHigh@0" << "59"
                                               << Outcome::OneStep;
    // The set the program makes: every split from key 0 to key 127. The
    // undo puts back what the edit found, and orders no range on the way.
    QStringList emptySplitSet;
    for (int n = 0; n < 16; ++n) {
        emptySplitSet << QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_LOW|0=0").arg(n)
                      << QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_HIGH|0=127").arg(n);
    }
    QTest::newRow("wave split key, the program's empty set") << Page::WaveSplit << emptySplitSet << "keyRangeHigh@0"
                                                             << "59" << Outcome::OneStep;
    QTest::newRow("drum volume") << Page::Drum << QStringList{} << "volume" << "100" << Outcome::OneStep;
    QTest::newRow("drum pitch LFO rate") << Page::Drum << QStringList{} << "lfoVibRate" << "20" << Outcome::OneStep;
    QTest::newRow("piano layer volume") << Page::Piano << QStringList{} << "layerVolume@1" << "99" << Outcome::OneStep;
    QTest::newRow("piano vibrato rate") << Page::Piano << QStringList{} << "lfoVibRate" << "9" << Outcome::OneStep;
    QTest::newRow("melody volume") << Page::Melody << QStringList{} << "volume" << "80" << Outcome::OneStep;
    QTest::newRow("melody amp LFO rate") << Page::Melody << QStringList{} << "lfoAmpRate" << "30" << Outcome::OneStep;
    QTest::newRow("melody split key") << Page::Melody << QStringList{"keyRangeHigh@0=40", "keyRangeHigh@1=60"}
                                      << "keyRangeHigh@0" << "70" << Outcome::OneStep;
    QTest::newRow("tone lid depth") << Page::Tone << QStringList{} << "lidSimulatorDepth" << "60" << Outcome::OneStep;
    QTest::newRow("tone resonator") << Page::Tone << QStringList{} << "ResonatorNumber" << "2" << Outcome::OneStep;
    // A timbre type's choice renames its number after the new type: one
    // step for both.
    const auto timbre = [](const char *pair, const char *type, const char *number) {
        const QString prefix = QStringLiteral("|TONE_TONE_%1_TIMBRE_").arg(QLatin1String(pair));
        return QStringList{prefix + QStringLiteral("TYPE|0=") + QLatin1String(type),
                           prefix + QStringLiteral("NUM|0=") + QLatin1String(number)};
    };
    QTest::newRow("tone key-on timbre Drum to Melody") << Page::Tone << timbre("KEYON", "Drum", "DrumPresetData4")
                                                       << "keyOnTimbreType" << "Melody" << Outcome::OneStep;
    QTest::newRow("tone key-on timbre Melody to Drum") << Page::Tone << timbre("KEYON", "Melody", "MelodyPresetData4")
                                                       << "keyOnTimbreType" << "Drum" << Outcome::OneStep;
    QTest::newRow("tone key-off timbre Drum to Melody") << Page::Tone << timbre("KEYOFF", "Drum", "DrumPresetData4")
                                                        << "keyOffTimbreType" << "Melody" << Outcome::OneStep;
    QTest::newRow("tone key-off timbre Melody to Drum") << Page::Tone << timbre("KEYOFF", "Melody", "MelodyPresetData4")
                                                        << "keyOffTimbreType" << "Drum" << Outcome::OneStep;
}

void TestInstrumentUndo::editUndoesExactly()
{
    QFETCH(Page, page);
    QFETCH(QStringList, prepare);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(Outcome, outcome);

    EditorTestHost host;
    EditorWidgetBase *p = build(host, page);
    QVERIFY(p);
    kov::test::prepareRow(p, prepare);
    QWidget *w = kov::test::namedWidget(p, control);
    QVERIFY(w);
    kov::test::undoesExactly(host, p, [&] { kov::test::userInput(w, input); }, outcome);
}

void TestInstrumentUndo::buttonAfterAnEditIsOneStep_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QStringList>("prepare"); // prepareRow
    QTest::addColumn<QStringList>("setup");   // userInputs before the edit
    QTest::addColumn<QStringList>("edit");    // userInputs
    QTest::addColumn<QStringList>("action");  // userInputs

    // Key 0's splits copied, then its level edited, then pasted elsewhere.
    const QStringList piano{"layerEnable@0=1", "splitLevel@0=90", "velocityRangeTop@1=80"};
    QTest::newRow("piano paste") << Page::Piano << piano << QStringList{"copyButton@0 click"}
                                 << QStringList{"splitLevel@0 40"}
                                 << QStringList{"keySelectComboBox@0 index:5", "pasteButton@0 click"};
    QTest::newRow("piano paste region")
        << Page::Piano << piano << QStringList{"copyButton@0 click"} << QStringList{"splitLevel@0 40"}
        << QStringList{"regionHighKeySelectComboBox@0 index:6", "regionLowKeySelectComboBox@0 index:3",
                       "pasteRegionButton@0 click"};
    // A block copied, something else edited, then the block pasted onto
    // another: the menu's paste.
    QTest::newRow("drum instrument block paste")
        << Page::Drum
        << QStringList{"36|DRUM_DRUM_INSTRUMENTS_VOLUME|0=11", "36:2|DRUM_DRUM_INSTRUMENTS_SPLITS_RANGE_TOP|0=50",
                       "36:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0=3"}
        << QStringList{"assignKeySelect index:36", "menu:page copyCurrentInstBlock"} << QStringList{"lfoVibRate 20"}
        << QStringList{"assignKeySelect index:38", "menu:page pasteCurrentInstBlock"};
    QTest::newRow("wave split block paste")
        << Page::WaveSplit
        << QStringList{"0|SPLIT_WAVE_SPLITS_AMP_OFFSET|0=100", "0|SPLIT_WAVE_SPLITS_TVA_ENV_NUMBER|0=2"}
        << QStringList{"menu:WaveSplitUnitWidget@0 copyWaveSplitBlock"} << QStringList{"cutoff@0 40"}
        << QStringList{"menu:WaveSplitUnitWidget@1 pasteWaveSplitBlock"};
    QTest::newRow("wave param start block paste")
        << Page::WaveParam << QStringList{"1|WAVEPARAM_START_POINTS_POINT|0=5"}
        << QStringList{"startTypeWidget index:1", "menu:page copyCurrentStartBlock"}
        << QStringList{"normalizationWidget 10"}
        << QStringList{"startTypeWidget index:0", "menu:page pasteCurrentStartBlock"};
    QTest::newRow("wave param loop block paste")
        << Page::WaveParam << QStringList{"1|WAVEPARAM_LOOP_TUNE_RATE|0=77", "1|WAVEPARAM_LOOP_POINTS_END|0=999"}
        << QStringList{"loopTypeWidget index:1", "menu:page copyCurrentLoopBlock"}
        << QStringList{"normalizationWidget 10"}
        << QStringList{"loopTypeWidget index:0", "menu:page pasteCurrentLoopBlock"};
    QTest::newRow("melody split paste")
        << Page::Melody
        << QStringList{"2|MELODY_MELODY_SPLITS_KEY_RANGE_LOW|0=30", "2|MELODY_MELODY_SPLITS_VELOCITY_RANGE_HIGH|0=90"}
        << QStringList{"menu:MelodySplitUnitWidget@2 copyCurrentSplit"} << QStringList{"volume 80"}
        << QStringList{"menu:MelodySplitUnitWidget@5 pasteCurrentSplit"};
}

void TestInstrumentUndo::buttonAfterAnEditIsOneStep()
{
    QFETCH(Page, page);
    QFETCH(QStringList, prepare);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, edit);
    QFETCH(QStringList, action);

    EditorTestHost host;
    EditorWidgetBase *p = build(host, page);
    QVERIFY(p);
    kov::test::prepareRow(p, prepare);
    kov::test::userInputs(p, setup);
    kov::test::actionAfterEditUndoesExactly(
        host, p, [&] { kov::test::userInputs(p, edit); }, [&] { kov::test::userInputs(p, action); });
}

// The set as a window shows it, holding no key range (every split from key
// 0 to key 127): an upper key's edit orders the ranges, and undo gives back
// the set holding none of them, each key it put back sent once; it orders
// no range on the way.
void TestInstrumentUndo::splitUndoOrdersNothing()
{
    EditorTestHost host;
    EditorWidgetBase *p = build(host, Page::WaveSplit);
    QVERIFY(p);
    kov::ted::data::PsDataContainer *set = p->psData();
    const kov::test::SetImage before = kov::test::setImage(set);
    kov::test::userInput(kov::test::namedWidget(p, QStringLiteral("keyRangeHigh@0")), QStringLiteral("59"));
    QCOMPARE(set->getData(QStringLiteral("1|SPLIT_WAVE_SPLITS_KEY_LOW|0")), QStringLiteral("60"));
    host.clear();
    p->undoCurrentData();
    kov::test::compareImages(kov::test::setImage(set), before, "the image after undo");
    QStringList sent;
    for (const EditorTestHost::Write &w : host.writes()) {
        QVERIFY2(!sent.contains(w.key), qPrintable(w.key + QStringLiteral(" sent twice")));
        sent << w.key;
    }
    QVERIFY(sent.contains(QStringLiteral("0|SPLIT_WAVE_SPLITS_KEY_HIGH|0")));
    QVERIFY(sent.size() <= 32);
}

KOV_FAMILY_TEST(TestInstrumentUndo)
#include "tst_instrumentundo.moc"
