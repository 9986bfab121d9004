/*
 * Holds the bit-place tables and the struct size list compiled into the program against several
 * sources. The files must match a fresh generator run and the committed copies byte for byte;
 * their rows must then match the parameter dictionary, the packing rule and positions written out
 * by hand. The last tests show that the Patch table holds shifted copies of the Tone, LayerTone
 * and Drum tables, so that a slice of a stage setting's image decodes as a set of its own. The
 * build supplies the generator's path and the resource directory as macros. No slot depends on
 * another having run.
 */
#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/PsStructSizeHandler.h"
#include "tests/support/Waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace kov::dman::sysex::PS;
using kov::ted::data::BitPlaceCsvHandler;
using kov::ted::data::BitPlaceRow;
using kov::ted::data::BitPlaceTable;
using kov::ted::data::PsStructSizeHandler;

namespace {

Category cat(int n) { return static_cast<Category>(n); }

BitPlaceTable tableOf(Category c) { return BitPlaceCsvHandler::table(PsUtility::bitPlaceCsvPath(c)); }

// Paths relative to three roots: the generator's output directory, the committed resource
// directory and the resource root. Ten lie in bitplace; the size list lies above it.
const QStringList kResourceFiles = {
    "bitplace/patch.csv", "bitplace/tone.csv",     "bitplace/melody.csv",    "bitplace/drum.csv",
    "bitplace/layertone.csv", "bitplace/inst.csv", "bitplace/waveparam.csv", "bitplace/wavedata.csv",
    "bitplace/dsp.csv",   "bitplace/spec.csv",     "AllPsStructSizes.txt",
};

// The categories whose tables the generator lays out.
const int kLaidOut[] = {2, 3, 5, 6, 9, 13, 14, 15, 42};

// The rows kept as the keyboard reports them, at byte 532 of their set (the
// stage setting's copies of the layer-tone row included): 8 bits wide and
// outside the packing.
bool isByte532Row(Category c, const BitPlaceRow &row)
{
    if (c == Inst || c == WaveParam || c == WaveData)
        return row.firstBit == 4256 && row.lastBit == 4263;
    // The suffix fits both the layer tone's own key and its Patch copies, whose bits are shifted
    // by the zone's base, so the width is tested and not the position.
    return row.key.endsWith(QLatin1String("LAYERTONE_PITCH_LOCK|2")) && row.lastBit - row.firstBit == 7;
}

// Every parameter key of a category, from the dictionary and attribute table.
QSet<QString> dictionaryKeys(Category c)
{
    // Keys have the form path|name|element, for example 1:0|NAME|2, with block indexes joined by
    // colons and an empty path for a parameter without blocks.
    QSet<QString> keys;
    for (unsigned int id : PsUtility::validIdList(c)) {
        const ParameterAttrib &a = PsGetParameterAttrib(c, id);
        const QString name = PsUtility::idToString(c, id);
        QVector<int> index(a.blockSizes.size(), 0);
        // p counts the block combinations and is taken apart from the last level up, so the last
        // level runs fastest. With sizes 2 and 3, p = 4 gives 4 % 3 = 1, then 1 % 2 = 1, the path
        // 1:1. A parameter without blocks needs a pathCount of 1 to get its single empty path.
        for (quint32 p = 0; p < a.blockSizes.pathCount(); ++p) {
            QStringList path;
            quint32 rest = p;
            for (int level = a.blockSizes.size() - 1; level >= 0; --level) {
                index[level] = int(rest % a.blockSizes.at(level));
                rest /= a.blockSizes.at(level);
            }
            for (int i : index)
                path << QString::number(i);
            for (int e = 0; e < a.elementCount; ++e)
                keys.insert(path.join(QLatin1Char(':')) + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(e));
        }
    }
    return keys;
}

quint32 bytesReached(const BitPlaceTable &rows)
{
    // The largest last bit is sought because rows may share bits or lie out of order. Bit 4263
    // gives 4263 / 8 + 1 = 533 bytes; an empty table needs its own case, as the formula would give
    // 1.
    quint32 last = 0;
    for (const auto &row : rows)
        last = qMax(last, row.lastBit);
    return rows.isEmpty() ? 0 : last / 8 + 1;
}

// The byte position of a zone's data in the stage setting, found as the tab
// frame finds it: the first matching line of the Patch table.
int zoneTopByte(int category, int zone)
{
    // For zone 1 the Tone pattern finds 1:0|PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0.
    // The drum pattern has no zone in it, so any zone gives the same byte.
    QRegularExpression pattern;
    if (category == Tone)
        pattern.setPattern(QStringLiteral("^%1[09_:]*\\|PATCH_TONE_").arg(zone));
    else if (category == LayerTone)
        pattern.setPattern(QStringLiteral("^%1[09_:]*\\|PATCH_LAYERTONE_").arg(zone));
    else
        pattern.setPattern(QStringLiteral("\\|PATCH_DRUM_"));
    QFile f(QStringLiteral(":/bitplace/patch.csv"));
    // -1 means the table could not be opened; the 0 at the end is the answer when no line matched.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        if (line.isEmpty())
            break;
        if (pattern.match(line).hasMatch())
            return int(line.split(QLatin1Char(',')).value(1).toUInt() / 8);
    }
    return 0;
}

} // namespace

class TestBitPlaceResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generatorReproducesResources();
    void compiledResourcesAreTheCommittedFiles();
    void figures_data();
    void figures();
    void keysAreTheCategorysKeys_data();
    void keysAreTheCategorysKeys();
    void fieldsKeepTheLayoutRule_data();
    void fieldsKeepTheLayoutRule();
    void sampleRows_data();
    void sampleRows();
    void byte532Rows();
    void dspTable();
    void structSizes();
    void firstRowsAtBitZero_data();
    void firstRowsAtBitZero();
    void zonePositions_data();
    void zonePositions();
    void embeddedSetsAreTheCategoryTables_data();
    void embeddedSetsAreTheCategoryTables();
    void cutToneIsAToneImage_data();
    void cutToneIsAToneImage();
};

void TestBitPlaceResources::generatorReproducesResources()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess gen;
    gen.start(QStringLiteral(KOV_BITPLACEGEN), {dir.path()});
    // False too when the generator could not be started, so this line catches a wrong path as well
    // as a hang.
    QVERIFY2(gen.waitForFinished(kov::test::kEventWaitMs), "generator did not finish");
    QVERIFY2(gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0, gen.readAllStandardError().constData());
    for (const QString &name : kResourceFiles) {
        QFile made(dir.filePath(name));
        QFile committed(QDir(QStringLiteral(KOV_RESOURCES_DIR)).filePath(name));
        QVERIFY2(made.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY2(made.readAll() == committed.readAll(),
                 qPrintable(name + QStringLiteral(" differs from the generator's output; rerun bitplacegen")));
    }
    // Nothing else is made.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("bitplace"))).entryList(QDir::Files).size(), kResourceFiles.size() - 1);
}

// Catches a program built with stale resources. Together with the test above it ties the tables
// read through :/ to the generator's output, so the tests below speak for both.
void TestBitPlaceResources::compiledResourcesAreTheCommittedFiles()
{
    for (const QString &name : kResourceFiles) {
        QFile compiled(QStringLiteral(":/") + name);
        QFile committed(QDir(QStringLiteral(KOV_RESOURCES_DIR)).filePath(name));
        QVERIFY2(compiled.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY2(compiled.readAll() == committed.readAll(), qPrintable(name));
    }
}

void TestBitPlaceResources::figures_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("reached");
    QTest::addColumn<int>("structSize");
    // Columns are category, rows, bytes reached and struct size. Tone's fields end one byte before
    // its struct does; 13, 14 and 15 reach 533 bytes, past their structs, because of the rows at
    // byte 532.
    const int data[][4] = {
        {2, 8615, 11610, 11612}, {3, 259, 411, 412}, {5, 63, 69, 70},  {6, 5012, 6934, 6936}, {9, 463, 533, 536},
        {13, 71, 533, 118},      {14, 49, 533, 180}, {15, 2, 533, 8},  {16, 34, 37, 116},     {42, 77, 77, 80},
    };
    for (const auto &d : data)
        QTest::newRow(qPrintable(PsUtility::categoryInfo(cat(d[0])).name)) << d[0] << d[1] << d[2] << d[3];
}

