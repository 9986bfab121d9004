// Init By Wave: the model's table read once, a split's settings taken over
// into an oscillator in the layer tone's units, and the wave change that
// reads the keyboard's split and setting back and applies the table:
// stored, shown and undoable as one step, never sent.
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "tests/pages/PageGuards.h"
#include "tests/pages/layertone/LayerToneFixture.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/layertone/InitByWave.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidgetForPublish.h"

#include <QTemporaryFile>
#include <QTest>

#include <atomic>

using kov::dman::data::KeyboardInfo;
using kov::test::EditorTestHost;
using kov::test::MessageRecorder;
using kov::test::KeyboardEmulator;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::LayerTone;
namespace Split = PS::Id::Split;

namespace {

// The list number of the wave PianoAttack1.
constexpr unsigned int kPianoAttack1 = 8;

// Flattens a row into one string so that a single comparison covers all of its fields. The five
// single values come first, joined by commas, then the six lists, each behind a bar. A row with
// three values and no lists reads "127,5,4,0,0||||||", so an empty list stays visible as two bars
// side by side or a bar at the end.
QString render(const InitByWave &row)
{
    const auto list = [](const QList<quint32> &values) {
        QStringList out;
        for (quint32 v : values)
            out.append(QString::number(v));
        return out.join(QLatin1Char(','));
    };
    // The five numbers go in one by one and take %1 to %5. The six lists then go in with a single
    // arg() call that fills %6 to %11 together. The order of the arguments must follow the order
    // of the columns in the table, rates before levels for each envelope, because the expected
    // strings are written that way.
    return QStringLiteral("%1,%2,%3,%4,%5|%6|%7|%8|%9|%10|%11")
        .arg(row.tvfCutoff)
        .arg(row.tvfResonance)
        .arg(row.tvfFilterType)
        .arg(row.pitchKey)
        .arg(row.pitchCent)
        .arg(list(row.pitchEnvRates), list(row.pitchEnvLevels), list(row.tvfEnvRates), list(row.tvfEnvLevels),
             list(row.tvaEnvRates), list(row.tvaEnvLevels));
}

// A line of the table: n values 1, 2, 3 ... each followed by a comma.
QByteArray countingLine(int n)
{
    // The line ends with the comma after n and has no line break, so the rows built from it also
    // show that the last line of a table is read without one.
    QByteArray line;
    for (int i = 1; i <= n; ++i)
        line += QByteArray::number(i) + ',';
    return line;
}

// Builds the key under which a layer tone's set stores a value. A setting of the whole oscillator
// has the form "2|NAME|0", and a step of an envelope has the form "2:3|NAME|0" for oscillator
// index 2 and step 3. A negative step chooses the first form. Both indexes count from 0.
QString key(int osc, int step, const char *name)
{
    return step < 0 ? QStringLiteral("%1|%2|0").arg(osc).arg(QLatin1String(name))
                    : QStringLiteral("%1:%2|%3|0").arg(osc).arg(step).arg(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the slot
// of the same name ending in _data. They climb from reading the table, through the unit
// conversions and the take-over of a split, to the whole wave change and its undo. Since the class
// has Q_OBJECT and lives in a .cpp file, the .moc file has to be included after it.
class TestInitByWave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableLines_data();
    void tableLines();
    void tableEndsAtTheFirstBlankLine();
    void modelTable();
    void rateToTime_data();
    void rateToTime();
    void levels_data();
    void levels();
    void takeOverWritesInOrder();
    void takeOverPitchStep2_data();
    void takeOverPitchStep2();
    void waveChange_data();
    void waveChange();
    void waveChangeIsOneUndoStep();
    void syncedWaveChangeUndoesExactly_data();
    void syncedWaveChangeUndoesExactly();
    void syncedWaveUndoLeavesAnOscillatorItDidNotChange_data();
    void syncedWaveUndoLeavesAnOscillatorItDidNotChange();
};

// Each case is one line of a table and the row it must give, in the form render() writes. Values a
// line does not reach stay 0, or leave their list empty.
void TestInitByWave::tableLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("row");

    QTest::newRow("three values") << QByteArray("127,5,4,\n") << "127,5,4,0,0||||||";
    // Empty fields are skipped, not read as 0, so later values move up: 7 becomes the cutoff and 9
    // the resonance. Compare the case with letters, where an unreadable field does keep its place
    // as 0.
    QTest::newRow("leading comma and an empty field") << QByteArray(",7,,9,\n") << "7,9,0,0,0||||||";
    // The blanks after the last comma add no value, so the list of pitch rates holds just the 6.
    QTest::newRow("blanks and CR-LF") << QByteArray("  1,2,3,4,5,6,  \r\n") << "1,2,3,4,5|6|||||";
    QTest::newRow("letters read as 0") << QByteArray("abc,2,x3,\n") << "0,2,0,0,0||||||";
    // The cent is kept as the unsigned 16-bit number found in the table. 65133 stands for 65133 -
    // 65536 = -403, and turning it into a signed value is left to whoever shows it.
    QTest::newRow("unsigned cent") << QByteArray("127,0,0,64,65133,\n") << "127,0,0,64,65133||||||";
    // A full row has 39 values: 5 single ones, 3 pitch rates, 3 pitch levels, and four lists of 7
    // for the rates and levels of the filter and amp envelopes. Counting values make a list that
    // starts one place too early or late stand out.
    QTest::newRow("39 values") << countingLine(39)
                               << "1,2,3,4,5|6,7,8|9,10,11|12,13,14,15,16,17,18|19,20,21,22,23,24,25|26,27,28,29,30,31,32|"
                                  "33,34,35,36,37,38,39";
    // The values 40 to 45 are dropped. They neither lengthen the last list nor begin a second row.
    QTest::newRow("over 39 values") << countingLine(45)
                                    << "1,2,3,4,5|6,7,8|9,10,11|12,13,14,15,16,17,18|19,20,21,22,23,24,25|"
                                       "26,27,28,29,30,31,32|33,34,35,36,37,38,39";
}

void TestInitByWave::tableLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, row);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(line);
    // Closing writes the buffered line to disk before readTable opens the file by its name. The
    // file itself stays until the QTemporaryFile object is destroyed.
    file.close();
    const QList<InitByWave> rows = InitByWave::readTable(file.fileName());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(render(rows.at(0)), row);
}

