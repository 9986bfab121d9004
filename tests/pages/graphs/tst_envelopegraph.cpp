// The envelope graph draws its steps where they belong, and the graph units
// ask their owner for exactly their steps and redraw only after a change.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/pages/graphs/ToneEnvGraphWidgetSub.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include <QImage>
#include <QLayout>
#include <QTest>

#include <functional>
#include <memory>

using namespace kov::ted::gui;
using kov::test::EditorTestHost;
namespace PS = kov::dman::sysex::PS;

// Makes the list of points a type QVariant can carry, which the test table needs to store it in a
// column and fetch it again.
Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

const QColor kBack(32, 32, 48);
const QColor kLine(128, 128, 255);

// Builds the step list from {level, rate} pairs in that order, so a table row reads like its
// points: {96, 511} is level 96 reached at rate 511.
QList<TvaEnvelopeStep> steps(std::initializer_list<std::pair<quint32, quint32>> levelRates)
{
    QList<TvaEnvelopeStep> list;
    for (const auto &[level, rate] : levelRates)
        list.append({level, rate});
    return list;
}

// The expected coordinates are written to three decimals, so they can be off by up to 0.0005; a
// tolerance of 0.01 absorbs that and still catches a shift of a fraction of a pixel.
bool near(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01;
}

// An owner that answers every step with fixed values and counts the questions.
class Owner : public EditorWidgetBase
{
public:
    explicit Owner(Category category) : m_category(category) {}
    Category category() const override { return m_category; }
    int getEnvelopeData(int step, unsigned int envelope, bool level) override
    {
        // Recorded in call order, because units() compares the whole list and so checks the
        // sequence as well as the content.
        asked.append({step, int(envelope), level});
        // Level 64 is half of the maximum 128, so the points sit at mid-height. As times, 0 for
        // step 0 and 64 for the others become the rates 1023 and 511, the same steps as the row
        // "amp graph with every dial at 0".
        return level ? 64 : (step == 0 ? 0 : 64);
    }
    struct Question {
        int step;
        int envelope;
        bool level;
        bool operator==(const Question &o) const { return step == o.step && envelope == o.envelope && level == o.level; }
    };
    QList<Question> asked;

private:
    Category m_category;
};

using UnitFactory = std::function<ToneEnvGraphWidgetSub *(EditorWidgetBase *)>;

// Turns a unit class into a value that a table row can hold. The lambda returns the new unit
// through its base type, so one test body serves all the classes.
template <class Unit>
UnitFactory factory()
{
    return [](EditorWidgetBase *owner) { return new Unit(owner); };
}

} // namespace

// Has to stand at global scope, outside the unnamed namespace, and ahead of units_data(), which
// uses the type as a column.
Q_DECLARE_METATYPE(UnitFactory)

class TestEnvelopeGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void points_data();
    void points();
    void paintsTheWorkedExample();
    void units_data();
    void units();
    void timeToRate_data();
    void timeToRate();
    void redrawsOnceAfterAChangeAndNeverWithoutOne();
};

void TestEnvelopeGraph::points_data()
{
    QTest::addColumn<QList<TvaEnvelopeStep>>("steps");
    QTest::addColumn<uint>("sustain");
    QTest::addColumn<QSizeF>("surface");
    QTest::addColumn<QList<QPointF>>("expected");

    // Four steps on a width of 200 give each a slot of 50. Rate 1023 adds nothing to x, and rate
    // 511 adds (1023 - 511) / 1023 * 50 = 25.024. The plateau after the third point adds one whole
    // slot, 37.537 + 50 = 87.537, at the same height. Height runs downwards: level 96 of 128 on a
    // height of 100 lies at y = 25.
    QTest::newRow("worked example: plateau after the third point")
        << steps({{64, 1023}, {96, 511}, {32, 767}, {64, 255}}) << 3u << QSizeF(200, 100)
        << QList<QPointF>{{0, 50}, {25.024, 25}, {37.537, 75}, {87.537, 75}, {125.073, 50}};
    // Index 255 lies beyond the four steps, so no plateau point is inserted and the last point
    // comes 50 earlier than in the row above, at 75.073 instead of 125.073.
    QTest::newRow("no sustain: n points") << steps({{64, 1023}, {96, 511}, {32, 767}, {64, 255}}) << 255u
                                          << QSizeF(200, 100)
                                          << QList<QPointF>{{0, 50}, {25.024, 25}, {37.537, 75}, {75.073, 50}};
    QTest::newRow("one step at full rate and level 0: bottom-left corner")
        << steps({{0, 1023}}) << 255u << QSizeF(200, 100) << QList<QPointF>{{0, 100}};
    // The slot width is the surface divided by the steps alone, 100 / 2 = 50. The plateau takes a
    // further slot on top of that, so x = 150 is expected and the points are not squeezed to fit.
    // Sustain index 2 equals the step count and still yields a plateau, after the last step.
    QTest::newRow("all rates 0 run past the right edge")
        << steps({{0, 0}, {0, 0}}) << 2u << QSizeF(100, 10) << QList<QPointF>{{50, 10}, {100, 10}, {150, 10}};
    QTest::newRow("amp graph with every dial at 0")
        << steps({{64, 1023}, {64, 511}, {64, 511}, {64, 511}}) << 3u << QSizeF(200, 100)
        << QList<QPointF>{{0, 50}, {25.024, 50}, {50.049, 50}, {100.049, 50}, {125.073, 50}};
    QTest::newRow("empty") << QList<TvaEnvelopeStep>{} << 3u << QSizeF(200, 100) << QList<QPointF>{};
}

