// The developer instrument pages: one edit of a bound control is one undo
// step that gives back the whole set and sends what it restored, and one
// redo gives the edit back; a key range the page orders included.
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"
#include "toneeditor/gui/developer/instrument/InstEditorWidget.h"
#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveSplitEditorWidget.h"

#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

enum class Page { Inst, Split, WaveSplit, Drum, Piano, Melody, Tone };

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
};

void TestInstrumentUndo::editUndoesExactly_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QStringList>("prepare"); // prepareRow
    QTest::addColumn<QString>("control");     // boundControl
    QTest::addColumn<QString>("input");

    QTest::newRow("inst volume") << Page::Inst << QStringList{} << "ampVolume" << "90";
    QTest::newRow("inst resonance") << Page::Inst << QStringList{} << "tvfFilterResonance" << "8";
    QTest::newRow("inst touch table") << Page::Inst << QStringList{} << "tvaTouchDepthTable" << "linear_up";
    QTest::newRow("split pan") << Page::Split << QStringList{} << "ampPan" << "3";
    QTest::newRow("split fine") << Page::Split << QStringList{} << "dcoFine" << "255";
    QTest::newRow("wave split key pushing the next") << Page::WaveSplit
                                                     << QStringList{"keyRangeHigh@0=40", "keyRangeHigh@1=60"}
                                                     << "keyRangeHigh@0" << "70";
    QTest::newRow("wave split key, fresh set") << Page::WaveSplit << QStringList{} << "keyRangeHigh@0" << "59";
    QTest::newRow("drum volume") << Page::Drum << QStringList{} << "volume" << "100";
    QTest::newRow("drum pitch LFO rate") << Page::Drum << QStringList{} << "lfoVibRate" << "20";
    QTest::newRow("piano layer volume") << Page::Piano << QStringList{} << "layerVolume@1" << "99";
    QTest::newRow("piano vibrato rate") << Page::Piano << QStringList{} << "lfoVibRate" << "9";
    QTest::newRow("melody volume") << Page::Melody << QStringList{} << "volume" << "80";
    QTest::newRow("melody amp LFO rate") << Page::Melody << QStringList{} << "lfoAmpRate" << "30";
    QTest::newRow("melody split key") << Page::Melody << QStringList{"keyRangeHigh@0=40", "keyRangeHigh@1=60"}
                                      << "keyRangeHigh@0" << "70";
    QTest::newRow("tone lid depth") << Page::Tone << QStringList{} << "lidSimulatorDepth" << "60";
    QTest::newRow("tone resonator") << Page::Tone << QStringList{} << "ResonatorNumber" << "2";
}

void TestInstrumentUndo::editUndoesExactly()
{
    QFETCH(Page, page);
    QFETCH(QStringList, prepare);
    QFETCH(QString, control);
    QFETCH(QString, input);

    EditorTestHost host;
    EditorWidgetBase *p = build(host, page);
    QVERIFY(p);
    kov::test::prepareRow(p, prepare);
    EditorPartsMixin *c = kov::test::boundControl(p, control);
    QVERIFY(c);
    kov::test::undoesExactly(host, p, [&] { c->setValueFromString(input); });
}

KOV_FAMILY_TEST(TestInstrumentUndo)
#include "tst_instrumentundo.moc"