void TestInitByWave::tableEndsAtTheFirstBlankLine()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // The third line holds only blanks and still counts as blank. It ends the table, so the row
    // with 3 behind it is not read and two rows remain.
    file.write("1,\n2,\n   \n3,\n");
    file.close();
    const QList<InitByWave> rows = InitByWave::readTable(file.fileName());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).tvfCutoff, 2);
    // A file that cannot be opened gives an empty table.
    QVERIFY(InitByWave::readTable(QStringLiteral(":/no/such/table.csv")).isEmpty());
}

void TestInitByWave::modelTable()
{
    const KeyboardInfo *before = KeyboardInfo::sm_nowKeyboard;
    KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
    bool found = false;
    const InitByWave first = InitByWave::loadFromResource(0, &found);
    QVERIFY(found);
    // The count is taken after the first load, which may have had to read the table. All the loads
    // that follow, including those for numbers without a row, must leave it unchanged.
    const int reads = InitByWave::tableReads();
    QCOMPARE(render(first), QStringLiteral("127,0,0,64,0|512,512,512|8192,8192,8192|512,512,512,512,512,512,512|"
                                           "0,0,0,0,0,0,0|0,100,100,100,100,100,100|0,0,0,0,0,0,0"));
    // The large value is a negative cent in 16 bits and comes back unsigned, as in the line cases
    // above.
    QCOMPARE(InitByWave::loadFromResource(3).pitchCent, 65133);
    const InitByWave six = InitByWave::loadFromResource(6);
    QCOMPARE(six.tvfFilterType, 4);
    QCOMPARE(six.tvaEnvRates, (QList<quint32>{100, 96, 74, 84, 116, 422, 400}));
    QCOMPARE(render(InitByWave::loadFromResource(222)),
             QStringLiteral("45,8192,0,64,4|512,512,512|8192,8192,8192|0,1020,1008,800,240,40,100|"
                            "7168,10240,6144,4608,3072,3072,3072|0,1023,288,248,100,660,660|16256,16256,14336,0,0,0,0"));
    // Row numbers count from 0, so 799 is the last row of an 800-row table. The seven amp levels
    // show that the row is complete.
    QVERIFY(InitByWave::loadFromResource(799, &found).tvaEnvLevels.size() == 7);
    QVERIFY(found);
    // Past the table, and the keyboard's 16-bit numbers: no row.
    for (int n : {800, 65535, -1}) {
        // The flag is set to true before each call so that a load that leaves it untouched is
        // caught as well as one that reports a row.
        found = true;
        QVERIFY(InitByWave::loadFromResource(n, &found).tvaEnvLevels.isEmpty());
        QVERIFY(!found);
    }
    // None of the loads since the first one read the table again.
    QCOMPARE(InitByWave::tableReads(), reads);
    KeyboardInfo::sm_nowKeyboard = const_cast<KeyboardInfo *>(before);
}

void TestInitByWave::rateToTime_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("time");
    // Pairs of rate and time, mostly taken from both sides of a place where the time changes: 41
    // still gives 127 and 42 gives 126. A higher rate means a shorter time. The ends are flat: a
    // rate below 0 gives 127 like 0 does, and from 929 up to 1023 the time is 0.
    const int edges[][2] = {{-5, 127}, {0, 127},  {41, 127}, {42, 126}, {95, 109}, {96, 108}, {447, 21},
                            {448, 20}, {479, 17}, {480, 16}, {607, 9},  {608, 8},  {735, 5},  {736, 4},
                            {864, 2},  {865, 1},  {928, 1},  {929, 0},  {1023, 0}};
    for (const auto &e : edges)
        QTest::addRow("%d", e[0]) << e[0] << e[1];
}

void TestInitByWave::rateToTime()
{
    QFETCH(int, rate);
    QFETCH(int, time);
    QCOMPARE(LayerToneOscUnitWidget::splitRateToTime(rate), time);
}

