// The layer tone's step envelope editors: times to rates (clamped to the
// row) and levels to the graph's scale, titles and step units on their
// oscillator's keys, the graph rebuilt from this oscillator on any change of
// its parameters; and the simple graph's fixed layout.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeEditorWidget.h"
#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeStepUnitWidget.h"
#include "toneeditor/gui/developer/voice/TvaEnvelopeSimpleGraph.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
using namespace PS::Id::LayerTone;

namespace {

// The simple graph is abstract: it leaves the sustain index to a subclass.
class SimpleGraph : public TvaEnvelopeSimpleGraph
{
public:
    // Does nothing, because these tests pick no sustain step: the sustain they look at follows the
    // third point, as simpleGraphLayout checks.
    void setSustIndex(uint) override {}
};

// Each pair is level first, then rate. Both are unsigned, so a swapped pair would still compile.
// The list keeps the order given, which is the order of the steps along the graph.
QList<TvaEnvelopeStep> stepsOf(std::initializer_list<std::pair<quint32, quint32>> levelsAndRates)
{
    QList<TvaEnvelopeStep> steps;
    for (const auto &p : levelsAndRates) {
        TvaEnvelopeStep step;
        step.level = p.first;
        step.rate = p.second;
        steps.append(step);
    }
    return steps;
}

// Paints the widget at its current size, on screen or not, so callers that look at pixel positions
// must resize it first. A pixel that is still magenta afterwards was left unpainted.
QImage renderOnMagenta(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    // The empty flags replace the default ones, which would also draw the window background and
    // the children. With those on, the magenta could be covered where the graph itself paints
    // nothing.
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

} // namespace

// A slot with a partner ending in _data runs once for each row that partner adds, and QFETCH reads
// the row's columns by name and type. The tests share no members, so each sets up the editors or
// the graph it needs and can run alone. Q_OBJECT in a .cpp file is why the .moc file has to be
// included at the end.
class TestStepEnvelopes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeToRate_data();
    void timeToRate();
    void fixLevel_data();
    void fixLevel();
    void editors();
    void stepUnitsWriteTheirKeys_data();
    void stepUnitsWriteTheirKeys();
    void initializeWritesNothing_data();
    void initializeWritesNothing();
    void levelSteps();
    void graphFollowsTheEnvelope();
    void negativeOscillatorIsTheFirst();
    void publishHidesTheGraph();
    void simpleGraphNeedsFiveSteps();
    void simpleGraphLayout();
};

void TestStepEnvelopes::timeToRate_data()
{
    // The rows fit (127 - time) * 1023 / 127 with the fraction cut off, so a longer time gives a
    // lower rate. Time 1 gives 126 * 1023 / 127 = 1014.9, so 1014. Time 200 has to be held at 127
    // first, as an unsigned 127 - 200 would wrap to a huge number.
    QTest::addColumn<uint>("time");
    QTest::addColumn<uint>("rate");
    QTest::newRow("no time is immediate") << 0u << 1023u;
    QTest::newRow("1") << 1u << 1014u;
    QTest::newRow("64") << 64u << 507u;
    QTest::newRow("126") << 126u << 8u;
    QTest::newRow("the longest") << 127u << 0u;
    QTest::newRow("beyond the row counts as the longest") << 200u << 0u;
}

void TestStepEnvelopes::timeToRate()
{
    QFETCH(uint, time);
    QFETCH(uint, rate);
    // The conversion needs neither a host nor a parameter set, so a bare editor will do. Amp and
    // pitch are held to the same rows: their times run on one scale although their level ranges
    // differ.
    LayerToneAmpEnvelopeEditorWidget editor(0, nullptr);
    QCOMPARE(editor.timeToRate(time), rate);
    LayerTonePitchEnvelopeEditorWidget pitch(0, nullptr);
    QCOMPARE(pitch.timeToRate(time), rate);
}

void TestStepEnvelopes::fixLevel_data()
{
    QTest::addColumn<bool>("pitch");
    QTest::addColumn<uint>("level");
    QTest::addColumn<uint>("fixed");
    // Levels are stretched to the graph's 0 to 12287 by level * 12287 / maximum, cut to a whole
    // number. The maximum is 511 for pitch and 127 for the filter: 256 * 12287 / 511 = 6155.5
    // gives 6155, and 64 * 12287 / 127 = 6191.9 gives 6191.
    QTest::newRow("pitch centre") << true << 256u << 6155u;
    QTest::newRow("pitch top") << true << 511u << 12287u;
    QTest::newRow("filter middle") << false << 64u << 6191u;
    QTest::newRow("filter top") << false << 127u << 12287u;
}

