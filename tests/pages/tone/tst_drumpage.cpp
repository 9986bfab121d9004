// The drum page: twelve key units over an octave switch whose choice is an
// undo step, the synchronizer's veto between coarse and fine tune and for
// hidden keys, the units' conversions, the envelope areas, and the
// instrument choice with its memory write on firmware 1.00.
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "tests/pages/PageGuards.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/KeyboardEmulator.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/pages/tone/DrumEditorUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using kov::dman::data::KeyboardInfo;
using kov::test::EditorTestHost;
using kov::test::MessageRecorder;
using kov::test::ModelEntry;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Drum;

namespace {

// Ids count from 0 but the object names from 1, so octave 10 is keyselectbutton11.
QAbstractButton *octaveButton(DrumEditorWidgetForPublish *page, int id)
{
    return page->findChild<QAbstractButton *>(QStringLiteral("keyselectbutton%1").arg(id + 1));
}

// Gives the editing side of a control: its key block, and edits by string. For the range and
// position of the same control, use dial().
EditorPartsMixin *control(DrumEditorUnitWidgetForPublish *unit, const QString &name)
{
    return unit->findParts(name);
}

// Null if no slider has that name. The tests use the result unchecked, so a wrong name crashes and
// does not fail neatly.
QAbstractSlider *dial(DrumEditorUnitWidgetForPublish *unit, const QString &name)
{
    return unit->findChild<QAbstractSlider *>(name);
}

// Reads the page's set and not a widget, so it tells what an edit stored. The block starts with
// the key number; envelope values add a second index, as in {5, 1}.
quint32 stored(DrumEditorWidgetForPublish *page, unsigned int id, QVector<unsigned short> block)
{
    return page->psData()->getDataAsPsValue(id, block, 0);
}

// The key offset (coarse fader - 64) of a stored pitch.
qint64 coarseOf(quint32 value)
{
    // The converter fills both halves. Stored 512 gives a key offset of 1, and 65535 gives 0,
    // because it stands for one fine step below key 0 and not for key 127.
    unsigned long long coarse = 0;
    unsigned long long fine = 0;
    kov::ted::data::PsDataConverter::PitchKeyCent().psToSimpleFader(value, &coarse, &fine);
    // The cast comes before the subtraction because coarse is unsigned: a fader of 34 must give
    // -30 and not wrap round.
    return qint64(coarse) - 64;
}

// "Category id=value" of the messages of interest, in the order sent.
QStringList instrumentTraffic(EditorTestHost &host)
{
    // Other messages are left out, so the expected lists need to name just the memory address, the
    // memory word and the instrument number. Their order is kept, since the address has to come
    // before the word.
    QStringList out;
    for (const EditorTestHost::Message &m : host.messages()) {
        const bool memory = m.category == PS::System
            && (m.id == int(PS::Id::System::SYSTEM_MEM_ADRS) || m.id == int(PS::Id::System::SYSTEM_MEM_WORD_DATA));
        const bool instrument = m.category == PS::Drum && m.id == int(Id::DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER);
        // An entry such as "6 13=5" reads category 6, id 13, value 5. Values print in decimal.
        if (memory || instrument)
            out.append(QStringLiteral("%1 %2=%3").arg(m.category).arg(m.id).arg(m.value()));
    }
    return out;
}

} // namespace

// Every test builds its own host and page, so none depends on the octave, undo history or sync
// state another left behind.
class TestDrumPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init and cleanup round every data row, not just every function, so no row
    // inherits the model entry of the one before.
    void init() { m_model = std::make_unique<ModelEntry>(kov::dman::data::rk586Info()); }
    // Runs after a failed row too, so the entry is dropped even when a check returns early.
    void cleanup() { m_model.reset(); }

    void startsOnTheFirstOctave();
    void octaveSwitch();
    void octaveIsOneUndoStep();
    void takesOverTheToneStrip();
    void veto_data();
    void veto();
    void syncedEditSkipsHiddenKeys();
    void doubleRangeDials_data();
    void doubleRangeDials();
    void tune_data();
    void tune();
    void pitchAttackTime();
    void envelopeAreasOpenTogether();
    void graphData();
    void instrument_data();
    void instrument();
    void instrumentNames_data();
    void instrumentNames();

private:
    // A pointer, because the entry is made and dropped once per row while the test object lives
    // through them all.
    std::unique_ptr<ModelEntry> m_model;
};

