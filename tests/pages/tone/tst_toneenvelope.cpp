// The tone page's envelope knobs: the conversions between dial and stored
// values, the steps each dial writes, one undo record for all of them, and
// the data the graphs get.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/pages/graphs/ToneEnvGraphWidgetSub.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEnvelopeConversion.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Tone;

namespace {

constexpr unsigned int kPitchRate = Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE;
constexpr unsigned int kFilterRate = Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE;
constexpr unsigned int kFilterLevel = Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL;
constexpr unsigned int kAmpRate = Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE;
constexpr unsigned int kAmpLevel = Id::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL;

// "step:value" of every parameter message, in the order sent.
QStringList stepsSent(EditorTestHost &host, unsigned int id)
{
    QStringList out;
    for (const EditorTestHost::Message &m : host.messages()) {
        if (m.id == int(id))
            out.append(QStringLiteral("%1:%2").arg(m.block.value(0)).arg(m.value()));
    }
    return out;
}

QString stored(ToneEditorWidgetForPublish *page, unsigned int id, int step)
{
    return page->psData()->getData(id, {quint16(step)}, 0);
}

void store(ToneEditorWidgetForPublish *page, unsigned int id, int step, int value)
{
    page->psData()->setData(QString::number(value), id, {quint16(step)}, 0, false);
}

int dialValue(ToneEditorWidgetForPublish *page, const QString &name)
{
    return page->findChild<QAbstractSlider *>(name)->value();
}

// The texts of every step a dial writes, in step order.
QStringList storedSteps(ToneEditorWidgetForPublish *page, const QString &dial)
{
    QStringList out;
    for (int step : ToneEditorWidgetForPublish::getBlockSeqList(dial))
        out.append(stored(page, page->findParts(dial)->psId(), step));
    return out;
}

// One notch of the mouse wheel over the dial, the pointer resting on it.
void turnWheel(QWidget *dial, int notches)
{
    const QPoint centre = dial->rect().center();
    QTest::mouseMove(dial, centre);
    QWheelEvent wheel(centre, dial->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dial, &wheel);
}

} // namespace

class TestToneEnvelope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeDialWrites_data();
    void timeDialWrites();
    void everyTimeReadsBack();
    void storedRateShows_data();
    void storedRateShows();
    void levelDial_data();
    void levelDial();
    void dialWritesItsSteps_data();
    void dialWritesItsSteps();
    void undoRestoresEveryStep();
    void dragIsOneRecord();
    void pressWithoutMoveLeavesNoSnapshot_data();
    void pressWithoutMoveLeavesNoSnapshot();
    void dragBackToItsStartLeavesNothing();
    void defaultResetsTheOwnStepOnly();
    void graphData();
};

void TestToneEnvelope::timeDialWrites_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("rate");
    const int anchors[][2] = {{-64, 1023}, {-63, 944}, {-1, 533}, {1, 491}, {2, 488}, {62, 144}, {63, 80}, {0, 512}};
    for (const auto &a : anchors)
        QTest::addRow("%d", a[0]) << a[0] << a[1];
}

void TestToneEnvelope::timeDialWrites()
{
    QFETCH(int, time);
    QFETCH(int, rate);
    QCOMPARE(envelopeTimeToRate(time), rate);

    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    // Away from the value under test, so that the edit changes the dial.
    page->findParts(QStringLiteral("pitchAttackTime"))->setValueFromString(time == 5 ? "6" : "5");
    host.clear();
    page->findParts(QStringLiteral("pitchAttackTime"))->setValueFromString(QString::number(time));
    QCOMPARE(stored(page, kPitchRate, 1), QString::number(rate));
    QCOMPARE(stepsSent(host, kPitchRate), QStringList{QStringLiteral("1:%1").arg(rate)});
    QCOMPARE(dialValue(page, "pitchAttackTime"), time);
}

void TestToneEnvelope::everyTimeReadsBack()
{
    for (int w = -64; w <= 63; ++w)
        QCOMPARE(EnvelopeRateToTime4ToneEdit(envelopeTimeToRate(w)), w);
}

void TestToneEnvelope::storedRateShows_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("time");
    QTest::newRow("0: slowest, past the dial's end") << 0 << 63;
    QTest::newRow("47: still past the end") << 47 << 63;
    QTest::newRow("80") << 80 << 63;
    QTest::newRow("512: no offset") << 512 << 0;
    QTest::newRow("1023: fastest") << 1023 << -64;
    QTest::newRow("945") << 945 << -64;
    QTest::newRow("not a number reads 0") << -1 << 63;
}

