// The developer voice pages: one edit of a bound control is one undo step
// that gives back the whole set and sends what it restored, and one redo
// gives the edit back; a fader's whole drag is one edit, however many
// values it sent on the way, and a drag back to where it began is none; a
// change made while the strip is held is one at the release, and an undo
// during a drag takes back that drag. A button that writes (a paste, a
// curve copy) is a step of its own: undo after it takes back the button,
// not the edit made before it.
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/gui/developer/voice/LMMelodyEditorWidget.h"
#include "toneeditor/gui/developer/voice/LMPianoEditorWidget.h"
#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeEditorWidget.h"
#include "toneeditor/gui/developer/voice/ResonatorEditorWidget.h"
#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"
#include "toneeditor/gui/developer/voice/ToneStretchTuneEditorWidget.h"

#include <QTest>

using kov::test::EditorTestHost;
using kov::test::Outcome;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

enum class Page { StretchTune, ToneStretchTune, Resonator, AmpEnvelope, PitchEnvelope, LMPiano, LMMelody };

EditorWidgetBase *build(EditorTestHost &host, Page page)
{
    switch (page) {
    case Page::StretchTune: return host.build<StretchTuneEditorWidget>(PS::StretchTune);
    case Page::ToneStretchTune: return host.build<ToneStretchTuneEditorWidget>(PS::ToneStretchTune);
    case Page::Resonator: return host.build<ResonatorEditorWidget>(PS::Resonator);
    case Page::AmpEnvelope: return host.build<LayerToneAmpEnvelopeEditorWidget>(PS::LayerTone, 1, nullptr);
    case Page::PitchEnvelope: return host.build<LayerTonePitchEnvelopeEditorWidget>(PS::LayerTone, 0, nullptr);
    case Page::LMPiano: return host.build<LMPianoEditorWidget>(PS::LMPiano);
    case Page::LMMelody: return host.build<LMMelodyEditorWidget>(PS::LMMelody);
    }
    return nullptr;
}

} // namespace

class TestVoiceUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editUndoesExactly_data();
    void editUndoesExactly();
    void buttonAfterAnEditIsOneStep_data();
    void buttonAfterAnEditIsOneStep();
};

void TestVoiceUndo::editUndoesExactly_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QStringList>("prepare"); // prepareRow
    QTest::addColumn<QString>("control");     // namedWidget
    QTest::addColumn<QString>("input");       // userInput
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("stretch tuning typed") << Page::StretchTune << QStringList{} << "Tuning" << "542"
                                          << Outcome::OneStep;
    QTest::newRow("stretch tuning dragged") << Page::StretchTune << QStringList{"Tuning=512"} << "Tuning"
                                            << "drag:542" << Outcome::OneStep;
    QTest::newRow("tone stretch tuning dragged down") << Page::ToneStretchTune << QStringList{"Tuning=512"}
                                                      << "Tuning" << "drag:490" << Outcome::OneStep;
    QTest::newRow("resonator volume dragged") << Page::Resonator << QStringList{"Volume=40"} << "Volume"
                                              << "drag:70" << Outcome::OneStep;
    QTest::newRow("resonator noise cutoff dragged") << Page::Resonator << QStringList{"DN_HPFCutoff1=10"}
                                                    << "DN_HPFCutoff1" << "drag:25" << Outcome::OneStep;
    QTest::newRow("amp envelope level dragged") << Page::AmpEnvelope << QStringList{"level@2=40"} << "level@2"
                                                << "drag:60" << Outcome::OneStep;
    QTest::newRow("amp envelope time dragged") << Page::AmpEnvelope << QStringList{"time@3=30"} << "time@3"
                                               << "drag:12" << Outcome::OneStep;
    QTest::newRow("pitch envelope level dragged") << Page::PitchEnvelope << QStringList{"level@1=30"} << "level@1"
                                                  << "drag:10" << Outcome::OneStep;
    QTest::newRow("stretch tuning dragged away and back") << Page::StretchTune << QStringList{"Tuning=512"}
                                                          << "Tuning" << "drag:530>512" << Outcome::NoStep;
    // A change made while the strip is held without moving is a step of
    // its own at the release; an undo asked for during a drag takes the drag
    // so far back, not the edit before it, and the drag goes on from there.
    QTest::newRow("stretch tuning, a wheel notch while held") << Page::StretchTune << QStringList{"Tuning=405"}
                                                              << "Tuning" << "held:wheel:+1" << Outcome::OneStep;
    QTest::newRow("stretch tuning, Up twice while held") << Page::StretchTune << QStringList{"Tuning=405"}
                                                         << "Tuning" << "held:keys:+2" << Outcome::OneStep;
    QTest::newRow("stretch tuning, undo during a drag") << Page::StretchTune << QStringList{"Tuning=512"}
                                                        << "Tuning" << "drag:530>undo>540" << Outcome::OneStep;
    QTest::newRow("amp envelope level, undo during a drag") << Page::AmpEnvelope << QStringList{"level@2=40"}
                                                            << "level@2" << "drag:60>undo>50" << Outcome::OneStep;
}

void TestVoiceUndo::editUndoesExactly()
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

void TestVoiceUndo::buttonAfterAnEditIsOneStep_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QStringList>("prepare"); // prepareRow
    QTest::addColumn<QStringList>("setup");   // userInputs before the edit
    QTest::addColumn<QStringList>("edit");    // userInputs
    QTest::addColumn<QStringList>("action");  // userInputs

    // Key 0's splits copied, then its level edited, then pasted elsewhere.
    const QStringList lmPiano{"layerEnable@0=1", "splitLevel@0=90", "velocityLow@2=12"};
    QTest::newRow("LM piano paste") << Page::LMPiano << lmPiano << QStringList{"copyButton@0 click"}
                                    << QStringList{"splitLevel@0 40"}
                                    << QStringList{"keySelectComboBox@0 index:5", "pasteButton@0 click"};
    QTest::newRow("LM piano paste region")
        << Page::LMPiano << lmPiano << QStringList{"copyButton@0 click"} << QStringList{"splitLevel@0 40"}
        << QStringList{"regionHighKeySelectComboBox@0 index:6", "regionLowKeySelectComboBox@0 index:3",
                       "pasteRegionButton@0 click"};
    // A tuning of block (0, 0) edited, then that curve copied.
    QTest::newRow("stretch tuning copy to all") << Page::StretchTune << QStringList{} << QStringList{}
                                                << QStringList{"Tuning 519"} << QStringList{"copybutton1 click"};
    QTest::newRow("stretch tuning copy to one") << Page::StretchTune << QStringList{} << QStringList{}
                                                << QStringList{"Tuning 519"}
                                                << QStringList{"copySplit3 index:2", "copybutton2 click"};
    // Split 2's key range copied, another split's edited, then pasted.
    QTest::newRow("LM melody split paste")
        << Page::LMMelody
        << QStringList{"2|LMMELODY_MELODY_SPLITS_KEY_RANGE_LOW|0=30", "2|LMMELODY_MELODY_SPLITS_KEY_RANGE_HIGH|0=50"}
        << QStringList{"menu:LMMelodySplitUnitWidget@2 copyCurrentSplit"} << QStringList{"keyRangeLow@3 4"}
        << QStringList{"menu:LMMelodySplitUnitWidget@5 pasteCurrentSplit"};
}

void TestVoiceUndo::buttonAfterAnEditIsOneStep()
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

KOV_FAMILY_TEST(TestVoiceUndo)
#include "tst_voiceundo.moc"