void TestInitByWave::levels_data()
{
    // Chooses the conversion. An ordinary level is divided by 128 and rounded down, so 9984 gives
    // 78, and both 16256 and 16383 give 127. A pitch level follows (level - 4096) / 16, rounded
    // down and held within 0 to 511: 8175 gives 254, 8192 gives the middle value 256, and 12287
    // gives 511.
    QTest::addColumn<bool>("pitch");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("result");
    QTest::newRow("resonance 9984") << false << 9984 << 78;
    QTest::newRow("level 16256") << false << 16256 << 127;
    QTest::newRow("level 16383") << false << 16383 << 127;
    QTest::newRow("level 127") << false << 127 << 0;
    QTest::newRow("pitch 0") << true << 0 << 0;
    // 4095 lies just below the part of the range that is carried over and is held at 0, the same
    // result as 4096. At the upper end 12287 is the last level inside the range, and 16383 is held
    // at the same 511.
    QTest::newRow("pitch 4095") << true << 4095 << 0;
    QTest::newRow("pitch 4096") << true << 4096 << 0;
    QTest::newRow("pitch 8175") << true << 8175 << 254;
    QTest::newRow("pitch 8191") << true << 8191 << 255;
    QTest::newRow("pitch 8192") << true << 8192 << 256;
    QTest::newRow("pitch 12287") << true << 12287 << 511;
    QTest::newRow("pitch 16383") << true << 16383 << 511;
}

void TestInitByWave::levels()
{
    QFETCH(bool, pitch);
    QFETCH(int, level);
    QFETCH(int, result);
    QCOMPARE(pitch ? LayerToneOscUnitWidget::splitPitchLevelToLevel(level) : LayerToneOscUnitWidget::splitLevelToLevel(level),
             result);
}

namespace {

// A Split set for a take-over: pitch levels and rates of the three steps,
// the others fixed.
struct SplitSet {
    // Both lists need at least three entries, one for each pitch step, because they are read with
    // at(), which requires a valid index.
    SplitSet(QList<int> pitchLevels, QList<int> pitchRates) : set(PS::Split)
    {
        set.unlock();
        // Holds back the sending while the values are stored. The counter is not raised again, so
        // this set stays held back for as long as it lives.
        --set.m_sendCounter;
        // The fixed values are chosen so that the conversions show in the result: resonance 9984
        // must arrive as 78, and filter type 4 as LPF2. The cent 65133 must be passed on
        // unchanged.
        set.setData(45u, Split::SPLIT_TVF_CUTOFF, {}, 0, false);
        set.setData(9984u, Split::SPLIT_TVF_RESONANCE, {}, 0, false);
        set.setData(4u, Split::SPLIT_TVF_FILTER_TYPE, {}, 0, false);
        set.setData(60u, Split::SPLIT_PITCH_KEYCENT_PITCH_KEY, {}, 0, false);
        set.setData(65133u, Split::SPLIT_PITCH_KEYCENT_PITCH_CENT, {}, 0, false);
        for (quint16 k = 0; k < 3; ++k) {
            set.setData(unsigned(pitchLevels.at(k)), Split::SPLIT_PITCH_ENV_LEVEL, {k}, 0, false);
            set.setData(unsigned(pitchRates.at(k)), Split::SPLIT_PITCH_ENV_RATE, {k}, 0, false);
        }
        // Each step gets values of its own, so a step taken from the wrong place shows. Amp step 6
        // has the rate 900, which becomes time 1, and the level 16256 - 6000 = 10256, which
        // becomes 80. Filter step 4 has the level 8000, which becomes 62. The index pair is the
        // envelope, then the step.
        for (quint16 i = 0; i < 7; ++i) {
            set.setData(unsigned(100 * i), Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_RATE, {0, i}, 0, false);
            set.setData(unsigned(2000 * i), Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_LEVEL, {0, i}, 0, false);
            set.setData(unsigned(150 * i), Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE, {0, i}, 0, false);
            set.setData(unsigned(16256 - 1000 * i), Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL, {0, i}, 0, false);
            // Envelope 1 is not taken over.
            set.setData(1023u, Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE, {1, i}, 0, false);
        }
    }
    kov::ted::data::PsDataContainer set;
};

} // namespace

