/*
 * Tests the conversion between keyed parameter values and packed binary images, driven by CSV
 * tables that give a key its first and last bit. The first tests feed handmade text and files to
 * the parser and decoder. The later ones take the table PsUtility names for a category, encode
 * values with it, check the image's length and bytes, and decode it again. The list of struct
 * sizes, which sets the padded length of an image, has a parser test of its own. The two tests
 * that write files share the temporary directory.
 */
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/BitStreamHandler.h"
#include "toneeditor/data/PsStructSizeHandler.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kov::dman::sysex::PS;
using kov::BitStreamHandler;
using kov::ted::data::BitPlaceCsvHandler;
using kov::ted::data::BitPlaceTable;
using kov::ted::data::PsStructSizeHandler;

using Pairs = QList<QPair<QString, unsigned int>>;

namespace {

Category cat(int n) { return static_cast<Category>(n); }

// A value that fits the row's field and differs from row to row.
unsigned int sampleValue(const QString &key, quint32 width)
{
    // The fixed seed makes a key give the same value at each call; the product wraps modulo 2^32.
    const unsigned int v = qHash(key, 7u) * 2654435761u;
    // Shifting a 32-bit one by 32 is undefined, so a full-width field skips the mask. Width 5
    // gives the mask 31.
    return width >= 32 ? v : v & ((1u << width) - 1);
}

BitPlaceTable tableOf(Category c) { return BitPlaceCsvHandler::table(PsUtility::bitPlaceCsvPath(c)); }

} // namespace

class TestBitPlaceCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parseRows_data();
    void parseRows();
    void decodeFromFile();
    void decodeDamagedRows();
    void roundTrip_data();
    void roundTrip();
    void encodePadsToStructSize_data();
    void encodePadsToStructSize();
    void byte532Tables_data();
    void byte532Tables();
    void dspMissingAndExtraKeys();
    void categoryWithoutTable();
    void laterPairWins();
    void structSizeList_data();
    void structSizeList();

private:
    QTemporaryDir m_dir;
};

void TestBitPlaceCsv::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestBitPlaceCsv::parseRows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("rows"); // "key first last"

    // The bars and the trailing index belong to the key: the first line is key |A|0 with bits 0 to
    // 7.
    QTest::newRow("plain") << QByteArray("|A|0,0,7\n|B|0,8,15\n") << QStringList{"|A|0 0 7", "|B|0 8 15"};
    QTest::newRow("CR LF and surrounding blanks")
        << QByteArray("  |A|0,0,7 \r\n\t|B|0,8,15\r\n") << QStringList{"|A|0 0 7", "|B|0 8 15"};
    QTest::newRow("no final line feed") << QByteArray("|A|0,0,7") << QStringList{"|A|0 0 7"};
    QTest::newRow("stops at the first empty line")
        << QByteArray("|A|0,0,7\n\n|B|0,8,15\n") << QStringList{"|A|0 0 7"};
    QTest::newRow("a line of blanks is empty") << QByteArray("|A|0,0,7\n   \n|B|0,8,15\n") << QStringList{"|A|0 0 7"};
    // A has one field, B two and C four; a surplus field drops a row just as a missing one does,
    // and parsing goes on to D.
    QTest::newRow("rows without their three fields are left out")
        << QByteArray("|A|0\n|B|0,8\n|C|0,1,2,3\n|D|0,16,23\n") << QStringList{"|D|0 16 23"};
    // One bad number drops the whole row: a letter, a sign, an empty field or a value above 32
    // bits. E after them is still read.
    QTest::newRow("bits that are no numbers are left out")
        << QByteArray("|A|0,x,7\n|B|0,8,-1\n|C|0,,7\n|D|0,99999999999,0\n|E|0,24,31\n") << QStringList{"|E|0 24 31"};
    // The parser does not compare the two bits; what the decoder makes of such a row is fixed in
    // decodeDamagedRows.
    QTest::newRow("last below first is kept") << QByteArray("|A|0,9,8\n") << QStringList{"|A|0 9 8"};
    QTest::newRow("empty text") << QByteArray() << QStringList();
}