void TestStepEnvelopes::fixLevel()
{
    QFETCH(bool, pitch);
    QFETCH(uint, level);
    QFETCH(uint, fixed);
    LayerTonePitchEnvelopeEditorWidget pitchEditor(0, nullptr);
    LayerToneFilterEnvelopeEditorWidget filterEditor(0, nullptr);
    // The cast gives both branches the base type, since the two editor classes do not convert to
    // each other. Binding a reference copies nothing, and fixLevel still answers with the range of
    // the editor chosen.
    const LevelTimeEnvelopeEditorWidget &editor = pitch ? static_cast<LevelTimeEnvelopeEditorWidget &>(pitchEditor)
                                                        : filterEditor;
    QCOMPARE(editor.fixLevel(level), fixed);
}

void TestStepEnvelopes::editors()
{
    // The pattern matches any non-empty warning, so a message logged while the editors are built
    // fails this test even when every comparison holds.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *pitch = host.build<LayerTonePitchEnvelopeEditorWidget>(PS::LayerTone, 0, nullptr);
    auto *filter = host.build<LayerToneFilterEnvelopeEditorWidget>(PS::LayerTone, 0, nullptr);
    // Oscillators count from 0 here and from 1 in the titles, so 5 gives OSC6.
    auto *amp = host.build<LayerToneAmpEnvelopeEditorWidget>(PS::LayerTone, 5, nullptr);
    QCOMPARE(pitch->windowTitle(), QStringLiteral("OSC1 Pitch Envelope"));
    QCOMPARE(filter->windowTitle(), QStringLiteral("OSC1 Filter Envelope"));
    QCOMPARE(amp->windowTitle(), QStringLiteral("OSC6 Amp Envelope"));

    QCOMPARE(pitch->stepUnits().size(), 4);
    // Each step adds two parts, a level and a time, and step 0 counts in full although its time
    // fader is hidden: 4 steps give 8 parts, 7 give 14.
    QCOMPARE(pitch->partsList().size(), 8);
    QCOMPARE(amp->partsList().size(), 14);
    QCOMPARE(amp->partsList().at(0), amp->stepUnits().at(0)->findParts(QStringLiteral("level")));
    QCOMPARE(amp->partsList().at(1), amp->stepUnits().at(0)->findParts(QStringLiteral("time")));
    QStringList names;
    // The names tie step indexes to stages: index 5 is Release 1, the step that the sustain index
    // of 5 further down refers to.
    for (LevelTimeEnvelopeStepUnitWidget *unit : amp->stepUnits())
        names.append(unit->findChild<QLabel *>(QStringLiteral("label"))->text());
    QCOMPARE(names, (QStringList{"Initial", "Attack", "Decay 1", "Decay 2", "Decay 3", "Release 1", "Release 2"}));

    // Step 0 has a level only and the captions; the others no captions.
    LevelTimeEnvelopeStepUnitWidget *first = amp->stepUnits().at(0);
    LevelTimeEnvelopeStepUnitWidget *second = amp->stepUnits().at(1);
    // isVisibleTo tells whether a child would show once its unit does, so these checks do not
    // depend on the editor being on screen.
    QVERIFY(!first->findChild<SimpleFader *>(QStringLiteral("time"))->isVisibleTo(first));
    QVERIFY(first->findChild<QLabel *>(QStringLiteral("levelLabel"))->isVisibleTo(first));
    QVERIFY(second->findChild<SimpleFader *>(QStringLiteral("time"))->isVisibleTo(second));
    QVERIFY(!second->findChild<QLabel *>(QStringLiteral("timeLabel"))->isVisibleTo(second));

    // The graphs: pitch with its centre line and sustain before Release,
    // the others without and before Release 1; the top is the level's maximum.
    QVERIFY(pitch->graph()->m_horzCenterLine);
    // The index names the step that follows the sustain. Pitch has four steps, so 3 is its last
    // one.
    QCOMPARE(pitch->graph()->sustIndex(), 3u);
    QCOMPARE(pitch->graph()->maxLevel(), 511u);
    QVERIFY(!filter->graph()->m_horzCenterLine);
    QCOMPARE(filter->graph()->sustIndex(), 5u);
    QCOMPARE(filter->graph()->maxLevel(), 127u);
    QCOMPARE(amp->graph()->steps().size(), 7);
    QCOMPARE(pitch->graph()->steps().at(0).level, 256u); // the pitch level's default, not scaled
    // Rate 1023 is what a time of 0 gives, so the first level is there at once.
    QCOMPARE(amp->graph()->steps().at(0).rate, 1023u);
    QCOMPARE(amp->category(), PS::LayerTone);
    QCOMPARE(amp->stepUnits().at(3)->category(), PS::LayerTone);
}