void TestEnvelopeGraph::points()
{
    QFETCH(QList<TvaEnvelopeStep>, steps);
    QFETCH(uint, sustain);
    QFETCH(QSizeF, surface);
    QFETCH(QList<QPointF>, expected);

    TvaEnvelopeGraph graph;
    QCOMPARE(graph.maxLevel(), 128u);
    graph.setSustIndex(sustain);
    graph.setSteps(steps);
    const QList<QPointF> got = graph.points(surface);
    // Compared before the loop, since the loop indexes expected by the size of got.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(near(got.at(i), expected.at(i)),
                 qPrintable(QStringLiteral("point %1: %2,%3").arg(i).arg(got.at(i).x()).arg(got.at(i).y())));
}

// The widget paints what points() says: nodes at the worked example's
// points, the dotted plateau between them, the background elsewhere.
void TestEnvelopeGraph::paintsTheWorkedExample()
{
    TvaEnvelopeGraph graph;
    graph.resize(200, 100);
    // The widget is never shown, so the layout is activated by hand to give the child its size
    // before it is looked at.
    graph.layout()->activate();
    auto *surface = graph.findChild<QWidget *>(QStringLiteral("main"));
    QVERIFY(surface);
    // The points scale with the drawing surface, so the pixel positions below hold only if the
    // child fills the full 200 by 100.
    QCOMPARE(surface->size(), QSize(200, 100));
    graph.setSustIndex(3);
    graph.setSteps(steps({{64, 1023}, {96, 511}, {32, 767}, {64, 255}}));

    QImage image(graph.size(), QImage::Format_RGB32);
    graph.render(&image);
    QCOMPARE(image.pixelColor(25, 25), kLine);   // node at (25.02, 25)
    QCOMPARE(image.pixelColor(37, 75), kLine);   // node at (37.54, 75)
    QCOMPARE(image.pixelColor(87, 75), kLine);   // the sustain point
    QCOMPARE(image.pixelColor(125, 50), kLine);  // the last node
    QCOMPARE(image.pixelColor(190, 10), kBack);  // nothing drawn up there
    QCOMPARE(image.pixelColor(150, 90), kBack);
    // The plateau is dotted: along it some pixels are line, some background.
    int line = 0;
    int back = 0;
    // This stretch lies well inside the plateau, which runs from x = 37.5 to 87.5, so neither node
    // can be counted as part of the dotted line.
    for (int x = 50; x < 76; ++x) {
        const QColor c = image.pixelColor(x, 75);
        line += c == kLine;
        back += c == kBack;
    }
    QVERIFY2(line > 0 && back > 0, qPrintable(QStringLiteral("%1 line, %2 back").arg(line).arg(back)));

    // Empty: background only.
    graph.setSteps({});
    // White is neither of the two graph colours, so a pixel can match the background below only if
    // this render painted it; nothing is left over from the first picture.
    image.fill(Qt::white);
    graph.render(&image);
    QCOMPARE(image.pixelColor(25, 25), kBack);
    QCOMPARE(image.pixelColor(0, 99), kBack);
}

void TestEnvelopeGraph::units_data()
{
    QTest::addColumn<UnitFactory>("make");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("centreLine");
    QTest::addColumn<uint>("sustain");
    QTest::addColumn<uint>("envelope");
    // One more than the steps where the sustain index falls within them, as in 3 steps with index
    // 2 giving 4 points; equal to the steps where the index is 255.
    QTest::addColumn<int>("points"); // drawn, the sustain point included

    QTest::newRow("tone pitch") << factory<TonePitchEnvGraphWidgetSub>() << int(PS::Tone) << 3 << true << 2u << 0u << 4;
    QTest::newRow("tone filter") << factory<ToneFilterEnvGraphWidgetSub>() << int(PS::Tone) << 4 << true << 3u << 1u << 5;
    QTest::newRow("tone amp") << factory<ToneAmpEnvGraphWidgetSub>() << int(PS::Tone) << 4 << true << 3u << 2u << 5;
    QTest::newRow("drum pitch") << factory<DrumPitchEnvGraphWidgetSub>() << int(PS::Drum) << 2 << true << 255u << 0u << 2;
    QTest::newRow("drum filter") << factory<DrumFilterEnvGraphWidgetSub>() << int(PS::Drum) << 4 << true << 255u << 1u
                                 << 4;
    QTest::newRow("drum amp") << factory<DrumAmpEnvGraphWidgetSub>() << int(PS::Drum) << 4 << true << 255u << 2u << 4;
    QTest::newRow("layer-tone pitch") << factory<LayerTonePitchEnvGraphWidgetSub>() << int(PS::LayerTone) << 4 << true
                                      << 3u << 0u << 5;
    QTest::newRow("layer-tone filter") << factory<LayerToneFilterEnvGraphWidgetSub>() << int(PS::LayerTone) << 7
                                       << false << 5u << 1u << 8;
    QTest::newRow("layer-tone amp") << factory<LayerToneAmpEnvGraphWidgetSub>() << int(PS::LayerTone) << 7 << false
                                    << 5u << 2u << 8;
}