// The 43 writes of a take-over in their order, each sent only while the
// caller lets the set send; pan and volume back at their defaults; every
// control shows the new values but the two split numbers.
void TestInitByWave::takeOverWritesInOrder()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneOscUnitWidget *unit = zone.page->oscillatorUnits().at(2);
    kov::ted::data::PsDataContainer *set = zone.page->psData();
    // Moves pan and volume away from their defaults first. Otherwise the check that the take-over
    // sets them back would pass even if it never wrote them.
    unit->findParts(QStringLiteral("pan"))->setValueFromString(QStringLiteral("10"));
    unit->findParts(QStringLiteral("volume"))->setValueFromString(QStringLiteral("5"));
    // Stored behind the wave list's back: the take-over must leave the list alone.
    set->setData(QStringLiteral("2|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0"), QStringLiteral("PianoAttack1"));
    // Three steps at the edges of the conversions. The levels become 0, 255 and 511, and the rates
    // become the times 127, 126 and 0.
    SplitSet split({4095, 8191, 12287}, {41, 42, 929});
    // Drops the writes made by the preparation, so that the list compared below holds just those
    // of the take-over.
    host.clear();

    unit->assignSplitEnvelope(&split.set);

    QStringList expected{key(2, -1, "LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF"),
                         key(2, -1, "LAYERTONE_LAYERTONE_OSC_FILTER_RESONANCE"),
                         key(2, -1, "LAYERTONE_LAYERTONE_OSC_FILTER_TYPE"),
                         key(2, -1, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY"),
                         key(2, -1, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT"),
                         key(2, -1, "LAYERTONE_LAYERTONE_OSC_AMP_PAN"),
                         key(2, -1, "LAYERTONE_LAYERTONE_OSC_AMP_VOLUME")};
    // A split has three pitch steps and the layer tone's pitch envelope has four. The split's
    // steps 0, 1 and 2 go to steps 0, 1 and 3 of the tone.
    for (int s : {0, 1, 3}) {
        expected.append(key(2, s, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME"));
        expected.append(key(2, s, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL"));
    }
    // Step 2 of the tone has no counterpart in the split. It is filled after the other three, and
    // here the level is written before the time.
    expected.append(key(2, 2, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL"));
    expected.append(key(2, 2, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME"));
    for (int i = 0; i < 7; ++i) {
        expected.append(key(2, i, "LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME"));
        expected.append(key(2, i, "LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL"));
        expected.append(key(2, i, "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME"));
        expected.append(key(2, i, "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL"));
    }
    // The sum is 7 single settings, 3 pitch steps with 2 values, 2 values for pitch step 2, and 7
    // steps with 4 values each: 7 + 6 + 2 + 28 = 43.
    QCOMPARE(expected.size(), 43);
    QStringList written;
    for (const EditorTestHost::Write &w : host.writes())
        written.append(w.key);
    // Comparing the whole list in order also catches a key that is written twice and one that
    // should not be written at all, such as either split number.
    QCOMPARE(written, expected);

    QCOMPARE(set->getData(expected.at(0)), QStringLiteral("45"));
    QCOMPARE(set->getData(expected.at(1)), QStringLiteral("78"));
    QCOMPARE(set->getData(expected.at(2)), QStringLiteral("LPF2"));
    QCOMPARE(set->getData(expected.at(4)), QStringLiteral("65133"));
    QCOMPARE(set->getDataAsPsValue(expected.at(5)), 64u);
    QCOMPARE(set->getDataAsPsValue(expected.at(6)), 100u);
    QCOMPARE(set->getData(key(2, 0, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME")), QStringLiteral("127"));
    QCOMPARE(set->getData(key(2, 0, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL")), QStringLiteral("0"));
    QCOMPARE(set->getData(key(2, 1, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME")), QStringLiteral("126"));
    QCOMPARE(set->getData(key(2, 1, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL")), QStringLiteral("255"));
    // The last step of the split, with level 12287 and rate 929, arrives at step 3 and not at step
    // 2.
    QCOMPARE(set->getData(key(2, 3, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME")), QStringLiteral("0"));
    QCOMPARE(set->getData(key(2, 3, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL")), QStringLiteral("511"));
    QCOMPARE(set->getData(key(2, 6, "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME")), QStringLiteral("1")); // rate 900
    QCOMPARE(set->getData(key(2, 6, "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL")), QStringLiteral("80"));
    QCOMPARE(set->getData(key(2, 4, "LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL")), QStringLiteral("62"));

    QCOMPARE(unit->findParts(QStringLiteral("filterCutoff"))->getWidgetValueAsString(), QStringLiteral("45"));
    QCOMPARE(unit->findParts(QStringLiteral("pan"))->getWidgetValueAsString(), QStringLiteral("64"));
    QCOMPARE(unit->findParts(QStringLiteral("pitchCent"))->getWidgetValueAsString(), QStringLiteral("0")); // -403 cents: the dial stops at -256
    // The set holds PianoAttack1 by now, stored directly above. The control still shows the wave
    // it started with, since a take-over does not refresh it.
    QCOMPARE(unit->findParts(QStringLiteral("splitUiNumber"))->getWidgetValueAsString(), QStringLiteral("GrPiano1-L"));

    // With the caller holding the sending back nothing leaves.
    --set->m_sendCounter;
    host.clear();
    unit->assignSplitEnvelope(&split.set);
    // Undoes the decrement above. The counter has to be lowered and raised in pairs, or the set
    // would remain held back.
    ++set->m_sendCounter;
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
}

void TestInitByWave::takeOverPitchStep2_data()
{
    // The levels of the split's second and third pitch steps, whose comparison decides how step 2
    // of the tone is filled. If they are equal the pitch holds between them, so step 2 repeats
    // step 1: 9000 becomes (9000 - 4096) / 16 = 306 and the rate 96 becomes time 108. If they
    // differ, step 2 gets the middle level 256 and time 0.
    QTest::addColumn<int>("level1");
    QTest::addColumn<int>("level2");
    QTest::addColumn<QString>("step2Level");
    QTest::addColumn<QString>("step2Time");
    QTest::newRow("equal: repeats step 1") << 8192 << 8192 << "256" << "108";
    QTest::newRow("equal off-centre") << 9000 << 9000 << "306" << "108";
    QTest::newRow("unequal: neutral") << 8192 << 16256 << "256" << "0";
}

void TestInitByWave::takeOverPitchStep2()
{
    QFETCH(int, level1);
    QFETCH(int, level2);
    QFETCH(QString, step2Level);
    QFETCH(QString, step2Time);
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    // The three rates differ so that a time of 108, which belongs to rate 96, shows that it came
    // from the split's second step.
    SplitSet split({8192, level1, level2}, {512, 96, 300});
    zone.page->oscillatorUnits().at(5)->assignSplitEnvelope(&split.set);
    kov::ted::data::PsDataContainer *set = zone.page->psData();
    QCOMPARE(set->getData(key(5, 2, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL")), step2Level);
    QCOMPARE(set->getData(key(5, 2, "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME")), step2Time);
}

void TestInitByWave::waveChange_data()
{
    QTest::addColumn<quint32>("initByWave"); // the keyboard's setting
    QTest::addColumn<quint32>("split");      // the split the keyboard plays then
    QTest::addColumn<int>("silentAt");       // the read that gets no answer, 0 none
    QTest::addColumn<QString>("splitStored");
    QTest::addColumn<bool>("takenOver");
    QTest::addColumn<QStringList>("specSent");
    QTest::addColumn<int>("reads");

    QTest::newRow("Init By Wave off") << 0u << 591u << 0 << "591" << false << QStringList{"0"} << 2;
    QTest::newRow("Init By Wave on") << 1u << 6u << 0 << "6" << true << QStringList{"1"} << 2;
    // The table ends at row 799. The split number read back is stored and the setting is echoed as
    // usual, but there are no settings to take over.
    QTest::newRow("split without a row") << 1u << 900u << 0 << "900" << false << QStringList{"1"} << 2;
    // The split the oscillator held, its start wave's, stays.
    QTest::newRow("silent at the split") << 1u << 591u << 1 << "6" << false << QStringList{} << 1;
    QTest::newRow("silent at the setting") << 1u << 6u << 2 << "6" << false << QStringList{} << 2;
    // The split is asked once: the take-over uses the answer, and a read
    // after the setting's would find no keyboard.
    QTest::newRow("no read after the setting's") << 1u << 6u << 3 << "6" << true << QStringList{"1"} << 2;
}

void TestInitByWave::waveChange()
{
    QFETCH(quint32, initByWave);
    QFETCH(quint32, split);
    QFETCH(int, silentAt);
    QFETCH(QString, splitStored);
    QFETCH(bool, takenOver);
    QFETCH(QStringList, specSent);
    QFETCH(int, reads);

    // True only when the silent read is one that the change really makes. In the last case read 3
    // would be silent, but two reads are made, so no error may be shown.
    const bool unanswered = silentAt > 0 && silentAt <= reads;
    // Declared before the host because the host's handler keeps a reference to it. Locals are
    // destroyed in reverse order, so the counter outlives the handler.
    std::atomic<int> readCount{0};
    MessageRecorder shown;
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 1, false);
    LayerToneOscUnitWidget *unit = zone.page->oscillatorUnits().at(1);
    kov::ted::data::PsDataContainer *set = zone.page->psData();
    // These differ from the defaults 64 and 100, so the end of the test can tell a take-over,
    // which sets the defaults, from a change that left both alone.
    unit->findParts(QStringLiteral("pan"))->setValueFromString(QStringLiteral("10"));
    unit->findParts(QStringLiteral("volume"))->setValueFromString(QStringLiteral("5"));
    // The emulator's own handler is kept, and the one set next passes on to it each read that is
    // to be answered.
    const KeyboardEmulator::ActionHandler answer = host.emulator().actionHandler(KeyboardEmulator::kActionIpr);
    host.emulator().setActionHandler(KeyboardEmulator::kActionIpr,
                                     [&host, &readCount, silentAt, answer](int port, const QByteArray &m) {
                                         // Counts from 1 to match silentAt, where 0 means that
                                         // every read gets its answer.
                                         const int read = ++readCount;
                                         if (read == silentAt)
                                             return QList<QByteArray>();
                                         // Only the read left unanswered, asked once this
                                         // one has its answer, waits the short bound.
                                         if (read + 1 == silentAt)
                                             host.expectSilence();
                                         return answer(port, m);
                                     });
    // Off before: a failed change leaves it so. Its message reaches the
    // keyboard before the keyboard's own values are set.
    zone.page->setCheckOverride(false);
    QVERIFY(host.flush());
    // PianoAttack1, the wave chosen, plays the row's split.
    host.emulator().setSplitOfWave(kPianoAttack1, split);
    host.setKeyboardValue(PS::Spec, PS::Work, 0, int(PS::Id::Spec::SPEC_INIT_BY_WAVE), {}, 0, initByWave);
    host.clear();
    // With the first read silent there is no earlier read whose handling could announce it, so the
    // short wait has to be requested before the wave is chosen.
    if (silentAt == 1)
        host.expectSilence();

    unit->findParts(QStringLiteral("splitUiNumber"))->setValueFromString(QStringLiteral("PianoAttack1"));

    QCOMPARE(set->getData(key(1, -1, "LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER")), QStringLiteral("PianoAttack1"));
    QCOMPARE(set->getData(key(1, -1, "LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER")), splitStored);
    // The change holds back the sending while it stores what it read. The counter must be back at
    // 0 on every path, including those where an answer fails to come.
    QCOMPARE(set->m_sendCounter, 0);
    // A missing answer is reported exactly once, and a change that got its answers shows no
    // message.
    QCOMPARE(shown.kinds, unanswered ? QList<int>{int(kov::dman::comm::MessageKind::CommunicationError)} : QList<int>());

    // On the wire: the list number, the reads, the setting's echo; never a
    // value of the take-over.
    QStringList layerSent;
    QStringList spec;
    for (const EditorTestHost::Message &m : host.messages()) {
        if (m.category == int(PS::LayerTone))
            layerSent.append(QStringLiteral("%1:%2=%3").arg(m.block.value(0)).arg(m.id).arg(m.value()));
        else if (m.category == int(PS::Spec) && m.id == int(PS::Id::Spec::SPEC_INIT_BY_WAVE))
            spec.append(QString::number(m.value()));
    }
    // Oscillator 1, value id 2, value 8, which is the list number of PianoAttack1. Being the whole
    // list, it also proves that neither the split number read back nor any value of the take-over
    // was sent.
    QCOMPARE(layerSent, QStringList{QStringLiteral("1:2=8")});
    QCOMPARE(spec, specSent);
    const QList<EditorTestHost::Message> read = host.reads();
    QCOMPARE(read.size(), reads);
    // The split number is asked first, for zone 1 and oscillator 1, and the Init By Wave setting
    // second. If the first read fails, the second is not made.
    QCOMPARE(read.at(0).category, int(PS::LayerTone));
    QCOMPARE(read.at(0).id, int(Id::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER));
    QCOMPARE(read.at(0).number, 1);
    QCOMPARE(read.at(0).block.value(0), quint16(1));
    if (reads > 1)
        QCOMPARE(read.at(1).category, int(PS::Spec));

    const QString ampTimes = [&] {
        QStringList times;
        for (int i = 0; i < 7; ++i)
            times.append(set->getData(key(1, i, "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME")));
        return times.join(QLatin1Char(','));
    }();
    if (takenOver) {
        // Row 6: filter type 4 and the amp rates 100, 96, 74, 84, 116, 422, 400.
        QCOMPARE(set->getData(key(1, -1, "LAYERTONE_LAYERTONE_OSC_FILTER_TYPE")), QStringLiteral("LPF2"));
        // The rates pass through the same conversion as in the rate tests, so 96 gives 108. A
        // lower rate gives a longer time: 74 becomes 116, while 422 becomes 27.
        QCOMPARE(ampTimes, QStringLiteral("107,108,116,112,103,27,32"));
        QCOMPARE(set->getDataAsPsValue(key(1, -1, "LAYERTONE_LAYERTONE_OSC_AMP_PAN")), 64u);
        QCOMPARE(set->getDataAsPsValue(key(1, -1, "LAYERTONE_LAYERTONE_OSC_AMP_VOLUME")), 100u);
        QCOMPARE(unit->findParts(QStringLiteral("filterType"))->getWidgetValueAsString(), QStringLiteral("LPF2"));
    } else {
        // Without a take-over the filter type and the envelope keep what the zone started with,
        // and pan and volume keep the 10 and 5 set above.
        QCOMPARE(set->getData(key(1, -1, "LAYERTONE_LAYERTONE_OSC_FILTER_TYPE")), QStringLiteral("LPF3"));
        QCOMPARE(ampTimes, QStringLiteral("0,0,0,0,0,0,0"));
        QCOMPARE(set->getDataAsPsValue(key(1, -1, "LAYERTONE_LAYERTONE_OSC_AMP_PAN")), 10u);
        QCOMPARE(set->getDataAsPsValue(key(1, -1, "LAYERTONE_LAYERTONE_OSC_AMP_VOLUME")), 5u);
    }
    // The page's override follows the setting read from the keyboard, even for a split without a
    // row. When a read gets no answer it stays off, as it was set before the change.
    QCOMPARE(zone.page->isCheckOverride(), !specSent.isEmpty() && specSent.first() == QLatin1String("1"));

    // Sending works as before.
    host.clear();
    // One change of a control must give exactly one message. None would mean that sending is still
    // held back.
    unit->findParts(QStringLiteral("filterCutoff"))->setValueFromString(QStringLiteral("3"));
    QCOMPARE(host.messages().size(), 1);
}

// The wave change writes pan, volume, the split number and envelope steps no
// control shows; one undo gives every one of them its value back.
void TestInitByWave::waveChangeIsOneUndoStep()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    LayerToneOscUnitWidget *unit = zone.page->oscillatorUnits().at(0);
    kov::ted::data::PsDataContainer *set = zone.page->psData();
    unit->findParts(QStringLiteral("pan"))->setValueFromString(QStringLiteral("10"));
    unit->findParts(QStringLiteral("volume"))->setValueFromString(QStringLiteral("5"));
    host.emulator().setSplitOfWave(kPianoAttack1, 6);
    host.setKeyboardValue(PS::Spec, PS::Work, 0, int(PS::Id::Spec::SPEC_INIT_BY_WAVE), {}, 0, 1);
    // Taken after pan and volume were moved, so the undo has to bring back 10 and 5 and not the
    // defaults. The undo position is noted at the same point, and the whole change may add one
    // step to it.
    const QMap<QString, QString> before = set->dumpedData();
    const int steps = zone.page->getCurrentUndoBuffer()->position();

    unit->findParts(QStringLiteral("splitUiNumber"))->setValueFromString(QStringLiteral("PianoAttack1"));
    QCOMPARE(zone.page->getCurrentUndoBuffer()->position(), steps + 1);
    QCOMPARE(set->getData(key(0, -1, "LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER")), QStringLiteral("6"));
    // The first amp rate of row 6 is 100, which becomes time 107. This shows that the take-over
    // did happen before its undo is checked.
    QCOMPARE(set->getData(key(0, 0, "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME")), QStringLiteral("107"));

    zone.page->undoCurrentData();
    // Compares the complete contents of the set, so steps without a control are covered too. The
    // controls are checked separately below, because a correct set does not prove that they were
    // refreshed.
    QCOMPARE(set->dumpedData(), before);
    QCOMPARE(unit->findParts(QStringLiteral("splitUiNumber"))->getWidgetValueAsString(), QStringLiteral("GrPiano1-L"));
    QCOMPARE(unit->findParts(QStringLiteral("pan"))->getWidgetValueAsString(), QStringLiteral("10"));
    QCOMPARE(unit->findParts(QStringLiteral("filterType"))->getWidgetValueAsString(), QStringLiteral("LPF3"));

    zone.page->redoCurrentData();
    // The redo must bring back the values read from the keyboard and the table as well as the wave
    // that was chosen.
    QCOMPARE(set->getData(key(0, -1, "LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER")), QStringLiteral("6"));
    QCOMPARE(set->getData(key(0, -1, "LAYERTONE_LAYERTONE_OSC_FILTER_TYPE")), QStringLiteral("LPF2"));
}

void TestInitByWave::syncedWaveChangeUndoesExactly_data()
{
    QTest::addColumn<quint32>("initByWave");
    // The wave oscillator 4 plays before the change; empty: its first.
    QTest::addColumn<QString>("partnerWave");
    QTest::newRow("Init By Wave on") << 1u << QString();
    QTest::newRow("Init By Wave off") << 0u << QString();
    // The partner keeps its wave and its own settings, on the keyboard too
    // after the undo and the redo.
    QTest::newRow("Init By Wave on, partner on the wave already") << 1u << QStringLiteral("PianoAttack1");
}

// Oscillators 1 and 4 synced: one undo of a wave change gives back pan,
// volume, the split numbers read back and the steps no control shows, on
// both oscillators.
void TestInitByWave::syncedWaveChangeUndoesExactly()
{
    QFETCH(quint32, initByWave);
    QFETCH(QString, partnerWave);
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    const QList<LayerToneOscUnitWidget *> units = zone.page->oscillatorUnits();
    // The partner gets its wave before either sync button is on, so that this choice belongs to
    // the partner alone.
    if (!partnerWave.isEmpty())
        units.at(3)->findParts(QStringLiteral("splitUiNumber"))->setValueFromString(partnerWave);
    // Indexes 0 and 3 are oscillators 1 and 4. Both get the same pan and volume, away from the
    // defaults, before their own sync button is switched on.
    for (int osc : {0, 3}) {
        units.at(osc)->findParts(QStringLiteral("pan"))->setValueFromString(QStringLiteral("10"));
        units.at(osc)->findParts(QStringLiteral("volume"))->setValueFromString(QStringLiteral("5"));
        units.at(osc)->syncButton()->setSyncState(true);
    }
    host.setKeyboardValue(PS::Spec, PS::Work, 0, int(PS::Id::Spec::SPEC_INIT_BY_WAVE), {}, 0, initByWave);

    kov::test::undoesExactly(host, zone.page, [&] {
        units.at(0)->findParts(QStringLiteral("splitUiNumber"))->setValueFromString(QStringLiteral("PianoAttack1"));
    });
    // A failed check inside a helper returns from the helper only. Without this test the function
    // would carry on from a state that is already wrong.
    if (QTest::currentTestFailed())
        return;
    // The keys of both oscillators that the wave's settings would overwrite
    // on the keyboard.
    QStringList keys;
    for (int osc : {0, 3})
        keys << key(osc, -1, "LAYERTONE_LAYERTONE_OSC_AMP_PAN") << key(osc, -1, "LAYERTONE_LAYERTONE_OSC_AMP_VOLUME");
    // At this point the change stands redone. The keyboard's pan and volume are compared with the
    // set first in this state and then, after one more undo, in the state before the change.
    kov::test::keyboardHoldsTheSet(host, zone.page->psData(), keys, "after the redo");
    if (QTest::currentTestFailed())
        return;
    zone.page->undoCurrentData();
    kov::test::keyboardHoldsTheSet(host, zone.page->psData(), keys, "after the undo");
}

void TestInitByWave::syncedWaveUndoLeavesAnOscillatorItDidNotChange_data()
{
    QTest::addColumn<quint32>("initByWave");
    // The wave chosen for oscillator 1; empty: its Default.
    QTest::addColumn<QString>("wave");
    // The waves oscillators 1 and 4 play before.
    QTest::addColumn<QStringList>("waves");
    // The oscillator whose wave the act leaves as it was.
    QTest::addColumn<int>("kept");
    // The first wave is for oscillator 1 and the second for oscillator 4. Here oscillator 4
    // already has the wave that is chosen, so it is the one to be left alone. In the next list
    // oscillator 1 already has its default, so it is the one kept when Default is chosen.
    const QStringList onPiano{QStringLiteral("GrPiano1-R"), QStringLiteral("PianoAttack1")};
    const QStringList firstAtDefault{QStringLiteral("GrPiano1-L"), QStringLiteral("PianoAttack1")};
    QTest::newRow("oscillator 4 on the wave already, Init By Wave on") << 1u << "PianoAttack1" << onPiano << 3;
    QTest::newRow("oscillator 4 on the wave already, Init By Wave off") << 0u << "PianoAttack1" << onPiano << 3;
    // The last column is an index from 0, as in the messages: 0 means oscillator 1 and 3 means
    // oscillator 4.
    QTest::newRow("Default, oscillator 1 at its default already, Init By Wave on") << 1u << QString() << firstAtDefault << 0;
    QTest::newRow("Default, oscillator 1 at its default already, Init By Wave off") << 0u << QString() << firstAtDefault << 0;
}

// Oscillators 1 and 4 synced, one of them on the act's wave already: the
// act sends that oscillator nothing, and neither do its Undo and its Redo.
// The keyboard loads a wave's settings only into an oscillator its wave is
// sent to; the other keeps what it holds, which is what its set holds.
void TestInitByWave::syncedWaveUndoLeavesAnOscillatorItDidNotChange()
{
    QFETCH(quint32, initByWave);
    QFETCH(QString, wave);
    QFETCH(QStringList, waves);
    QFETCH(int, kept);
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    const QList<LayerToneOscUnitWidget *> units = zone.page->oscillatorUnits();
    for (int i = 0; i < 2; ++i) {
        // Turns the loop's 0 and 1 into the unit indexes 0 and 3. Each unit gets its wave first
        // and then its pan and cutoff, which a take-over would overwrite, so they have to come
        // after the wave. Sync is switched on last.
        LayerToneOscUnitWidget *unit = units.at(i * 3);
        unit->findParts(QStringLiteral("splitUiNumber"))->setValueFromString(waves.at(i));
        unit->findParts(QStringLiteral("pan"))->setValueFromString(QStringLiteral("10"));
        unit->findParts(QStringLiteral("filterCutoff"))->setValueFromString(QStringLiteral("40"));
        unit->syncButton()->setSyncState(true);
    }
    host.setKeyboardValue(PS::Spec, PS::Work, 0, int(PS::Id::Spec::SPEC_INIT_BY_WAVE), {}, 0, initByWave);
    EditorPartsMixin *selector = units.at(0)->findParts(QStringLiteral("splitUiNumber"));

    // The LayerTone keys each step sends of the kept oscillator.
    const auto keptKeysSent = [&](const std::function<void()> &step) {
        // Waits for messages still on their way before the list is cleared, so that they are not
        // counted for this step. The second flush waits for the step's own messages before they
        // are read.
        host.flush();
        host.clear();
        step();
        host.flush();
        QStringList out;
        for (const EditorTestHost::Message &m : host.messages()) {
            // Keeps the messages whose first block index is the kept oscillator. Each is written
            // as text with its id, its second index and its value, so that a failed comparison
            // shows what was sent. A message without a second index shows 0 there.
            if (m.category == int(PS::LayerTone) && m.block.value(0) == kept)
                out << QStringLiteral("%1 [%2] = %3").arg(m.id).arg(m.block.value(1)).arg(m.value());
        }
        return out;
    };
    // The steps build on each other: the change first, then its undo, then the redo of that undo.
    // Each of the three must send the kept oscillator nothing.
    QCOMPARE(keptKeysSent([&] {
                 if (wave.isEmpty())
                     units.at(0)->partsToDefault(selector);
                 else
                     selector->setValueFromString(wave);
             }),
             QStringList());
    QCOMPARE(keptKeysSent([&] { zone.page->undoCurrentData(); }), QStringList());
    QCOMPARE(keptKeysSent([&] { zone.page->redoCurrentData(); }), QStringList());
}

KOV_FAMILY_TEST(TestInitByWave)
#include "tst_initbywave.moc"
