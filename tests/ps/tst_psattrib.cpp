/*
 * Checks the parameter attribute tables against literal figures: row counts, placeholder rows, key
 * totals, value ranges and chosen single rows. The anonymous helpers turn a plain category number
 * and id into a reference to the table's row, and the tests then compare it by value, or by
 * address where the identity of the row matters. Functions that come with a data table read one
 * line of it per run; the rest loop over the category numbers. The tests share nothing but
 * constants, so they do not depend on their order.
 */
#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsUtility.h"

#include <QTest>

using namespace kov::dman::sysex::PS;

namespace {

// The 28 numbers that have a table; the gaps, such as 10, 11, 23 to 32 and 41, have none. The
// loops below see only what is listed here, so a new category has to be added for the totals to
// include it.
const int kCategoryNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19,
                                20, 21, 22, 33, 34, 35, 36, 40, 42, 48};

// The cast checks nothing, which lets tests pass numbers that name no category, such as 10 or -5.
Category cat(int n) { return static_cast<Category>(n); }

// Hands on the reference instead of a copy. The address comparisons below depend on that.
const ParameterAttrib &row(int category, quint32 id) { return PsGetParameterAttrib(cat(category), id); }

// Compares by value, since each placeholder occupies its own place in a table. A placeholder has
// element count 1, width 0 and maximum 1, unlike the default row, whose element count is 0.
bool isPlaceholder(const ParameterAttrib &r) { return r == PlaceholderParameterAttrib; }

// Copies the block sizes, outermost first, into a list that can be compared with literal lists.
QList<int> blocksOf(const ParameterAttrib &r) { return QList<int>(r.blockSizes.begin(), r.blockSizes.end()); }

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data is called first to supply the
// rows for the slot of the same name.
class TestPsAttrib : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableSizes_data();
    void tableSizes();
    void totals();
    void rowsAreConsistent();
    void rangesFitTheirWidth();
    void defaultRow();
    void bytesPerValueRule_data();
    void bytesPerValueRule();
    void patchRepeatsToneLayerToneAndDrum();
    void siblingTables();
    void spotRows_data();
    void spotRows();
};

void TestPsAttrib::tableSizes_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("placeholders");
    // The key figures fit element count times the product of the block sizes, summed over the
    // named rows. StretchTune has one row of 88 elements in blocks of 2 and 4, so 88 * 2 * 4 =
    // 704; LcdController gives 384 + 1 = 385.
    QTest::addColumn<int>("keys");
    // category, rows, placeholder rows, parameter keys of its named rows
    const int data[][4] = {
        {0, 206, 78, 481},     {1, 32, 16, 16},       {2, 605, 221, 8615},   {3, 103, 0, 259},
        {4, 30, 0, 4129},      {5, 28, 0, 63},        {6, 49, 0, 5012},      {7, 34, 0, 12321},
        {8, 33, 0, 295},       {9, 66, 0, 463},       {12, 49, 0, 389},      {13, 31, 0, 71},
        {14, 21, 0, 49},       {15, 2, 0, 2},         {16, 4, 0, 65},        {17, 28, 0, 1766},
        {18, 2, 0, 13},        {19, 1, 0, 704},       {20, 1, 0, 256},       {21, 1, 0, 128},
        {22, 1, 0, 88},        {33, 3, 0, 14},        {34, 3, 0, 18},        {35, 3, 0, 18},
        {36, 3, 0, 18},        {40, 2, 0, 385},       {42, 82, 5, 77},       {48, 21, 0, 903},
    };
    for (const auto &d : data)
        QTest::newRow(qPrintable(PsUtility::categoryInfo(cat(d[0])).name)) << d[0] << d[1] << d[2] << d[3];
}

void TestPsAttrib::tableSizes()
{
    QFETCH(int, category);
    QFETCH(int, rows);
    QFETCH(int, placeholders);
    QFETCH(int, keys);
    // Comes first because the loop below runs to the expected count; a wrong count ends the test
    // here.
    QCOMPARE(int(parameterAttribRowCount(cat(category))), rows);
    int ph = 0;
    quint64 k = 0;
    for (int id = 0; id < rows; ++id) {
        const ParameterAttrib &r = row(category, id);
        const bool named = !PsUtility::idToString(cat(category), id).isEmpty();
        // A row is a placeholder exactly when its id names nothing.
        QCOMPARE(isPlaceholder(r), !named);
        // Placeholder rows stay out of the key sum: Setup has 32 rows, 16 of them placeholders,
        // and its 16 keys come from the named half.
        if (named)
            k += r.keyCount();
        else
            ++ph;
    }
    QCOMPARE(ph, placeholders);
    QCOMPARE(int(k), keys);
    // The last row is reachable, the one past it is not.
    QVERIFY(&row(category, rows - 1) == &PsUtility::categoryInfo(cat(category)).attribTable[rows - 1]);
    // Category 49 has no table, so row(49, 0) is the shared default row, and equal addresses show
    // that the id was turned away.
    QVERIFY(&row(category, rows) == &row(49, 0));
}