void TestToneEnvelope::storedRateShows()
{
    QFETCH(int, rate);
    QFETCH(int, time);
    if (rate >= 0 && rate <= 47)
        QCOMPARE(EnvelopeRateToTime4ToneEdit(rate), 64);

    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    page->psData()->setData(rate < 0 ? QStringLiteral("x") : QString::number(rate), kAmpRate, {2}, 0, false);
    host.clear();
    page->reload();
    QCOMPARE(dialValue(page, "ampDecayTime"), time);
    // Showing a value writes nothing.
    QCOMPARE(host.messages().size(), 0);
}

void TestToneEnvelope::levelDial_data()
{
    QTest::addColumn<bool>("write"); // true: dial -> stored, false: stored -> dial
    QTest::addColumn<int>("dial");
    QTest::addColumn<int>("stored");
    QTest::newRow("write -64") << true << -64 << 0;
    QTest::newRow("write 0") << true << 0 << 128;
    QTest::newRow("write 63") << true << 63 << 254;
    QTest::newRow("read 255") << false << 63 << 255;
    QTest::newRow("read 129") << false << 0 << 129;
    QTest::newRow("read 127") << false << 0 << 127;
    QTest::newRow("read 0") << false << -64 << 0;
}

void TestToneEnvelope::levelDial()
{
    QFETCH(bool, write);
    QFETCH(int, dial);
    QFETCH(int, stored);

    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    if (write) {
        page->findParts(QStringLiteral("filterAttackLevel"))->setValueFromString(dial == 1 ? "2" : "1");
        host.clear();
        page->findParts(QStringLiteral("filterAttackLevel"))->setValueFromString(QString::number(dial));
        QCOMPARE(::stored(page, kFilterLevel, 1), QString::number(stored));
        QCOMPARE(stepsSent(host, kFilterLevel), QStringList{QStringLiteral("1:%1").arg(stored)});
    } else {
        store(page, kFilterLevel, 1, stored);
        page->reload();
        QCOMPARE(dialValue(page, "filterAttackLevel"), dial);
    }
}

void TestToneEnvelope::dialWritesItsSteps_data()
{
    QTest::addColumn<QString>("dial");
    QTest::addColumn<int>("input");
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<QStringList>("sent"); // step:value in order

    QTest::newRow("filter decay time: steps 2, 3, 4")
        << "filterDecayTime" << -10 << kFilterRate << QStringList{"2:560", "3:560", "4:560"};
    QTest::newRow("pitch release time: step 2 only") << "pitchReleaseTime" << -10 << kPitchRate << QStringList{"2:560"};
    QTest::newRow("amp release time: steps 5, 6") << "ampReleaseTime" << 62 << kAmpRate << QStringList{"5:144", "6:144"};
    QTest::newRow("amp decay level: steps 2, 3, 4")
        << "ampDecayLevel" << 10 << kAmpLevel << QStringList{"2:148", "3:148", "4:148"};
    QTest::newRow("filter release level: steps 5, 6") << "filterReleaseLevel" << -1 << kFilterLevel
                                                      << QStringList{"5:126", "6:126"};
    QTest::newRow("amp init level: step 0") << "ampInitLevel" << 1 << kAmpLevel << QStringList{"0:130"};
}

void TestToneEnvelope::dialWritesItsSteps()
{
    QFETCH(QString, dial);
    QFETCH(int, input);
    QFETCH(unsigned int, id);
    QFETCH(QStringList, sent);

    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    QVERIFY(page->envelopeDials().contains(page->findParts(dial)));
    host.clear();
    page->findParts(dial)->setValueFromString(QString::number(input));
    QCOMPARE(stepsSent(host, id), sent);
    QCOMPARE(host.messages().size(), sent.size());
    // The dial keeps the position the user chose.
    QCOMPARE(dialValue(page, dial), input);
}