void TestBitPlaceCsv::parseRows()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, rows);
    QStringList actual;
    for (const auto &row : BitPlaceCsvHandler::parse(text))
        actual << QStringLiteral("%1 %2 %3").arg(row.key).arg(row.firstBit).arg(row.lastBit);
    QCOMPARE(actual, rows);
}

void TestBitPlaceCsv::decodeFromFile()
{
    const QString path = m_dir.filePath(QStringLiteral("t.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("|A|0,4,15\n|B|0,16,16\n|A|0,24,31\n");
    f.close();

    // Bits count from the lowest bit of the first byte. 30 12 read low byte first is 0x1230, and
    // bits 4 to 15 of that are 0x123; bit 16 is the lowest bit of ff. The second A row starts at
    // bit 24, past the three bytes, and reads 0. Both A rows stay, in file order.
    const Pairs decoded = BitPlaceCsvHandler::binaryToPsTable(path, QByteArray::fromHex("3012ff"));
    QCOMPARE(decoded, (Pairs{{"|A|0", 0x123u}, {"|B|0", 1u}, {"|A|0", 0u}}));

    // A file on disk is read again at every call.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // WriteOnly truncates, so the three old rows are gone; a remembered table would still return
    // them.
    f.write("|C|0,0,3\n");
    f.close();
    QCOMPARE(BitPlaceCsvHandler::binaryToPsTable(path, QByteArray::fromHex("3012")), (Pairs{{"|C|0", 0u}}));

    QVERIFY(BitPlaceCsvHandler::binaryToPsTable(m_dir.filePath(QStringLiteral("missing.csv")), QByteArray("x")).isEmpty());
    QVERIFY(BitPlaceCsvHandler::binaryToPsTable(QStringLiteral(":/bitplace/missing.csv"), QByteArray("x")).isEmpty());
    QVERIFY(BitPlaceCsvHandler::binaryToPsTable(QString(), QByteArray("x")).isEmpty());
}

void TestBitPlaceCsv::decodeDamagedRows()
{
    // Rows far beyond any image, reversed rows and broken rows of a damaged
    // table never read outside the image.
    const QString path = m_dir.filePath(QStringLiteral("damaged.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("|A|0,4294967288,4294967295\n|B|0,9,8\n|C|0\n,,\n|D|0,0,63\n|E|0,4000000000,4000000007\n");
    f.close();
    // The image is one byte. A and E lie wholly past it and read 0; A's last bit is the highest
    // 32-bit number, so adding one to it would wrap. B ends before it starts and gives all ones. D
    // is 64 bits wide but finds just eight, so 0xFF. The parser drops C and the line of commas.
    const Pairs decoded = BitPlaceCsvHandler::binaryToPsTable(path, QByteArray::fromHex("ff"));
    QCOMPARE(decoded, (Pairs{{"|A|0", 0u}, {"|B|0", 0xFFFFFFFFu}, {"|D|0", 0xFFu}, {"|E|0", 0u}}));
}

void TestBitPlaceCsv::roundTrip_data()
{
    // 13, 14 and 15 are left out: their rows share one byte, so the values put in cannot come
    // back. byte532Tables covers them.
    QTest::addColumn<int>("category");
    for (int c : {2, 3, 5, 6, 9, 16, 42})
        QTest::newRow(qPrintable(PsUtility::categoryInfo(cat(c)).name)) << c;
}

void TestBitPlaceCsv::roundTrip()
{
    QFETCH(int, category);
    const BitPlaceTable rows = tableOf(cat(category));
    QVERIFY(!rows.isEmpty());
    QHash<QString, unsigned int> values;
    for (const auto &row : rows)
        values.insert(row.key, sampleValue(row.key, row.lastBit - row.firstBit + 1));
    const QByteArray image = BitPlaceCsvHandler::psTableToBinary(cat(category), values);
    QCOMPARE(quint32(image.size()), PsStructSizeHandler::get(cat(category)));

    const Pairs decoded = BitPlaceCsvHandler::binaryToPsTable(cat(category), image);
    QCOMPARE(decoded.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(decoded.at(i).first, rows.at(i).key);
        QCOMPARE(decoded.at(i).second, values.value(rows.at(i).key, 0));
    }
    QCOMPARE(BitPlaceCsvHandler::binaryToPsTableHash(cat(category), image).size(), rows.size());
}

void TestBitPlaceCsv::encodePadsToStructSize_data()
{
    // Sizes are written out here, while roundTrip asks PsStructSizeHandler, so a wrong entry in
    // the size list shows up in this test.
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("size");
    QTest::newRow("Tone: 411 bytes of fields, struct 412") << 3 << 412;
    QTest::newRow("Patch") << 2 << 11612;
    QTest::newRow("Melody") << 5 << 70;
    QTest::newRow("Drum") << 6 << 6936;
    QTest::newRow("LayerTone") << 9 << 536;
    QTest::newRow("Dsp") << 16 << 116;
    QTest::newRow("Spec") << 42 << 80;
}

void TestBitPlaceCsv::encodePadsToStructSize()
{
    QFETCH(int, category);
    QFETCH(int, size);
    // All-zero values: every padding byte must be zero as well.
    const QByteArray image = BitPlaceCsvHandler::psTableToBinary(cat(category), QHash<QString, unsigned int>());
    QCOMPARE(image, QByteArray(size, '\0'));
}

void TestBitPlaceCsv::byte532Tables_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("rows");
    QTest::newRow("Inst") << 13 << 71;
    QTest::newRow("WaveParam") << 14 << 49;
    QTest::newRow("WaveData") << 15 << 2;
}

void TestBitPlaceCsv::byte532Tables()
{
    QFETCH(int, category);
    QFETCH(int, rows);
    const BitPlaceTable table = tableOf(cat(category));
    QCOMPARE(table.size(), rows);

    // Every key goes into byte 532: the image is 533 bytes, longer than the
    // struct, never cut, and the last row's value is the one that stays.
    QHash<QString, unsigned int> values;
    for (int i = 0; i < table.size(); ++i)
        values.insert(table.at(i).key, 0x10u + i);
    const QByteArray image = BitPlaceCsvHandler::psTableToBinary(cat(category), values);
    QCOMPARE(image.size(), 533);
    QVERIFY(quint32(image.size()) > PsStructSizeHandler::get(cat(category)));
    // Values count up from 0x10, so the survivor tells which row wrote last: 0x11 with WaveData's
    // two rows, 0x56 with Inst's 71.
    QCOMPARE(quint8(image.at(532)), quint8(0x10u + table.size() - 1));
    QCOMPARE(image.left(532), QByteArray(532, '\0'));

    for (const auto &pair : BitPlaceCsvHandler::binaryToPsTable(cat(category), image))
        QCOMPARE(pair.second, 0x10u + table.size() - 1);
    // With byte 532 cut off, the rows lie past the end and read 0.
    for (const auto &pair : BitPlaceCsvHandler::binaryToPsTable(cat(category), image.left(532)))
        QCOMPARE(pair.second, 0u);
}

void TestBitPlaceCsv::dspMissingAndExtraKeys()
{
    QHash<QString, unsigned int> values;
    for (const auto &row : tableOf(Dsp))
        values.insert(row.key, 0xA5);
    const QByteArray full = BitPlaceCsvHandler::psTableToBinary(Dsp, values);
    QCOMPARE(full.size(), 116);
    QCOMPARE(quint8(full.at(16)), quint8(0xA5));

    // A row whose key the table lacks is stored as 0.
    QHash<QString, unsigned int> withoutSend = values;
    withoutSend.remove(QStringLiteral("|DSP_DSP_REV_SEND|0"));
    QByteArray expected = full;
    expected[16] = 0;
    QCOMPARE(BitPlaceCsvHandler::psTableToBinary(Dsp, withoutSend).toHex(), expected.toHex());

    // A key without row is stored nowhere.
    QHash<QString, unsigned int> withExtra = values;
    // Parameter 7 has elements 0 to 7, so index 8 is the first without a row.
    withExtra.insert(QStringLiteral("|DSP_DSP_PARAMETER7|8"), 0x5A);
    QCOMPARE(BitPlaceCsvHandler::psTableToBinary(Dsp, withExtra).toHex(), full.toHex());
}

void TestBitPlaceCsv::categoryWithoutTable()
{
    QHash<QString, unsigned int> values{{QStringLiteral("|PIANO_VOLUME|0"), 3}};
    // Piano has a struct size but no table: encoding yields zeros of that length and drops the
    // value, and decoding yields no pairs even from non-zero bytes.
    QCOMPARE(BitPlaceCsvHandler::psTableToBinary(Piano, values), QByteArray(6182, '\0'));
    QVERIFY(BitPlaceCsvHandler::binaryToPsTable(Piano, QByteArray(6182, '\x7f')).isEmpty());
    // Numbers that name no category: no table and no size.
    for (int n : {10, 11, 23, 41, 49, -1, 1000}) {
        QVERIFY(BitPlaceCsvHandler::psTableToBinary(cat(n), values).isEmpty());
        QVERIFY(BitPlaceCsvHandler::binaryToPsTable(cat(n), QByteArray(16, '\1')).isEmpty());
    }
}

void TestBitPlaceCsv::laterPairWins()
{
    const Pairs pairs{{"|SPEC_TEMPER_TEMPER_TYPE|0", 3u}, {"|SPEC_TEMPER_TEMPER_TYPE|0", 17u}};
    const QByteArray image = BitPlaceCsvHandler::psTableToBinary(Spec, pairs);
    // 17 is binary 10001 in the five bits 180 to 184: its low four bits fill the upper half of
    // byte 22, giving 0x10, and the fifth is bit 0 of byte 23. Merging 3 and 17 by OR would read
    // 19.
    QCOMPARE(BitStreamHandler::read(image, 180, 184), 17u);
    QCOMPARE(quint8(image.at(22)), quint8(0x10));
    QCOMPARE(quint8(image.at(23)), quint8(0x01));

    // Decoding into a hash: the later of two rows with the same key wins.
    const QHash<QString, unsigned int> hash = BitPlaceCsvHandler::binaryToPsTableHash(Inst, QByteArray(533, '\x2a'));
    QCOMPARE(hash.size(), 71);
    QCOMPARE(hash.value(QStringLiteral("|INST_WAVE_NUMBER|0")), 0x2Au);
}

void TestBitPlaceCsv::structSizeList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<uint>>("sizes");
    QTest::newRow("numbers") << QByteArray("596\n14\n11612\n") << QList<uint>{596, 14, 11612};
    // Unlike a bad table row, a bad line keeps its place as 0, because the position in the list is
    // the category number; dropping it would shift the later sizes.
    QTest::newRow("not a number reads 0") << QByteArray("5\nx\n-3\n7\n") << QList<uint>{5, 0, 0, 7};
    QTest::newRow("trimmed, CR LF") << QByteArray(" 5 \r\n\t6\r\n") << QList<uint>{5, 6};
    QTest::newRow("stops at the first empty line") << QByteArray("5\n\n6\n") << QList<uint>{5};
    QTest::newRow("empty") << QByteArray() << QList<uint>{};
}

void TestBitPlaceCsv::structSizeList()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<uint>, sizes);
    const QVector<unsigned int> parsed = PsStructSizeHandler::parse(text);
    QCOMPARE(QList<uint>(parsed.begin(), parsed.end()), sizes);
}

QTEST_GUILESS_MAIN(TestBitPlaceCsv)
#include "tst_bitplacecsv.moc"