void TestDrumPage::startsOnTheFirstOctave()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    QCOMPARE(page->units().size(), 12);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(page->units().at(i)->keyNumber(), i);
        QVERIFY(!page->units().at(i)->isHidden());
    }
    QCOMPARE(page->currentOctave(), 0);
    // The chosen octave is told by the button's colour in its style sheet: one colour for the
    // current octave, another for the rest.
    QVERIFY(octaveButton(page, 0)->styleSheet().contains(QLatin1String("#C8D5FF")));
    QVERIFY(octaveButton(page, 1)->styleSheet().contains(QLatin1String("#A9A9A9")));
    // Selecting the first octave while building must not count as a step, or undo would start with
    // something to take back.
    QVERIFY(!page->undoEnabled());
    // The title names the key: key 0 is C-1, so key 3, three semitones up, is Eb-1.
    QCOMPARE(page->units().at(3)->findChild<QWidget *>(QStringLiteral("instGroupBox"))->property("title").toString(),
             QStringLiteral("Eb-1"));
}

void TestDrumPage::octaveSwitch()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    // Octave 10 starts at key 10 * 12 = 120. Keys end at 127, so eight units have a key.
    octaveButton(page, 10)->click();
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(page->units().at(i)->keyNumber(), 120 + i);
        QVERIFY(!page->units().at(i)->isHidden());
    }
    // These four would be keys 128 to 131, which do not exist, so they are hidden and not given a
    // number.
    for (int i = 8; i < 12; ++i)
        QVERIFY(page->units().at(i)->isHidden());
    // A unit's controls follow its key.
    QCOMPARE(control(page->units().at(7), QStringLiteral("reverbSend"))->getPsBlock(), (QVector<unsigned short>{127}));
    // An envelope control keeps its second index when the key changes: only the first element of
    // the block becomes 120.
    QCOMPARE(control(page->units().at(0), QStringLiteral("pitchAttackTime"))->getPsBlock(),
             (QVector<unsigned short>{120, 1}));

    // Back to a full octave, 4 * 12 = 48, to see that the four hidden units return with the right
    // keys.
    octaveButton(page, 4)->click();
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(page->units().at(i)->keyNumber(), 48 + i);
        QVERIFY(!page->units().at(i)->isHidden());
    }
}

void TestDrumPage::octaveIsOneUndoStep()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    octaveButton(page, 10)->click();
    QVERIFY(page->undoEnabled());
    page->undoCurrentData();
    QCOMPARE(page->currentOctave(), 0);
    // Unit 11 was hidden in octave 10, so this shows that undo restores the units and not just the
    // octave number.
    QCOMPARE(page->units().at(11)->keyNumber(), 11);
    QVERIFY(!page->undoEnabled());
    QVERIFY(page->redoEnabled());
    page->redoCurrentData();
    QCOMPARE(page->currentOctave(), 10);
    QVERIFY(!page->redoEnabled());
    // Redo must give back exactly one step: a single undo empties the history again.
    page->undoCurrentData();
    QVERIFY(!page->undoEnabled());
}

void TestDrumPage::takesOverTheToneStrip()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    auto *tone = host.build<ToneEditorWidgetForPublish>(PS::Tone, page);
    page->assignToneEditorWidget(tone);
    // The strip and the DSP editor change parent while the tone editor stays the object that owns
    // their behaviour, as the edit below shows.
    QVERIFY(page->isAncestorOf(tone->commonBase()));
    QVERIFY(page->isAncestorOf(tone->dspEditorWidget()));
    QCOMPARE(tone->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->property("ID").toString(), QStringLiteral("Dummy"));
    QCOMPARE(page->toneEditorWidget(), tone);
    // The strip still edits the tone.
    host.clear();
    // The search starts at the strip because the drum units have a reverbSend of their own.
    // findChild needs a QObject type, so the slider is found first and then cast across to the
    // mixin.
    auto *send = dynamic_cast<EditorPartsMixin *>(tone->commonBase()->findChild<QAbstractSlider *>(QStringLiteral("reverbSend")));
    QVERIFY(send);
    send->setValueFromString(QStringLiteral("90"));
    // A single Tone message: the drum page around the strip must neither add one of its own nor
    // turn the edit into a Drum edit.
    QCOMPARE(host.messages().size(), 1);
    QCOMPARE(host.messages().at(0).category, int(PS::Tone));
}