// A Decay dial writes three steps; one undo gives each its own old value
// back (not the dial's own step's), one redo the new value again.
void TestToneEnvelope::undoRestoresEveryStep()
{
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    store(page, kFilterRate, 2, 500);
    store(page, kFilterRate, 3, 600);
    store(page, kFilterRate, 4, 700);
    page->reload();
    page->clearUndoBuffer();

    page->findParts(QStringLiteral("filterDecayTime"))->setValueFromString(QStringLiteral("-10"));
    QCOMPARE(stored(page, kFilterRate, 3), QStringLiteral("560"));
    QVERIFY(page->undoEnabled());

    host.clear();
    page->undoCurrentData();
    QCOMPARE(stored(page, kFilterRate, 2), QStringLiteral("500"));
    QCOMPARE(stored(page, kFilterRate, 3), QStringLiteral("600"));
    QCOMPARE(stored(page, kFilterRate, 4), QStringLiteral("700"));
    // The keyboard plays what the page shows.
    QCOMPARE(stepsSent(host, kFilterRate), (QStringList{"2:500", "3:600", "4:700"}));
    QCOMPARE(dialValue(page, "filterDecayTime"), EnvelopeRateToTime4ToneEdit(500));
    QVERIFY(!page->undoEnabled());

    page->redoCurrentData();
    for (int step : {2, 3, 4})
        QCOMPARE(stored(page, kFilterRate, step), QStringLiteral("560"));
    QCOMPARE(dialValue(page, "filterDecayTime"), -10);
}

// A drag writes all the way and makes one record, from the steps as they
// were when it began.
void TestToneEnvelope::dragIsOneRecord()
{
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    store(page, kAmpRate, 5, 300);
    store(page, kAmpRate, 6, 400);
    page->reload();
    page->clearUndoBuffer();
    auto *dial = page->findChild<QAbstractSlider *>(QStringLiteral("ampReleaseTime"));

    dial->setSliderDown(true);
    for (int v = 1; v <= 5; ++v)
        dial->setValue(-v);
    QCOMPARE(stored(page, kAmpRate, 6), QString::number(envelopeTimeToRate(-5)));
    QVERIFY(!page->undoEnabled());
    dial->setSliderDown(false);
    QVERIFY(page->undoEnabled());

    page->undoCurrentData();
    QCOMPARE(stored(page, kAmpRate, 5), QStringLiteral("300"));
    QCOMPARE(stored(page, kAmpRate, 6), QStringLiteral("400"));
    QVERIFY(!page->undoEnabled());
}

// A click on a dial that does not turn it writes nothing and leaves
// nothing behind: after an undo moved the steps, the next edit's undo gives
// back the steps as they were just before that edit, on the dial and on the
// keyboard.
void TestToneEnvelope::pressWithoutMoveLeavesNoSnapshot_data()
{
    QTest::addColumn<QString>("dial");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("mouse"); // real mouse events and a wheel turn, else a held slider and a typed value

    QTest::newRow("filter decay time, typed") << "filterDecayTime" << -10 << false;
    QTest::newRow("amp release time, mouse and wheel") << "ampReleaseTime" << 20 << true;
}

void TestToneEnvelope::pressWithoutMoveLeavesNoSnapshot()
{
    QFETCH(QString, dial);
    QFETCH(int, first);
    QFETCH(bool, mouse);

    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    auto *slider = page->findChild<QAbstractSlider *>(dial);
    EditorPartsMixin *control = page->findParts(dial);
    QVERIFY(slider && control);
    // Steps that differ, as a loaded tone may hold them.
    const QList<int> steps = ToneEditorWidgetForPublish::getBlockSeqList(dial);
    for (int i = 0; i < steps.size(); ++i)
        store(page, control->psId(), steps.at(i), 300 + 100 * i);
    page->reload();
    page->clearUndoBuffer();
    if (mouse) {
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page, kov::test::kEventWaitMs));
    }
    const QStringList original = storedSteps(page, dial);
    const int originalPosition = slider->value();

    control->setValueFromString(QString::number(first));
    QVERIFY(storedSteps(page, dial) != original);
    if (mouse) {
        QTest::mousePress(slider, Qt::LeftButton, {}, slider->rect().center());
        QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->rect().center());
    } else {
        slider->setSliderDown(true);
        slider->setSliderDown(false);
    }
    QCOMPARE(slider->value(), first);
    page->undoCurrentData();
    QCOMPARE(storedSteps(page, dial), original);

    if (mouse)
        turnWheel(slider, -1);
    else
        control->setValueFromString(QString::number(2 * first));
    QVERIFY(slider->value() != originalPosition);
    host.clear();
    page->undoCurrentData();
    QCOMPARE(storedSteps(page, dial), original);
    QCOMPARE(slider->value(), originalPosition);
    QStringList sent;
    for (int i = 0; i < steps.size(); ++i)
        sent.append(QStringLiteral("%1:%2").arg(steps.at(i)).arg(original.at(i)));
    QCOMPARE(stepsSent(host, control->psId()), sent);
}

