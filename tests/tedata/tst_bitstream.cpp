/*
 * Checks how BitStreamHandler reads and writes bit fields in a byte array. Bits count from the
 * lowest bit of byte 0, so bit 10 is bit 2 of byte 1, and a field includes both its first and its
 * last bit. Two table-driven tests hold reading and writing to fixed bytes; a third writes a
 * value, reads it back and compares the bits around it with the untouched background. Qt Test runs
 * a slot's _data partner first and then the slot once per row, and QFETCH finds a column by name,
 * so the names in both must agree.
 */
#include "toneeditor/data/BitStreamHandler.h"

#include <QTest>

using kov::BitStreamHandler;

class TestBitStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void write_data();
    void write();
    void writeThenReadKeepsNeighbours_data();
    void writeThenReadKeepsNeighbours();
};

void TestBitStream::read_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("last");
    QTest::addColumn<uint>("expected");

    QTest::newRow("empty array") << QByteArray() << 0u << 7u << 0u;
    // A reversed range reads as all ones, which a full 32-bit field can hold too, so the result
    // alone does not tell the two apart.
    QTest::newRow("last below first") << QByteArray::fromHex("ffff") << 9u << 8u << 0xFFFFFFFFu;
    // The high nibble of 0x30 gives the low four bits and 0x12 the next eight: 0x12 << 4 | 3 =
    // 0x123.
    QTest::newRow("12 bits across two bytes") << QByteArray::fromHex("3012") << 4u << 15u << 0x123u;
    QTest::newRow("single bit") << QByteArray::fromHex("0004") << 10u << 10u << 1u;
    // Bit 180 is bit 4 of byte 22 (22 * 8 = 176) and bit 184 is bit 0 of byte 23, which gives 1 +
    // 16 = 17.
    QTest::newRow("5 bits across bytes 22-23")
        << QByteArray(22, '\0') + QByteArray::fromHex("1001") << 180u << 184u << 17u;
    QTest::newRow("32 bits, little-endian") << QByteArray::fromHex("0000000078563412") << 32u << 63u << 0x12345678u;
    QTest::newRow("32 bits over five bytes") << QByteArray::fromHex("f0ffffff0f") << 4u << 35u << 0xFFFFFFFFu;
    // Bits 8 to 11 lie past the one byte and count as zero, so a short array shortens the value
    // instead of failing.
    QTest::newRow("field partly beyond the end") << QByteArray::fromHex("ff") << 4u << 11u << 0x0Fu;
    QTest::newRow("field wholly beyond the end") << QByteArray::fromHex("ffff") << 4256u << 4263u << 0u;
    // The last bit is the largest uint, so a loop that counts up to it inclusively would never
    // end.
    QTest::newRow("far beyond the end") << QByteArray::fromHex("ff") << 0xFFFFFFF0u << 0xFFFFFFFFu << 0u;
    QTest::newRow("wider than 32 bits gives the low 32")
        << QByteArray::fromHex("78563412ff") << 0u << 39u << 0x12345678u;
}

void TestBitStream::read()
{
    QFETCH(QByteArray, data);
    QFETCH(uint, first);
    QFETCH(uint, last);
    QFETCH(uint, expected);
    QCOMPARE(BitStreamHandler::read(data, first, last), expected);
}