void TestPsAttrib::totals()
{
    int rows = 0, named = 0, placeholders = 0;
    quint64 keys = 0;
    for (int n : kCategoryNumbers) {
        const quint32 count = parameterAttribRowCount(cat(n));
        rows += count;
        for (quint32 id = 0; id < count; ++id) {
            if (PsUtility::idToString(cat(n), id).isEmpty()) {
                ++placeholders;
            } else {
                ++named;
                keys += row(n, id).keyCount();
            }
        }
    }
    // These are the column sums of tableSizes_data, with 1124 + 320 = 1444. A change to a table's
    // size must be made in both places.
    QCOMPARE(rows, 1444);
    QCOMPARE(named, 1124);
    QCOMPARE(placeholders, 320);
    QCOMPARE(keys, quint64(36618));
}

void TestPsAttrib::rowsAreConsistent()
{
    for (int n : kCategoryNumbers) {
        for (quint32 id = 0; id < parameterAttribRowCount(cat(n)); ++id) {
            const ParameterAttrib &r = row(n, id);
            // Names the failing row as category/id, for example 2/340.
            const QByteArray where = QByteArray::number(n) + '/' + QByteArray::number(id);
            // A placeholder has width 0 and would fail the first check below.
            if (isPlaceholder(r))
                continue;
            QVERIFY2(r.bitWidth >= 1 && r.bitWidth <= 32, where);
            QVERIFY2(r.elementCount >= 1, where);
            QVERIFY2(r.blockSizes.size() <= 3, where);
            for (quint16 size : r.blockSizes)
                QVERIFY2(size >= 1, where);
            // Only the maximum of a full 32-bit row reaches the top bit.
            QVERIFY2(r.minimum < 0x80000000u && r.defaultValue < 0x80000000u
                         && r.displayOffset < 0x80000000u, where);
            // A 32-bit row may also stop lower: WaveData 0 has maximum 16777215 and passes by this
            // check.
            if (r.maximum >= 0x80000000u)
                QVERIFY2(r.bitWidth == 32 && r.maximum == 0xFFFFFFFFu, where);
        }
    }
}

void TestPsAttrib::rangesFitTheirWidth()
{
    // The rows whose maximum exceeds what their width can carry; only the low
    // bits of such a value travel.
    const QList<QPair<int, quint32>> wider = {
        {System, 182}, {System, 195}, {System, 197}, {Split, 44}, {Inst, 26}};
    // Filled by ascending category and then id, so the expected list above must keep that order
    // too.
    QList<QPair<int, quint32>> found;
    for (int n : kCategoryNumbers) {
        for (quint32 id = 0; id < parameterAttribRowCount(cat(n)); ++id) {
            const ParameterAttrib &r = row(n, id);
            // With width 0 the largest value is 0, so every placeholder, having maximum 1, would
            // land in the list.
            if (isPlaceholder(r))
                continue;
            const QByteArray where = QByteArray::number(n) + '/' + QByteArray::number(id);
            QVERIFY2(r.minimum <= r.defaultValue && r.defaultValue <= r.maximum, where);
            // The shift is done in 64 bits because shifting a 32-bit 1 by 32 is undefined. Split
            // 44 has width 10, giving 1023, and its maximum of 16383 puts it in the list.
            const quint64 widthMax = (quint64(1) << r.bitWidth) - 1;
            if (r.maximum > widthMax)
                found.append({n, id});
        }
    }
    // Comparing whole lists catches a row that newly exceeds its width as well as a listed one
    // that no longer does.
    QCOMPARE(found, wider);
}

void TestPsAttrib::defaultRow()
{
    const ParameterAttrib &d = row(49, 0);
    QCOMPARE(d.elementCount, quint16(0));
    QCOMPARE(d.bitWidth, quint16(0));
    QCOMPARE(d.maximum, 0u);
    QVERIFY(d.blockSizes.isEmpty());
    QCOMPARE(bytesPerValue(d), 0);
    // Covers gaps in the numbering, the number 49, one far above and one below zero. Id 604 is
    // valid in Patch, yet makes no difference without a table.
    for (int n : {10, 11, 23, 41, 49, 1000, -5})
        for (quint32 id : {0u, 1u, 604u, 0xFFFFFFFFu})
            QVERIFY(&row(n, id) == &d);
    // Ids at or past the row count (as a keyboard reply may carry) give the
    // same row instead of reading past the table.
    QVERIFY(&row(Patch, 605) == &d);
    // StretchTune has a single row, so id 1 is already the first one past its end.
    QVERIFY(&row(StretchTune, 1) == &d);
    QVERIFY(&row(System, 16383) == &d);
}