void TestBitPlaceResources::figures()
{
    QFETCH(int, category);
    QFETCH(int, rows);
    QFETCH(int, reached);
    QFETCH(int, structSize);
    const BitPlaceTable table = tableOf(cat(category));
    QCOMPARE(table.size(), rows);
    QCOMPARE(int(bytesReached(table)), reached);
    QCOMPARE(int(PsStructSizeHandler::get(cat(category))), structSize);
}

void TestBitPlaceResources::keysAreTheCategorysKeys_data()
{
    QTest::addColumn<int>("category");
    for (int c : kLaidOut)
        QTest::newRow(qPrintable(PsUtility::categoryInfo(cat(c)).name)) << c;
}

void TestBitPlaceResources::keysAreTheCategorysKeys()
{
    QFETCH(int, category);
    const BitPlaceTable table = tableOf(cat(category));
    // The set comparison at the end would hide a repeated key, so repeats are caught while the set
    // is filled.
    QSet<QString> keys;
    for (const auto &row : table) {
        QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
        keys.insert(row.key);
    }
    // Equality works both ways: a parameter without a row fails, and so does a row for an unknown
    // key.
    QCOMPARE(keys, dictionaryKeys(cat(category)));
}

void TestBitPlaceResources::fieldsKeepTheLayoutRule_data()
{
    keysAreTheCategorysKeys_data();
}

void TestBitPlaceResources::fieldsKeepTheLayoutRule()
{
    QFETCH(int, category);
    const Category c = cat(category);
    const QSet<quint32> widths{1, 2, 4, 5, 7, 8, 10, 14, 16, 32};
    const quint32 structBits = PsStructSizeHandler::get(c) * 8;
    const BitPlaceTable table = tableOf(c);
    // Points into table, which is const and so neither detaches nor moves while the pointers are
    // in use.
    QVector<const BitPlaceRow *> packed;
    for (const auto &row : table) {
        // Comes first because the width below is unsigned: bits 9 and 8 would give 0, and a larger
        // gap would wrap.
        QVERIFY2(row.firstBit <= row.lastBit, qPrintable(row.key));
        const quint32 width = row.lastBit - row.firstBit + 1;
        QVERIFY2(widths.contains(width), qPrintable(row.key));
        // A field may touch at most four bytes: 32 bits from bit 4 would end in byte 4 and touch
        // five.
        QVERIFY2(row.lastBit / 8 - row.firstBit / 8 < 4, qPrintable(row.key));
        // Only these whole-byte widths must start on a byte; a 5-bit field may start at bit 180
        // and cross into the next byte.
        if (width == 8 || width == 16 || width == 32)
            QVERIFY2(row.firstBit % 8 == 0, qPrintable(row.key));
        // Skipped from here on: Inst's rows end at bit 4263, beyond its 118 * 8 = 944 struct bits,
        // and overlap each other.
        if (isByte532Row(c, row))
            continue;
        const QString name = row.key.section(QLatin1Char('|'), 1, 1);
        const auto id = PsUtility::findId(c, name);
        QVERIFY2(id.has_value(), qPrintable(row.key));
        // A wider field than the attribute asks for is allowed; a narrower one would cut values.
        QVERIFY2(width >= PsGetParameterAttrib(c, *id).bitWidth, qPrintable(row.key));
        QVERIFY2(row.lastBit < structBits, qPrintable(row.key));
        // For 13, 14 and 15 nothing gets here, so the order check below has no rows to compare.
        // Gaps between neighbours are allowed.
        packed.append(&row);
    }
    // Packed rows follow each other without overlap, in row order.
    for (int i = 1; i < packed.size(); ++i)
        QVERIFY2(packed.at(i)->firstBit > packed.at(i - 1)->lastBit, qPrintable(packed.at(i)->key));
}