// A drag that ends where it began leaves nothing to stand for the old
// values of a later edit: after another tone was loaded, the next edit's
// undo gives back that tone's steps. The dial writes one value into every
// step: over steps of their own, the drag back changed them, and is one
// step that gives them back; over the dial's one value, it leaves none.
void TestToneEnvelope::dragBackToItsStartLeavesNothing()
{
    const QString dial = QStringLiteral("filterDecayTime");
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    auto *slider = page->findChild<QAbstractSlider *>(dial);
    QVERIFY(slider);
    const QList<int> steps = ToneEditorWidgetForPublish::getBlockSeqList(dial);
    const auto dragThereAndBack = [&] {
        const int start = slider->value();
        slider->setSliderDown(true);
        slider->setValue(start + 3);
        slider->setValue(start);
        slider->setSliderDown(false);
    };
    for (int i = 0; i < steps.size(); ++i)
        store(page, kFilterRate, steps.at(i), 300 + 100 * i);
    page->reload();
    page->clearUndoBuffer();
    const QStringList own = storedSteps(page, dial);
    dragThereAndBack();
    QVERIFY(storedSteps(page, dial) != own);
    page->undoCurrentData();
    QCOMPARE(storedSteps(page, dial), own);
    QVERIFY(!page->undoEnabled());

    for (int i = 0; i < steps.size(); ++i)
        store(page, kFilterRate, steps.at(i), 300);
    page->reload();
    page->clearUndoBuffer();
    dragThereAndBack();
    QVERIFY(!page->undoEnabled());

    for (int i = 0; i < steps.size(); ++i)
        store(page, kFilterRate, steps.at(i), 600 + 100 * i);
    page->reload();
    const QStringList loaded = storedSteps(page, dial);
    page->findParts(dial)->setValueFromString(QStringLiteral("20"));
    QVERIFY(storedSteps(page, dial) != loaded);
    page->undoCurrentData();
    QCOMPARE(storedSteps(page, dial), loaded);
}

// "Default" stores the default at the dial's own step only, as before.
void TestToneEnvelope::defaultResetsTheOwnStepOnly()
{
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    page->findParts(QStringLiteral("filterDecayTime"))->setValueFromString(QStringLiteral("-10"));
    page->partsToDefault(page->findParts(QStringLiteral("filterDecayTime")));
    QCOMPARE(stored(page, kFilterRate, 2), QStringLiteral("512"));
    QCOMPARE(stored(page, kFilterRate, 3), QStringLiteral("560"));
    QCOMPARE(dialValue(page, "filterDecayTime"), 0);
}

// The graphs get levels 0..127 and times 0..128 of the steps the dials
// edit; the pitch middle and amp last levels are always neutral.
void TestToneEnvelope::graphData()
{
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    for (EditorPartsMixin *dial : page->envelopeDials())
        dial->setValueFromString(QStringLiteral("0"));
    for (unsigned int envelope : {0u, 1u, 2u}) {
        const int points = envelope == 0 ? 3 : 4;
        for (int step = 0; step < points; ++step) {
            QCOMPARE(page->getEnvelopeData(step, envelope, true), 64);
            QCOMPARE(page->getEnvelopeData(step, envelope, false), step == 0 ? 0 : 64);
        }
        QCOMPARE(page->getEnvelopeData(points, envelope, true), -1);
    }
    QCOMPARE(page->getEnvelopeData(0, 3, true), 0);

    page->findParts(QStringLiteral("ampDecayLevel"))->setValueFromString(QStringLiteral("63"));
    page->findParts(QStringLiteral("ampReleaseTime"))->setValueFromString(QStringLiteral("-64"));
    page->findParts(QStringLiteral("pitchReleaseLevel"))->setValueFromString(QStringLiteral("-64"));
    QCOMPARE(page->getEnvelopeData(2, 2, true), 127);
    QCOMPARE(page->getEnvelopeData(3, 2, false), 0);
    QCOMPARE(page->getEnvelopeData(3, 2, true), 64);
    QCOMPARE(page->getEnvelopeData(2, 0, true), 0);
    QCOMPARE(page->getEnvelopeData(1, 0, true), 64);

    // The amp graph follows once the event loop turns.
    QCoreApplication::processEvents();
    auto *amp = page->findChild<ToneAmpEnvGraphWidgetSub *>();
    QVERIFY(amp);
    const QList<TvaEnvelopeStep> steps = amp->graph()->steps();
    QCOMPARE(steps.size(), 4);
    QCOMPARE(steps.at(2).level, 127u);
    QCOMPARE(steps.at(3).rate, 1023u);
}

KOV_FAMILY_TEST(TestToneEnvelope)
#include "tst_toneenvelope.moc"