void TestDrumPage::veto_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("partner");
    // True where the partner must not follow the source.
    QTest::addColumn<bool>("skip");
    QTest::newRow("coarse to fine") << "dcoCoarse" << "dcoFine" << true;
    QTest::newRow("fine to coarse") << "dcoFine" << "dcoCoarse" << true;
    QTest::newRow("coarse to coarse") << "dcoCoarse" << "dcoCoarse" << false;
    QTest::newRow("fine to fine") << "dcoFine" << "dcoFine" << false;
    QTest::newRow("another parameter") << "reverbSend" << "reverbSend" << false;
}

void TestDrumPage::veto()
{
    QFETCH(QString, source);
    QFETCH(QString, partner);
    QFETCH(bool, skip);
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    PartsSynchronizer *sync = page->synchronizer();
    QVERIFY(qobject_cast<DrumPartsSynchronizer *>(sync));
    // Asks the synchronizer directly first; the edit below then shows that the page obeys the
    // answer.
    QCOMPARE(sync->isSkip(control(page->units().at(0), source), control(page->units().at(1), partner)), skip);

    // Through a synced edit: the like dial follows, the other half stays.
    page->units().at(0)->syncButton()->setSyncState(true);
    page->units().at(1)->syncButton()->setSyncState(true);
    const QString before = control(page->units().at(1), partner)->getWidgetValueAsString();
    QAbstractSlider *edited = dial(page->units().at(0), source);
    // One step from the current position, so the edit is a change whatever the control starts at.
    control(page->units().at(0), source)->setValueFromString(QString::number(edited->value() + 1));
    const QString after = control(page->units().at(1), partner)->getWidgetValueAsString();
    // One comparison serves both kinds of row: with a veto the partner must read as before,
    // without one it must have changed.
    QCOMPARE(after == before, skip);
}

// A hidden unit keeps its last key: a synced edit must not reach it.
void TestDrumPage::syncedEditSkipsHiddenKeys()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    // All twelve are synced before the switch, so the four units about to be hidden are still in
    // the group when the edit comes.
    for (DrumEditorUnitWidgetForPublish *unit : page->units())
        unit->syncButton()->setSyncState(true);
    octaveButton(page, 10)->click();
    // Unit 9 would be key 129 in this octave. The check below 120 makes sure it still holds an
    // older key, which is the one a stray edit would hit.
    const int hiddenKey = page->units().at(9)->keyNumber();
    QVERIFY(hiddenKey < 120);
    const quint32 before = stored(page, Id::DRUM_DRUM_INSTRUMENTS_REVERB_SEND, {quint16(hiddenKey)});

    control(page->units().at(0), QStringLiteral("reverbSend"))->setValueFromString(QStringLiteral("99"));

    // Key 127 is the last visible unit. That it follows proves the sync was working, so the
    // unchanged hidden key is not just an edit that went nowhere.
    QCOMPARE(stored(page, Id::DRUM_DRUM_INSTRUMENTS_REVERB_SEND, {127}), 99u);
    QCOMPARE(stored(page, Id::DRUM_DRUM_INSTRUMENTS_REVERB_SEND, {quint16(hiddenKey)}), before);
}

void TestDrumPage::doubleRangeDials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("position");
    QTest::addColumn<quint32>("value");
    // The dial has 128 positions for stored values up to 255, so a position is stored doubled: 126
    // gives 252 and 3 gives 6. The top is the exception: 127 would give 254 but stores 255, or the
    // maximum could not be reached.
    QTest::newRow("cutoff top: the maximum") << "tvfCutOff" << int(Id::DRUM_DRUM_INSTRUMENTS_TVF_CUTOFF) << 127 << 255u;
    QTest::newRow("cutoff below the top") << "tvfCutOff" << int(Id::DRUM_DRUM_INSTRUMENTS_TVF_CUTOFF) << 126 << 252u;
    QTest::newRow("volume top") << "volume" << int(Id::DRUM_DRUM_INSTRUMENTS_VOLUME) << 127 << 255u;
    QTest::newRow("amp decay level") << "tvaDecayLevel" << int(Id::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL) << 3
                                     << 6u;
}

void TestDrumPage::doubleRangeDials()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(int, position);
    QFETCH(quint32, value);
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    DrumEditorUnitWidgetForPublish *unit = page->units().at(2);
    QCOMPARE(dial(unit, name)->maximum(), 127);
    // Building the page may have sent messages; they must not count towards the one expected from
    // the edit.
    host.clear();
    control(unit, name)->setValueFromString(QString::number(position));
    QCOMPARE(stored(page, unsigned(id), {2}), value);
    QCOMPARE(host.messages().size(), 1);
    QCOMPARE(host.messages().at(0).value(), value);

    // 129 is odd, a value the doubling does not produce. Halved it is 64.5, and the dial must show
    // 64.
    page->psData()->setData(129u, unsigned(id), {2}, 0, false);
    unit->reload();
    QCOMPARE(dial(unit, name)->value(), 64);
}