void TestBitPlaceResources::sampleRows_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("last");
    QTest::newRow("Spec sysfx bypass") << 42 << "|SPEC_ADDITIONAL_SYSFX_BYPASS_ONOFF|0" << 16u << 16u;
    QTest::newRow("Spec temperament type") << 42 << "|SPEC_TEMPER_TEMPER_TYPE|0" << 180u << 184u;
    QTest::newRow("Spec master tune") << 42 << "|SPEC_SETTING_TUNE|0" << 202u << 211u;
    QTest::newRow("Spec reserved word") << 42 << "|SPEC_ADDITIONAL_RESERVED_1|0" << 32u << 63u;
    QTest::newRow("LayerTone pitch lock 2") << 9 << "|LAYERTONE_LAYERTONE_PITCH_LOCK|2" << 4256u << 4263u;
    QTest::newRow("WaveData address") << 15 << "|WAVEDATA_INFO_ADDRESS|0" << 4256u << 4263u;
    QTest::newRow("WaveData size") << 15 << "|WAVEDATA_INFO_SIZE|0" << 4256u << 4263u;
    QTest::newRow("Dsp name 0") << 16 << "|DSP_DSP_NAME|0" << 0u << 7u;
    QTest::newRow("Dsp name 15") << 16 << "|DSP_DSP_NAME|15" << 120u << 127u;
    QTest::newRow("Dsp reverb send") << 16 << "|DSP_DSP_REV_SEND|0" << 128u << 135u;
    QTest::newRow("Dsp algorithm") << 16 << "|DSP_DSP_ALGORITHM|0" << 144u << 159u;
    QTest::newRow("Dsp parameter 7") << 16 << "|DSP_DSP_PARAMETER7|7" << 216u << 223u;
    QTest::newRow("Dsp rotary switch") << 16 << "|DSP_DSP_PANEL_SW_ROTARY_SW_ONOFF|0" << 224u << 231u;
    QTest::newRow("Dsp switch 0 index") << 16 << "0|DSP_DSP_PANEL_SW_ASSIGN_PARAMETER_INDEX|0" << 232u << 239u;
    // The digit before the first bar is the switch: switch 1 lies 24 bits after switch 0, and the
    // off value is the third of its three bytes, so 232 + 24 + 16 = 272.
    QTest::newRow("Dsp switch 1 off") << 16 << "1|DSP_DSP_PANEL_SW_ASSIGN_OFF_VALUE|0" << 272u << 279u;
    QTest::newRow("Dsp changed") << 16 << "|DSP_CHANGED|0" << 288u << 295u;
}

void TestBitPlaceResources::sampleRows()
{
    QFETCH(int, category);
    QFETCH(QString, key);
    QFETCH(uint, first);
    QFETCH(uint, last);
    // Counting rather than stopping at the first hit makes both an absent and a repeated key fail.
    int found = 0;
    for (const auto &row : tableOf(cat(category))) {
        if (row.key != key)
            continue;
        ++found;
        QCOMPARE(row.firstBit, first);
        QCOMPARE(row.lastBit, last);
    }
    QCOMPARE(found, 1);
}