void TestStepEnvelopes::stepUnitsWriteTheirKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::newRow("time") << "time" << "4:6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0";
    QTest::newRow("level") << "level" << "4:6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL|0";
}

void TestStepEnvelopes::stepUnitsWriteTheirKeys()
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    EditorTestHost host;
    auto *amp = host.build<LayerToneAmpEnvelopeEditorWidget>(PS::LayerTone, 4, nullptr);
    // Building the editor may already have left records. Clearing them lets the counts below stand
    // for the one edit.
    host.clear();
    // Step 6 of oscillator 4 has to give a key that begins 4:6, oscillator first and step second.
    amp->stepUnits().at(6)->findParts(control)->setValueFromString(QStringLiteral("127"));
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, key);
    QCOMPARE(host.messages().size(), 1);
    QCOMPARE(host.messages().at(0).block, (QVector<unsigned short>{4, 6}));
    // The graph shows the change.
    const TvaEnvelopeStep step = amp->graph()->steps().at(6);
    // The same input ends in two forms: a time of 127 becomes rate 0, while a level of 127 stays
    // 127, because the steps hold levels unscaled.
    QCOMPARE(control == QLatin1String("time") ? step.rate : step.level, control == QLatin1String("time") ? 0u : 127u);
}

void TestStepEnvelopes::initializeWritesNothing_data()
{
    QTest::addColumn<bool>("pitch");
    QTest::addColumn<QString>("levelKey");
    QTest::addColumn<QString>("timeKey");
    QTest::addColumn<QString>("level");
    // 500 is not the pitch level's default of 256, so an initialize that put defaults back would
    // show as a difference.
    QTest::newRow("pitch") << true << QStringLiteral("0:1|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL|0")
                           << QStringLiteral("0:1|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0")
                           << QStringLiteral("500");
    QTest::newRow("amp") << false << QStringLiteral("0:2|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL|0")
                         << QStringLiteral("0:2|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0")
                         << QStringLiteral("100");
}

// An owner that gives the editor a set it has not locked: initializing
// builds the steps and shows the envelope, and writes nothing over what
// the set holds, nor sends anything.
void TestStepEnvelopes::initializeWritesNothing()
{
    QFETCH(bool, pitch);
    QFETCH(QString, levelKey);
    QFETCH(QString, timeKey);
    QFETCH(QString, level);
    EditorTestHost host;
    kov::ted::data::PsDataContainer *set = host.createSet(PS::LayerTone);
    set->unlock();
    unsigned int id = 0;
    QVector<unsigned short> block;
    unsigned int index = 0;
    // The key is taken apart because this form of setData wants id, block and index separately.
    // The same three variables serve the time key next, so each extraction has to come right
    // before its own setData.
    QVERIFY(set->extractPsInfoFromKey(levelKey, id, block, index));
    set->setData(level, id, block, index, false);
    QVERIFY(set->extractPsInfoFromKey(timeKey, id, block, index));
    set->setData(QStringLiteral("64"), id, block, index, false);
    // Taken after both values are in, and followed by a clear, so that a difference or a record
    // found later comes from the editor.
    const QMap<QString, QString> before = set->dumpedData();
    host.clear();

    std::unique_ptr<LevelTimeEnvelopeEditorWidget> editor;
    if (pitch)
        editor = std::make_unique<LayerTonePitchEnvelopeEditorWidget>(0, nullptr);
    else
        editor = std::make_unique<LayerToneAmpEnvelopeEditorWidget>(0, nullptr);
    // The editor is made by hand and not through host.build, so that it gets this very set. The
    // set goes in before initialize, which shows the envelope from it.
    editor->setPsData(set);
    editor->initialize();
    QCOMPARE(set->dumpedData(), before);
    QVERIFY(host.writes().isEmpty());
    QCOMPARE(host.messages().size(), 0);
    QCOMPARE(editor->stepUnits().size(), pitch ? 4 : 7);
}