void TestPsAttrib::bytesPerValueRule_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("bytes");
    // The expected figure is the width divided by 7, rounded up. The cases sit on both sides of
    // the steps: 14 bits take 2 bytes, 15 take 3, and 32 take 5.
    const int cases[][2] = {{0, 0}, {1, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 3},
                            {21, 3}, {22, 4}, {28, 4}, {29, 5}, {32, 5}};
    for (const auto &c : cases)
        QTest::newRow(qPrintable(QStringLiteral("%1 bits").arg(c[0]))) << c[0] << c[1];
}

void TestPsAttrib::bytesPerValueRule()
{
    QFETCH(int, bits);
    QFETCH(int, bytes);
    QCOMPARE(kov::dman::sysex::PS::bytesPerValue(bits), bytes);
}

void TestPsAttrib::patchRepeatsToneLayerToneAndDrum()
{
    struct Copy {
        Category source;
        // first is the Patch id that matches source id 0. The three ranges adjoin: 334 + 103 =
        // 437, 437 + 66 = 503, and 503 + 49 ends at 552.
        quint32 first, count;
        const char *prefix;
        int zones; // 0: blocks unchanged; otherwise an added outer block
    };
    const Copy copies[] = {{Tone, 334, 103, "TONE_", 4},
                           {LayerTone, 437, 66, "LAYERTONE_", 2},
                           {Drum, 503, 49, "DRUM_", 0}};
    for (const Copy &c : copies) {
        // Without this, rows added to the source table would go uncompared.
        QCOMPARE(parameterAttribRowCount(c.source), c.count);
        for (quint32 i = 0; i < c.count; ++i) {
            const QString sourceName = PsUtility::idToString(c.source, i);
            QVERIFY(sourceName.startsWith(QLatin1String(c.prefix)));
            // Swaps the prefix: TONE_TONE_NAME loses TONE_ and becomes PATCH_TONE_NAME.
            const QString patchName = QStringLiteral("PATCH_") + sourceName.mid(int(qstrlen(c.prefix)));
            QCOMPARE(PsUtility::idToString(Patch, c.first + i), patchName);
            const ParameterAttrib &s = row(c.source, i);
            const ParameterAttrib &p = row(Patch, c.first + i);
            QList<int> blocks = blocksOf(s);
            if (c.zones)
                blocks.prepend(c.zones);
            // Tone 6 has blocks {3}, so Patch 340 must have {4, 3}; Drum blocks are expected
            // unchanged.
            QCOMPARE(blocksOf(p), blocks);
            // Works on a copy that is given the source's blocks, so the row comparison covers the
            // remaining fields.
            ParameterAttrib unblocked = p;
            unblocked.blockSizes = s.blockSizes;
            QVERIFY2(unblocked == s, qPrintable(patchName));
        }
    }
}

void TestPsAttrib::siblingTables()
{
    // Dsp is the tone's DSP block; the stage setting repeats it per zone.
    for (quint32 id = 0; id < 4; ++id) {
        QVERIFY(row(Dsp, id) == row(Tone, 77 + id));
        // 411 is 334 + 77, the Patch copy of the Tone row compared just above.
        ParameterAttrib p = row(Patch, 411 + id);
        QCOMPARE(blocksOf(p), QList<int>{4});
        p.blockSizes = BlockSizes();
        QVERIFY(p == row(Dsp, id));
    }
    // The tone's two LFO groups.
    for (quint32 n = 1; n <= 18; ++n)
        QVERIFY2(row(Tone, n) == row(Tone, n + 18), qPrintable(QString::number(n)));
    // Stage-setting ids 0 and 1 are equal rows of separate parameters.
    QVERIFY(row(Patch, 0) == row(Patch, 1));
    QVERIFY(PsUtility::idToString(Patch, 0) != PsUtility::idToString(Patch, 1));
}