// Each unit asks its owner for every step, level first, with its own
// envelope, and hands the graph its sustain index and the maximum 128.
void TestEnvelopeGraph::units()
{
    QFETCH(UnitFactory, make);
    QFETCH(int, category);
    QFETCH(int, steps);
    QFETCH(bool, centreLine);
    QFETCH(uint, sustain);
    QFETCH(uint, envelope);
    QFETCH(int, points);

    EditorTestHost host;
    // The table holds the category as a plain int, so it is cast back to the enum here.
    auto *owner = host.build<Owner>(PS::Category(category), PS::Category(category));
    ToneEnvGraphWidgetSub *unit = make(owner);
    owner->initializeSubUnit(unit);
    QCOMPARE(int(unit->category()), category);
    QCOMPARE(unit->graph()->m_horzCenterLine, centreLine);
    QCOMPARE(unit->graph()->sustIndex(), sustain);
    QCOMPARE(unit->graph()->maxLevel(), 128u);
    QCOMPARE(unit->graph()->steps().size(), steps);
    QCOMPARE(unit->graph()->points(QSizeF(200, 100)).size(), points);

    // Drops whatever was asked during initialization, so that the list holds the questions of this
    // one updateGraph() call.
    owner->asked.clear();
    unit->updateGraph();
    QList<Owner::Question> expected;
    for (int i = 0; i < steps; ++i)
        expected << Owner::Question{i, int(envelope), true} << Owner::Question{i, int(envelope), false};
    QVERIFY(owner->asked == expected);
}

void TestEnvelopeGraph::timeToRate_data()
{
    QTest::addColumn<uint>("time");
    QTest::addColumn<uint>("rate");
    // All four rows fit 1023 - 8 * time with a floor of 0: 64 gives 1023 - 512 = 511 and 127 gives
    // 1023 - 1016 = 7. At 128 the result would be -1, which an unsigned rate cannot hold, so 0 is
    // expected.
    QTest::newRow("no time: on the previous point") << 0u << 1023u;
    QTest::newRow("half") << 64u << 511u;
    QTest::newRow("127") << 127u << 7u;
    QTest::newRow("a whole step width") << 128u << 0u;
}

void TestEnvelopeGraph::timeToRate()
{
    QFETCH(uint, time);
    QFETCH(uint, rate);
    EditorTestHost host;
    auto *owner = host.build<Owner>(PS::Tone, PS::Tone);
    // Lives on the stack and is declared after the host, so it is destroyed before it. The
    // conversion is called without initializeSubUnit().
    ToneAmpEnvGraphWidgetSub unit(owner);
    QCOMPARE(unit.timeToRate(time), rate);
}

// A change of any parameter redraws once the event loop turns, however many
// changes came before; a write that leaves the text as it was redraws nothing.
void TestEnvelopeGraph::redrawsOnceAfterAChangeAndNeverWithoutOne()
{
    namespace Id = PS::Id::Tone;
    EditorTestHost host;
    auto *owner = host.build<Owner>(PS::Tone, PS::Tone);
    auto *unit = new ToneAmpEnvGraphWidgetSub(owner);
    owner->initializeSubUnit(unit);
    // A redraw asks for a level and a time per step, so the four steps of this unit make 8
    // questions.
    const int perRedraw = 2 * unit->stepCount();
    kov::ted::data::PsDataContainer *set = owner->psData();
    // Puts a known text in place, so that the second write of "7" is certain to change nothing.
    set->setData(QStringLiteral("7"), Id::TONE_TONE_LEVEL, {}, 0, false);

    // Lets any redraw still pending from the setup and the first write run now; otherwise it would
    // be counted against the unchanged write below.
    QCoreApplication::processEvents();
    owner->asked.clear();
    set->setData(QStringLiteral("7"), Id::TONE_TONE_LEVEL, {}, 0, false);
    QCoreApplication::processEvents();
    QCOMPARE(owner->asked.size(), 0);

    // Each value differs from the one before, starting from the stored 7, so all five writes are
    // real changes.
    for (int v = 1; v <= 5; ++v)
        set->setData(QString::number(v), Id::TONE_TONE_LEVEL, {}, 0, false);
    // Still zero before the event loop turns: the redraw is deferred and not run inside setData().
    // The five changes then cost 8 questions together, not 40.
    QCOMPARE(owner->asked.size(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(owner->asked.size(), perRedraw);
}

KOV_FAMILY_TEST(TestEnvelopeGraph)
#include "tst_envelopegraph.moc"