void TestStepEnvelopes::levelSteps()
{
    EditorTestHost host;
    auto *filter = host.build<LayerToneFilterEnvelopeEditorWidget>(PS::LayerTone, 2, nullptr);
    LevelTimeEnvelopeStepUnitWidget *unit = filter->stepUnits().at(1);
    auto *level = unit->findChild<SimpleFader *>(QStringLiteral("level"));
    QSignalSpy emitted(level, &SimpleFader::psDataChangeRequired);

    unit->decreaseLevel(); // at 0: nothing
    QCOMPARE(emitted.size(), 0);
    // One call moves the level by one, from 0 to 1, and the result is stored at oscillator 2, step
    // 1.
    unit->increaseLevel();
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(filter->psData()->getData(QStringLiteral("2:1|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL|0")),
             QStringLiteral("1"));
    // Jumping to the maximum may emit and write too, so the spy and the host are both emptied
    // before the step at the top is counted.
    level->setValueFromString(QStringLiteral("127"));
    emitted.clear();
    host.clear();
    unit->increaseLevel(); // at the top: the maximum once more
    // The two ends differ: at 0 a decrease emits nothing, but at 127 an increase emits 127 again,
    // and that repeat is also written.
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.at(0).at(0).toString(), QStringLiteral("127"));
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).value, QStringLiteral("127"));

    // The pitch level's 0 is shown as -256.
    auto *pitch = host.build<LayerTonePitchEnvelopeEditorWidget>(PS::LayerTone, 0, nullptr);
    auto *pitchLevel = pitch->stepUnits().at(2)->findChild<SimpleFader *>(QStringLiteral("level"));
    // The string carries the raw value, not the one on display. With an offset of 256, raw 0 reads
    // 0 - 256 = -256 and the centre 256 reads 0. The lower stop is raw 0, so the decrease below
    // emits nothing.
    pitchLevel->setValueFromString(QStringLiteral("0"));
    QCOMPARE(pitchLevel->m_value, 0u);
    QCOMPARE(pitchLevel->m_displayOffset, 256u);
    QSignalSpy pitchEmitted(pitchLevel, &SimpleFader::psDataChangeRequired);
    pitch->stepUnits().at(2)->decreaseLevel();
    QCOMPARE(pitchEmitted.size(), 0);
}