void TestDrumPage::tune_data()
{
    QTest::addColumn<quint32>("before"); // stored
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("position");
    QTest::addColumn<quint32>("after"); // stored; 0: check the coarse half only
    QTest::addColumn<qint64>("coarse");
    // A key step is 512 stored units and the fine dial is centred on 512, so position 511 is -1.
    // Below 0 the 16-bit value wraps: 0 - 1 is stored as 65535.
    QTest::newRow("coarse 0, fine -1") << 0u << "dcoFine" << 511 << 65535u << qint64(0);
    // The coarse dial's position is the offset itself, without a centre to subtract: position 1
    // adds one key, 512.
    QTest::newRow("coarse +1, fine 0") << 0u << "dcoCoarse" << 1 << 512u << qint64(1);
    // Key offset -30 lies beyond the coarse dial's reach: a fine edit keeps it.
    QTest::newRow("fine edit keeps a far key offset") << quint32((128 - 30) << 9) << "dcoFine" << 520 << 0u
                                                      << qint64(-30);
}

void TestDrumPage::tune()
{
    QFETCH(quint32, before);
    QFETCH(QString, edited);
    QFETCH(int, position);
    QFETCH(quint32, after);
    QFETCH(qint64, coarse);
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    DrumEditorUnitWidgetForPublish *unit = page->units().at(0);
    // The starting pitch is written straight to the set, since the far key offset cannot be
    // dialled in. The reload then brings the controls in line before the edit.
    page->psData()->setData(before, Id::DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT, {0}, 0, false);
    unit->reload();
    control(unit, edited)->setValueFromString(QString::number(position));
    const quint32 value = stored(page, Id::DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT, {0});
    // A 0 in this column means no exact check, so a row that expects a stored 0 cannot be
    // expressed here.
    if (after)
        QCOMPARE(value, after);
    // For the far row, fine 520 is +8 and the key must still read -30. An edit that rebuilt the
    // pitch from both dials would give -24, where the coarse dial stops.
    QCOMPARE(coarseOf(value), coarse);

    // Read back: 65535 shows coarse 0 and fine -1.
    page->psData()->setData(65535u, Id::DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT, {0}, 0, false);
    unit->reload();
    QCOMPARE(dial(unit, "dcoCoarse")->value(), 0);
    // Fine is compared less its centre of 512. Splitting 65535 without rounding to the nearest key
    // would show key 127 with a large fine part instead.
    QCOMPARE(dial(unit, "dcoFine")->value() - 512, -1);
    QCOMPARE(dial(unit, "dcoCoarse")->minimum(), -24);
    QCOMPARE(dial(unit, "dcoCoarse")->maximum(), 24);
}

void TestDrumPage::pitchAttackTime()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    DrumEditorUnitWidgetForPublish *unit = page->units().at(5);
    // The scale runs backwards, because a time is stored as a rate: the shortest, -64, gives the
    // highest rate, 1023, and the longest, 63, gives 80.
    control(unit, "pitchAttackTime")->setValueFromString(QStringLiteral("-64"));
    QCOMPARE(stored(page, Id::DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, {5, 1}), 1023u);
    control(unit, "pitchAttackTime")->setValueFromString(QStringLiteral("63"));
    QCOMPARE(stored(page, Id::DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, {5, 1}), 80u);
    // The last edit left 80 and the dial at 63, so showing -64 afterwards takes a real conversion
    // back from 1023.
    page->psData()->setData(1023u, Id::DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, {5, 1}, 0, false);
    unit->reload();
    QCOMPARE(dial(unit, "pitchAttackTime")->value(), -64);
}