void TestPsAttrib::spotRows_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<uint>("id");
    // Held as qint64 because a maximum of 4294967295 does not fit in an int.
    QTest::addColumn<QList<qint64>>("fields"); // count, bits, min, max, default, offset
    QTest::addColumn<QList<int>>("blocks");
    auto add = [](const char *tag, int c, uint id, QList<qint64> f, QList<int> b) {
        QTest::newRow(tag) << c << id << f << b;
    };
    add("System 0 model name", 0, 0, {8, 7, 0, 127, 32, 0}, {});
    add("System 14 placeholder", 0, 14, {1, 0, 0, 1, 0, 0}, {});
    add("Setup 0 placeholder", 1, 0, {1, 0, 0, 1, 0, 0}, {});
    add("System 48 address", 0, 48, {1, 32, 0, 4294967295LL, 0, 0}, {});
    add("System 52 touch store", 0, 52, {1, 1, 0, 0, 0, 0}, {});
    add("System 136 bender", 0, 136, {1, 14, 0, 16383, 8192, 0}, {});
    add("System 177 ps name", 0, 177, {16, 8, 0, 127, 32, 0}, {});
    add("System 182 max ps number", 0, 182, {1, 14, 0, 65535, 0, 0}, {});
    add("System 183 bulk enable", 0, 183, {1, 2, 0, 2, 0, 0}, {});
    add("System 194 test buffer", 0, 194, {256, 7, 0, 127, 0, 0}, {});
    add("Setup 31 device id", 1, 31, {1, 7, 0, 127, 127, 0}, {});
    add("Patch 12 placeholder", 2, 12, {1, 0, 0, 1, 0, 0}, {});
    add("Patch 340 zone tone", 2, 340, {1, 8, 0, 255, 128, 128}, {4, 3});
    add("Patch 457 zone layer tone", 2, 457, {1, 15, 0, 511, 256, 256}, {2, 6, 4});
    add("Patch 517 drum", 2, 517, {1, 8, 0, 255, 128, 128}, {128, 3});
    // 532 is 503 + 29, so this row has the same fields as Drum 29 below.
    add("Patch 532 drum", 2, 532, {1, 32, 0, 1, 0, 0}, {});
    add("Patch 599 placeholder", 2, 599, {1, 0, 0, 1, 0, 0}, {});
    add("Patch 600", 2, 600, {1, 4, 0, 15, 8, 0}, {});
    add("Patch 604", 2, 604, {1, 32, 0, 1, 0, 0}, {});
    add("Tone 6", 3, 6, {1, 8, 0, 255, 128, 128}, {3});
    // Its minimum is above 0: the range 2 to 6 lies within the 0 to 7 that three bits can carry.
    add("Tone 39 octave shift", 3, 39, {1, 3, 2, 6, 4, 4}, {});
    add("Tone 80 dsp parameter16", 3, 80, {16, 32, 0, 4294967295LL, 0, 0}, {});
    add("Drum 14", 6, 14, {1, 8, 0, 255, 128, 128}, {128, 3});
    add("Drum 29", 6, 29, {1, 32, 0, 1, 0, 0}, {});
    add("LayerTone 65 reserved", 9, 65, {1, 32, 0, 1, 0, 0}, {});
    add("Split 44 kff rate", 12, 44, {1, 10, 0, 16383, 0, 0}, {4, 7});
    add("StretchTune 0", 19, 0, {88, 16, 0, 1023, 512, 0}, {2, 4});
    add("ExtTbl 0", 20, 0, {1, 16, 0, 65535, 0, 0}, {256});
    add("Table 0", 21, 0, {128, 8, 0, 255, 0, 0}, {});
    add("LcdController 0", 40, 0, {384, 8, 0, 255, 0, 0}, {});
    add("LcdController 1", 40, 1, {1, 1, 0, 1, 0, 0}, {});
    add("Spec 3 tune", 42, 3, {1, 10, 267, 771, 512, 512}, {});
    add("Spec 59 placeholder", 42, 59, {1, 0, 0, 1, 0, 0}, {});
    add("Spec 1 patch filter", 42, 1, {1, 16, 0, 65535, 32, 0}, {});
    add("Spec 81 reserved", 42, 81, {1, 32, 0, 1, 0, 0}, {});
    add("WaveData 0", 15, 0, {1, 32, 0, 16777215, 0, 0}, {});
}

void TestPsAttrib::spotRows()
{
    QFETCH(int, category);
    QFETCH(uint, id);
    QFETCH(QList<qint64>, fields);
    QFETCH(QList<int>, blocks);
    const ParameterAttrib &r = row(category, id);
    // The order must follow the fields column of spotRows_data.
    const QList<qint64> actual = {r.elementCount, r.bitWidth, r.minimum, r.maximum, r.defaultValue, r.displayOffset};
    QCOMPARE(actual, fields);
    QCOMPARE(blocksOf(r), blocks);
}

// Starts the tests without creating an application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestPsAttrib)
#include "tst_psattrib.moc"