void TestBitPlaceResources::byte532Rows()
{
    for (Category c : {Inst, WaveParam, WaveData}) {
        for (const auto &row : tableOf(c)) {
            QCOMPARE(row.firstBit, 4256u);
            QCOMPARE(row.lastBit, 4263u);
        }
    }
    QFile f(QStringLiteral(":/bitplace/wavedata.csv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compared as raw text, which also fixes the order of the two rows, the plain line feeds and
    // the one at the end.
    QCOMPARE(f.readAll(), QByteArray("|WAVEDATA_INFO_ADDRESS|0,4256,4263\n|WAVEDATA_INFO_SIZE|0,4256,4263\n"));
    // In LayerTone only the one pitch-lock row lies there.
    int inLayerTone = 0;
    for (const auto &row : tableOf(LayerTone))
        inLayerTone += row.lastBit >= 4256 ? 1 : 0;
    QCOMPARE(inLayerTone, 1);
}

void TestBitPlaceResources::dspTable()
{
    // In file order: name, reverb send, algorithm, parameter 7 (8), rotary
    // switch, two switch assignments, changed.
    const BitPlaceTable rows = tableOf(Dsp);
    QCOMPARE(rows.size(), 34);
    for (int n = 0; n < 16; ++n) {
        QCOMPARE(rows.at(n).key, QStringLiteral("|DSP_DSP_NAME|%1").arg(n));
        QCOMPARE(rows.at(n).firstBit, quint32(8 * n));
    }
    QCOMPARE(rows.at(16).key, QStringLiteral("|DSP_DSP_REV_SEND|0"));
    QCOMPARE(rows.at(17).key, QStringLiteral("|DSP_DSP_ALGORITHM|0"));
    for (int n = 0; n < 8; ++n) {
        QCOMPARE(rows.at(18 + n).key, QStringLiteral("|DSP_DSP_PARAMETER7|%1").arg(n));
        QCOMPARE(rows.at(18 + n).firstBit, quint32(160 + 8 * n));
        QCOMPARE(rows.at(18 + n).lastBit, quint32(167 + 8 * n));
    }
    const char *sw[] = {"PARAMETER_INDEX", "ON_VALUE", "OFF_VALUE"};
    for (int s = 0; s < 2; ++s) {
        for (int m = 0; m < 3; ++m) {
            // Row 26 is the rotary switch, bits 224 to 231. For s = 1 and m = 2 this is row 32
            // with bits 272 to 279, and row 33 after it is the last.
            const auto &row = rows.at(27 + 3 * s + m);
            QCOMPARE(row.key, QStringLiteral("%1|DSP_DSP_PANEL_SW_ASSIGN_%2|0").arg(s).arg(QLatin1String(sw[m])));
            QCOMPARE(row.firstBit, quint32(232 + 24 * s + 8 * m));
            QCOMPARE(row.lastBit, quint32(239 + 24 * s + 8 * m));
        }
    }
    QCOMPARE(rows.last().key, QStringLiteral("|DSP_CHANGED|0"));
}

void TestBitPlaceResources::structSizes()
{
    QFile f(QStringLiteral(":/AllPsStructSizes.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Splitting after the final line feed leaves one empty piece, the fiftieth. The 49 lines stand
    // for categories 0 to 48.
    QCOMPARE(lines.size(), 50); // 49 lines, each ended
    QVERIFY(lines.last().isEmpty());

    const QHash<int, unsigned int> sizes{
        {0, 596},   {1, 14},   {2, 11612}, {3, 412},  {4, 6182},  {5, 70},   {6, 6936},  {7, 16416},
        {8, 358},   {9, 536},  {12, 546},  {13, 118}, {14, 180},  {15, 8},   {16, 116},  {17, 3032},
        {18, 52},   {19, 1408}, {20, 512}, {21, 128}, {22, 176},  {33, 20},  {34, 24},   {35, 24},
        {36, 24},   {40, 385}, {42, 80},   {48, 1804},
    };
    // Runs past both ends of the list, so negative numbers and those from 49 on must give 0 too.
    for (int n = -2; n < 60; ++n)
        QCOMPARE(PsStructSizeHandler::get(cat(n)), sizes.value(n, 0));
}

void TestBitPlaceResources::firstRowsAtBitZero_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("key");
    QTest::newRow("Tone") << 3 << "0|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0";
    QTest::newRow("LayerTone") << 9 << "0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT|0";
    QTest::newRow("Drum") << 6 << "0|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0";
}

void TestBitPlaceResources::firstRowsAtBitZero()
{
    QFETCH(int, category);
    QFETCH(QString, key);
    const BitPlaceTable rows = tableOf(cat(category));
    QVERIFY(!rows.isEmpty());
    // zoneTopByte takes the first matching Patch row as the start of a zone. That holds only while
    // a set's first row lies at its bit 0, as the copy is shifted as one block.
    QCOMPARE(rows.first().key, key);
    QCOMPARE(rows.first().firstBit, 0u);
}

void TestBitPlaceResources::zonePositions_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<int>("startBit");
    // Columns are category, zone, start bit and start byte. The sets lie back to back: tones are
    // 412 bytes apart and layer tones 536, their struct sizes, and 4124 + 536 = 4660 is where the
    // drum set starts. Both drum rows expect that byte, as the zone does not matter there.
    const int data[][4] = {{3, 0, 15520, 1940}, {3, 1, 18816, 2352}, {3, 2, 22112, 2764}, {3, 3, 25408, 3176},
                           {9, 0, 28704, 3588}, {9, 1, 32992, 4124}, {6, 0, 37280, 4660}, {6, 3, 37280, 4660}};
    for (const auto &d : data) {
        QString key;
        if (d[0] == 3)
            key = QStringLiteral("%1:0|PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0").arg(d[1]);
        else if (d[0] == 9)
            key = QStringLiteral("%1:0|PATCH_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT|0").arg(d[1]);
        else
            key = QStringLiteral("0|PATCH_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0");
        QTest::addRow("category %d zone %d", d[0], d[1]) << d[0] << d[1] << key << d[2];
        Q_ASSERT(d[2] == d[3] * 8);
    }
}

void TestBitPlaceResources::zonePositions()
{
    QFETCH(int, category);
    QFETCH(int, zone);
    QFETCH(QString, firstKey);
    QFETCH(int, startBit);
    QCOMPARE(zoneTopByte(category, zone), startBit / 8);
    int found = 0;
    for (const auto &row : tableOf(Patch)) {
        if (row.key == firstKey) {
            ++found;
            QCOMPARE(int(row.firstBit), startBit);
        }
    }
    QCOMPARE(found, 1);
}

void TestBitPlaceResources::embeddedSetsAreTheCategoryTables_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("prefix"); // block path of the copy in the stage setting
    QTest::addColumn<int>("topByte");
    QTest::newRow("tone 0") << 3 << "0" << 1940;
    QTest::newRow("tone 1") << 3 << "1" << 2352;
    QTest::newRow("tone 2") << 3 << "2" << 2764;
    QTest::newRow("tone 3") << 3 << "3" << 3176;
    QTest::newRow("layer tone 0") << 9 << "0" << 3588;
    QTest::newRow("layer tone 1") << 9 << "1" << 4124;
    // The stage setting holds a single drum set, so its keys carry no zone.
    QTest::newRow("drum") << 6 << "" << 4660;
}

void TestBitPlaceResources::embeddedSetsAreTheCategoryTables()
{
    QFETCH(int, category);
    QFETCH(QString, prefix);
    QFETCH(int, topByte);
    const Category c = cat(category);
    // Set names and Patch names differ in the prefix only: TONE_TONE_X becomes PATCH_TONE_X.
    const QString from = c == Tone ? QStringLiteral("TONE_TONE_")
        : c == LayerTone           ? QStringLiteral("LAYERTONE_LAYERTONE_")
                                   : QStringLiteral("DRUM_DRUM_");
    const QString to = c == Tone ? QStringLiteral("PATCH_TONE_")
        : c == LayerTone         ? QStringLiteral("PATCH_LAYERTONE_")
                                 : QStringLiteral("PATCH_DRUM_");
    QHash<QString, QPair<quint32, quint32>> patch;
    for (const auto &row : tableOf(Patch))
        patch.insert(row.key, qMakePair(row.firstBit, row.lastBit));

    const quint32 base = quint32(topByte) * 8;
    // Exclusive. Tone 0 ends at 15520 + 3296 = 18816, where tone 1 begins.
    const quint32 end = base + PsStructSizeHandler::get(c) * 8;
    const BitPlaceTable own = tableOf(c);
    QSet<QString> mapped;
    for (const auto &row : own) {
        const QStringList parts = row.key.split(QLatin1Char('|'));
        QCOMPARE(parts.size(), 3);
        QVERIFY(parts.at(1).startsWith(from));
        // The zone goes before the set's own path: 1 and 0 give 1:0, a parameter without blocks
        // keeps just 1, and a drum row keeps its path unchanged. A colon stands only between two
        // non-empty parts.
        QString path = prefix;
        if (!parts.at(0).isEmpty())
            path += (path.isEmpty() ? QString() : QStringLiteral(":")) + parts.at(0);
        const QString key = path + QLatin1Char('|') + to + parts.at(1).mid(from.size()) + QLatin1Char('|') + parts.at(2);
        QVERIFY2(patch.contains(key), qPrintable(key));
        // The byte-532 row shifts along too: in layer tone 0 it lies at 28704 + 4256 = 32960.
        QCOMPARE(patch.value(key).first, base + row.firstBit);
        QCOMPARE(patch.value(key).second, base + row.lastBit);
        // Kept for the reverse check, where a Patch row starting in this range, even in its
        // padding, must be one of these.
        mapped.insert(key);
    }
    // And the copy's bytes hold nothing else of the stage setting.
    for (auto it = patch.cbegin(); it != patch.cend(); ++it)
        if (it.value().first >= base && it.value().first < end)
            QVERIFY2(mapped.contains(it.key()), qPrintable(it.key()));
}

void TestBitPlaceResources::cutToneIsAToneImage_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("topByte");
    QTest::newRow("tone 2") << 3 << 2 << 2764;
    QTest::newRow("layer tone 1") << 9 << 1 << 4124;
    QTest::newRow("drum") << 6 << 0 << 4660;
}