void TestDrumPage::envelopeAreasOpenTogether()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    // In this octave the last four units are hidden. The loops below include them, so an area must
    // open there too and be ready when they return.
    octaveButton(page, 10)->click();
    page->units().at(0)->findChild<QAbstractButton *>(QStringLiteral("ampEnvelopeButton"))->click();
    for (DrumEditorUnitWidgetForPublish *unit : page->units()) {
        QCOMPARE(unit->findChild<QWidget *>(QStringLiteral("ampEnvelopeWidget"))->height() >= 0, true);
        // An open area is held at a fixed least height, 300 for the amp envelope and 200 for
        // pitch; a closed one has 0. The filter area must stay closed, since its button was not
        // clicked.
        QCOMPARE(unit->findChild<QWidget *>(QStringLiteral("ampEnvelopeWidget"))->minimumHeight(), 300);
        QVERIFY(unit->findChild<QAbstractButton *>(QStringLiteral("ampEnvelopeButton"))->isChecked());
        QCOMPARE(unit->findChild<QWidget *>(QStringLiteral("filterEnvelopeWidget"))->minimumHeight(), 0);
    }
    page->units().at(3)->findChild<QAbstractButton *>(QStringLiteral("pitchEnvelopeButton"))->click();
    // Clicked on unit 3 and checked on unit 11, which is hidden: the state is shared by all units,
    // whichever one was used.
    QCOMPARE(page->units().at(11)->findChild<QWidget *>(QStringLiteral("pitchEnvelopeWidget"))->minimumHeight(), 200);
    // Closed from unit 5 although unit 0 opened it. Had unit 5 kept a state of its own, this click
    // would open the area and not close it.
    page->units().at(5)->findChild<QAbstractButton *>(QStringLiteral("ampEnvelopeButton"))->click();
    for (DrumEditorUnitWidgetForPublish *unit : page->units())
        QCOMPARE(unit->findChild<QWidget *>(QStringLiteral("ampEnvelopeWidget"))->maximumHeight(), 0);
}

void TestDrumPage::graphData()
{
    EditorTestHost host;
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    DrumEditorUnitWidgetForPublish *unit = page->units().at(1);
    // Written to the set with no reload after it, unlike in the tune test, so the dials are not
    // told to catch up before the graph data is read.
    page->psData()->setData(255u, Id::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL, {1}, 0, false);
    page->psData()->setData(1023u, Id::DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, {1, 1}, 0, false);
    // The graph works on the dial's scale: the stored 255 comes back as 127.
    QCOMPARE(unit->getEnvelopeData(2, 2, true), 127);
    QCOMPARE(unit->getEnvelopeData(3, 2, true), 64);
    QCOMPARE(unit->getEnvelopeData(3, 1, false), 64);
    // 4 here and 0 in the last call lie on either side of the 1 to 3 used in the others; both are
    // expected to give 0.
    QCOMPARE(unit->getEnvelopeData(4, 1, true), 0);
    QCOMPARE(unit->getEnvelopeData(1, 0, false), 0);
    // Same point as the line before but for the flag, and the answer goes from 0 to 64, so the
    // flag picks which of two quantities is returned.
    QCOMPARE(unit->getEnvelopeData(1, 0, true), 64);
    QCOMPARE(unit->getEnvelopeData(0, 3, true), 0);
}

void TestDrumPage::instrument_data()
{
    // The model is what the program takes the keyboard to be; the reported name and revision are
    // what the emulated keyboard answers. The rows play one against the other.
    QTest::addColumn<KeyboardInfo *>("model");
    QTest::addColumn<QString>("reported"); // the keyboard's model name
    QTest::addColumn<unsigned>("revision");
    QTest::addColumn<bool>("baseScreen");
    QTest::addColumn<QStringList>("traffic");
    QTest::addColumn<bool>("stored");

    // Drum instrument number 5, the list index every row chooses.
    const QString drum13 = QStringLiteral("6 13=5");
    KeyboardInfo *v100 = kov::dman::data::rk586v0100Info();
    // QTest checks the streamed type against the column's, so the pointer has to arrive as a plain
    // KeyboardInfo *. The local v100 has that type for the same reason.
    QTest::newRow("ordinary firmware: the instrument only")
        << static_cast<KeyboardInfo *>(kov::dman::data::rk586Info()) << "WQ-8D" << 35000u << true << QStringList{drum13}
        << true;
    // The address goes out first, then the key number, 7 because the test uses unit 7, and the
    // instrument last. The address is formatted here as decimal, to match what instrumentTraffic
    // prints.
    QTest::newRow("firmware 1.00: address, key, instrument")
        << v100 << "WQ-8D" << 35518u << true
        << QStringList{QStringLiteral("0 48=%1").arg(0x27DC79E0u), QStringLiteral("0 51=7"), drum13} << true;
    // Differs from the accepted row in the revision alone, 35600 for 35518, and that is enough to
    // refuse. Nothing is sent, not even the instrument.
    QTest::newRow("another model answers: refused") << v100 << "WQ-8D" << 35600u << true << QStringList{} << false;
    // The revision is the accepted one; here the screen alone is the reason to refuse.
    QTest::newRow("no base screen: refused") << v100 << "WQ-8D" << 35518u << false << QStringList{} << false;
}