void TestBitStream::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<uint>("value");
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("last");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("after");

    // Writing grows the array just far enough for the last bit: bit 15 needs two bytes.
    QTest::newRow("0x123 at bits 4-15 of an empty array")
        << QByteArray() << 0x123u << 4u << 15u << true << QByteArray::fromHex("3012");
    QTest::newRow("17 at bits 180-184 (temperament type)")
        << QByteArray() << 17u << 180u << 184u << true << QByteArray(22, '\0') + QByteArray::fromHex("1001");
    QTest::newRow("all ones into 4 bits stores 15")
        << QByteArray::fromHex("0000") << 0xFFFFFFFFu << 4u << 7u << true << QByteArray::fromHex("f000");
    // The field is the high nibble of a5 and the low nibble of 5a; zeroing it leaves 05 50.
    QTest::newRow("field across two bytes keeps its neighbours")
        << QByteArray::fromHex("a55a") << 0u << 4u << 11u << true << QByteArray::fromHex("0550");
    QTest::newRow("32 bits at 32-63 of an empty array")
        << QByteArray() << 0x12345678u << 32u << 63u << true << QByteArray::fromHex("0000000078563412");
    QTest::newRow("32 bits over five bytes")
        << QByteArray::fromHex("0f000000f0") << 0xFFFFFFFFu << 4u << 35u << true << QByteArray::fromHex("ffffffffff");
    QTest::newRow("wider than 32 bits clears the rest")
        << QByteArray::fromHex("ffffffffff") << 0x12345678u << 0u << 39u << true << QByteArray::fromHex("7856341200");
    QTest::newRow("longer array is kept")
        << QByteArray::fromHex("000000") << 1u << 0u << 0u << true << QByteArray::fromHex("010000");
    QTest::newRow("last below first changes nothing")
        << QByteArray::fromHex("ab") << 1u << 9u << 8u << false << QByteArray::fromHex("ab");
    QTest::newRow("beyond any image changes nothing")
        << QByteArray::fromHex("ab") << 1u << 0xFFFFFFF8u << 0xFFFFFFFFu << false << QByteArray::fromHex("ab");
    // Bits count from 0, so MaxImageBytes * 8 is the first one outside the largest image; the
    // write is refused and the array does not grow.
    QTest::newRow("just past the largest image changes nothing")
        << QByteArray() << 1u << BitStreamHandler::MaxImageBytes * 8 << BitStreamHandler::MaxImageBytes * 8 << false
        << QByteArray();
}

void TestBitStream::write()
{
    QFETCH(QByteArray, before);
    QFETCH(uint, value);
    QFETCH(uint, first);
    QFETCH(uint, last);
    QFETCH(bool, ok);
    QFETCH(QByteArray, after);
    QByteArray data = before;
    QCOMPARE(BitStreamHandler::write(data, value, first, last), ok);
    // Hex text makes a mismatch readable in the test log.
    QCOMPARE(data.toHex(), after.toHex());
}

void TestBitStream::writeThenReadKeepsNeighbours_data()
{
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("width");
    for (uint width : {1u, 2u, 4u, 5u, 7u, 8u, 10u, 14u, 16u, 32u})
        for (uint first : {0u, 3u, 7u, 9u, 24u})
            QTest::addRow("%u bits at %u", width, first) << first << width;
}

void TestBitStream::writeThenReadKeepsNeighbours()
{
    QFETCH(uint, first);
    QFETCH(uint, width);
    const uint last = first + width - 1;
    // Shifting a 32-bit value by 32 is undefined in C++, so the full width needs its own mask.
    const uint mask = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    for (const QByteArray &background : {QByteArray(8, '\0'), QByteArray(8, '\xff'), QByteArray::fromHex("5aa55aa55aa55aa5")}) {
        for (uint value : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu}) {
            QByteArray data = background;
            QVERIFY(BitStreamHandler::write(data, value, first, last));
            // The highest bit written is 24 + 32 - 1 = 55, inside the eight bytes, so the size
            // must not change.
            QCOMPARE(data.size(), background.size());
            QCOMPARE(BitStreamHandler::read(data, first, last), value & mask);
            for (uint bit = 0; bit < 64; ++bit) {
                if (bit >= first && bit <= last)
                    continue;
                // Single-bit reads name the damaged neighbour exactly, over zeros, ones and a
                // mixed pattern.
                QCOMPARE(BitStreamHandler::read(data, bit, bit), BitStreamHandler::read(background, bit, bit));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestBitStream)
#include "tst_bitstream.moc"