void TestBitPlaceResources::cutToneIsAToneImage()
{
    QFETCH(int, category);
    QFETCH(int, zone);
    QFETCH(int, topByte);
    const Category c = cat(category);
    // A stage setting whose every field holds a value of its own.
    QHash<QString, unsigned int> values;
    for (const auto &row : tableOf(Patch)) {
        const quint32 width = row.lastBit - row.firstBit + 1;
        // Seeded for repeatable values; the mask below cuts them to the field, and a 32-bit field
        // skips it since a shift by 32 is undefined.
        const unsigned int v = qHash(row.key, 11u) * 2246822519u;
        values.insert(row.key, width >= 32 ? v : v & ((1u << width) - 1));
    }
    const QByteArray patchImage = BitPlaceCsvHandler::psTableToBinary(Patch, values);
    QCOMPARE(patchImage.size(), 11612);

    const QByteArray cut = patchImage.mid(topByte, int(PsStructSizeHandler::get(c)));
    const auto decoded = BitPlaceCsvHandler::binaryToPsTable(c, cut);
    QCOMPARE(decoded.size(), tableOf(c).size());
    const QString from = c == Tone ? QStringLiteral("TONE_TONE_")
        : c == LayerTone           ? QStringLiteral("LAYERTONE_LAYERTONE_")
                                   : QStringLiteral("DRUM_DRUM_");
    const QString to = c == Tone ? QStringLiteral("PATCH_TONE_")
        : c == LayerTone         ? QStringLiteral("PATCH_LAYERTONE_")
                                 : QStringLiteral("PATCH_DRUM_");
    for (const auto &pair : decoded) {
        const QStringList parts = pair.first.split(QLatin1Char('|'));
        // Here the zone is the leading block: for tone 2, path 0 becomes 2:0 and an empty one
        // becomes 2. Drum keys have no zone, so their path stays.
        QString path = c == Drum ? parts.at(0) : QString::number(zone);
        if (c != Drum && !parts.at(0).isEmpty())
            path += QLatin1Char(':') + parts.at(0);
        const QString key = path + QLatin1Char('|') + to + parts.at(1).mid(from.size()) + QLatin1Char('|') + parts.at(2);
        QVERIFY2(values.contains(key), qPrintable(key));
        QCOMPARE(pair.second, values.value(key));
    }
    // Re-encoding the decoded set gives back the very bytes that were cut.
    QHash<QString, unsigned int> own;
    for (const auto &pair : decoded)
        own.insert(pair.first, pair.second);
    // Holds for the padding too: no Patch field lies there, so it is zero in both images.
    QCOMPARE(BitPlaceCsvHandler::psTableToBinary(c, own).toHex(), cut.toHex());
}

QTEST_GUILESS_MAIN(TestBitPlaceResources)
#include "tst_bitplaceresources.moc"