void TestDrumPage::instrument()
{
    QFETCH(KeyboardInfo *, model);
    QFETCH(QString, reported);
    QFETCH(unsigned, revision);
    QFETCH(bool, baseScreen);
    QFETCH(QStringList, traffic);
    QFETCH(bool, stored);

    // Takes effect on top of the entry from init and goes at the end of this function, before
    // cleanup drops the outer one.
    ModelEntry entry(model);
    MessageRecorder messages;
    EditorTestHost host;
    host.emulator().setModelName(reported);
    host.emulator().setFirmwareRevision(revision);
    // Mode 2 is the base screen; 7 serves as any other. The keyboard is set up before the page is
    // built, so the page never meets a half-prepared one.
    host.setKeyboardValue(PS::System, PS::Work, 0, PS::Id::System::SYSTEM_UIM_MODE, {}, 0, baseScreen ? 2 : 7);
    auto *page = host.build<DrumEditorWidgetForPublish>(PS::Drum);
    DrumEditorUnitWidgetForPublish *unit = page->units().at(7);
    auto *list = unit->findChild<LookupComboBox *>(QStringLiteral("instselect"));
    // Makes sure index 5 exists. On a shorter list the choice would select nothing and the later
    // checks would fail for the wrong reason.
    QVERIFY(list->count() > 5);
    const QString before = list->currentText();
    host.clear();

    list->setCurrentIndex(5);

    QCOMPARE(instrumentTraffic(host), traffic);
    // The :: is needed: the fetched bool stored hides the helper function of that name.
    QCOMPARE(::stored(page, Id::DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER, {7}) == 5u, stored);
    // A refusal must be reported once, as a communication error; an accepted choice must raise no
    // message at all.
    QCOMPARE(messages.kinds, stored ? QList<int>{} : QList<int>{kov::dman::comm::MessageKind::CommunicationError});
    // A refused choice is not shown either.
    QCOMPARE(list->currentText(), stored ? list->itemText(5) : before);
}

void TestDrumPage::instrumentNames_data()
{
    // Null and empty differ here: a null array means the file is not written at all, while an
    // empty one would make an empty file.
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<QStringList>("names");
    // The name is the third tab-separated field, and its place in the list matters, because
    // choosing list index 5 stores instrument 5.
    QTest::newRow("fields") << QByteArray("0\t35\tKick 1\n0\t36\tKick 2\n") << QStringList{"Kick 1", "Kick 2"};
    // The length, 18, is given because the text holds a NUL: without it QByteArray would stop
    // there and the junk after Snare would never be tested.
    QTest::newRow("trimmed, cut at NUL") << QByteArray("  0\t38\tSnare\0junk\n", 18) << QStringList{"Snare"};
    // A line without a name yields an empty entry. Dropping it would move Rim from index 2 to 1
    // and make it select the wrong instrument.
    QTest::newRow("short line keeps its place") << QByteArray("0\t35\tKick\n0\t36\n0\t37\tRim\n")
                                                << QStringList{"Kick", "", "Rim"};
    // If empty fields were skipped, Tom would become the second field and the name would be lost.
    QTest::newRow("empty fields kept") << QByteArray("0\t\tTom\n") << QStringList{"Tom"};
    QTest::newRow("missing file") << QByteArray() << QStringList{};
}

void TestDrumPage::instrumentNames()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DrumInsts.txt"));
    if (!file.isNull()) {
        // The file object lives in this block, so it is flushed and closed before the names are
        // read. It is opened without text mode, so the bytes reach the disk as the row gives them.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    // For the missing file the path points into a fresh, empty directory, and the answer must be
    // an empty list.
    QCOMPARE(DrumEditorUnitWidgetForPublish::readInstrumentNames(path), names);
    // The program's own file: 291 names.
    QCOMPARE(DrumEditorUnitWidgetForPublish::readInstrumentNames(QStringLiteral(":/586/DrumInsts.txt")).size(), 291);
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
KOV_FAMILY_TEST(TestDrumPage)
#include "tst_drumpage.moc"