void TestStepEnvelopes::graphFollowsTheEnvelope()
{
    EditorTestHost host;
    auto *pitch = host.build<LayerTonePitchEnvelopeEditorWidget>(PS::LayerTone, 1, nullptr);
    kov::ted::data::PsDataContainer *set = pitch->psData();
    // This form of setData takes the key first, the longer one above takes the value first; both
    // are strings, so a swap compiles. Writing to the set and not through a fader shows that the
    // graph follows the set itself.
    set->setData(QStringLiteral("1:2|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("400"));
    QCOMPARE(pitch->graph()->steps().at(2).level, 400u);

    // A change on another oscillator rebuilds this one's graph, unchanged.
    pitch->graph()->setSteps({});
    // The graph was emptied first so that a rebuild can be seen at all. It gets its four steps
    // back, and step 2 still reads 400, not the 100 written to oscillator 3.
    set->setData(QStringLiteral("3:2|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("100"));
    QCOMPARE(pitch->graph()->steps().size(), 4);
    QCOMPARE(pitch->graph()->steps().at(2).level, 400u);

    // Another parameter leaves it alone.
    pitch->graph()->setSteps({});
    // Here the emptied graph works the other way round: had the cutoff change set off a rebuild,
    // there would be steps again.
    set->setData(QStringLiteral("1|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0"), QStringLiteral("10"));
    QVERIFY(pitch->graph()->steps().isEmpty());

    // A reload shows the set in the faders and the graph.
    set->setData(QStringLiteral("1:3|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0"), QStringLiteral("64"));
    pitch->reload();
    // Time 64 reaches the graph as rate 63 * 1023 / 127 = 507, while the fader keeps the time
    // itself.
    QCOMPARE(pitch->graph()->steps().at(3).rate, 507u);
    QCOMPARE(pitch->stepUnits().at(3)->findParts(QStringLiteral("time"))->getWidgetValueAsString(), QStringLiteral("64"));
}

void TestStepEnvelopes::negativeOscillatorIsTheFirst()
{
    EditorTestHost host;
    // A negative index is taken as 0 for the title and for the keys alike, so step 2 is written
    // under 0:2.
    auto *amp = host.build<LayerToneAmpEnvelopeEditorWidget>(PS::LayerTone, -1, nullptr);
    QCOMPARE(amp->windowTitle(), QStringLiteral("OSC1 Amp Envelope"));
    QCOMPARE(amp->stepUnits().size(), 7);
    host.clear();
    amp->stepUnits().at(2)->findParts(QStringLiteral("time"))->setValueFromString(QStringLiteral("5"));
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, QStringLiteral("0:2|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0"));
}

void TestStepEnvelopes::publishHidesTheGraph()
{
    EditorTestHost host;
    auto *amp = host.build<LayerToneAmpEnvelopeEditorWidget>(PS::LayerTone, 0, nullptr);
    // Checked beforehand as well, so that the hidden state afterwards is known to come from
    // setupForPublish.
    QVERIFY(amp->graph()->isVisibleTo(amp));
    amp->setupForPublish();
    QVERIFY(!amp->graph()->isVisibleTo(amp));
    QVERIFY(amp->stepUnits().at(0)->isVisibleTo(amp));
}

void TestStepEnvelopes::simpleGraphNeedsFiveSteps()
{
    SimpleGraph graph;
    graph.resize(200, 100);
    // Four steps are one short of what the layout needs, so points gives an empty list and
    // painting leaves out even the background: both pixels stay magenta.
    graph.setSteps(stepsOf({{100, 0}, {200, 0}, {300, 0}, {400, 0}}));
    QVERIFY(graph.points(QSizeF(200, 100)).isEmpty());
    const QImage untouched = renderOnMagenta(&graph);
    QCOMPARE(untouched.pixel(100, 50), QColor(Qt::magenta).rgb());
    QCOMPARE(untouched.pixel(0, 0), QColor(Qt::magenta).rgb());

    graph.setSteps(stepsOf({{100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}}));
    const QImage painted = renderOnMagenta(&graph);
    // Levels up to 500 of 12287 keep the line about 4 pixels from the bottom at height 100, so the
    // top right corner shows the plain background colour.
    QCOMPARE(painted.pixel(199, 1), QColor(32, 32, 48).rgb());
}

void TestStepEnvelopes::simpleGraphLayout()
{
    SimpleGraph graph;
    // Level 12287 on the top edge, 0 on the bottom; rate 1023 adds no width.
    graph.setSteps(stepsOf({{12287, 1023}, {0, 0}, {6000, 512}, {3000, 0}, {0, 1023}}));
    // Five steps make six points because the sustain adds one. A step takes up to a fifth of the
    // width, 500 / 5 = 100, and less the higher its rate.
    const QList<QPointF> points = graph.points(QSizeF(500, 120));
    QCOMPARE(points.size(), 6);
    QCOMPARE(points.at(0), QPointF(0, 0));
    // Rate 0 takes the full fifth, so x is 100, and level 0 lies on the bottom edge.
    QCOMPARE(points.at(1), QPointF(100, 120));
    // The sustain: a copy of the third point one fifth further right.
    QCOMPARE(points.at(3).y(), points.at(2).y());
    QCOMPARE(points.at(3).x() - points.at(2).x(), 100.0);
    // After the sustain the points run one place ahead of the steps: point 5 is the last step, at
    // index 4. Its rate of 1023 adds no width, so the line drops straight down to level 0.
    QCOMPARE(points.at(5).x(), points.at(4).x());
    QCOMPARE(points.at(5).y(), 120.0);

    // The dotted sustain segment: along it some pixels are line, some not.
    graph.resize(500, 120);
    graph.setSteps(stepsOf({{6000, 0}, {6000, 0}, {6000, 0}, {6000, 0}, {6000, 0}}));
    const QList<QPointF> flat = graph.points(QSizeF(500, 120));
    const QImage image = renderOnMagenta(&graph);
    // Equal levels put the segments looked at on one row: 120 - 6000 * 120 / 12287 = 61.4, cut to
    // 61.
    const int y = int(flat.at(2).y());
    int line = 0;
    int gaps = 0;
    // Ten pixels are left out at both ends to keep clear of the points. Blue tells the line from
    // the background, whose blue is 48. An unpainted magenta pixel has blue 255 and would count as
    // line, so the count relies on the graph filling its background.
    for (int x = int(flat.at(2).x()) + 10; x < int(flat.at(3).x()) - 10; ++x)
        (qBlue(image.pixel(x, y)) > 200 ? line : gaps)++;
    QVERIFY(line > 0);
    QVERIFY(gaps > 0);
    // A solid segment has no gaps.
    int solidGaps = 0;
    // The comparison gives the gaps above their meaning: a solid line measured with the same
    // threshold has none.
    for (int x = int(flat.at(0).x()) + 10; x < int(flat.at(1).x()) - 10; ++x)
        solidGaps += qBlue(image.pixel(x, y)) <= 200;
    QCOMPARE(solidGaps, 0);
}

KOV_FAMILY_TEST(TestStepEnvelopes)
#include "tst_stepenvelopes.moc"
