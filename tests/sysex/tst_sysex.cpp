/*
 * Tests the SysEx message layer byte by byte: packing of numbers and bulk data into 7-bit bytes,
 * the CRC-32, the output of the encoders, and what the decoders accept or refuse. A test with a
 * table gets its rows from the slot of the same name ending in _data; the others loop over sizes
 * or take one encoder or decoder through a sequence. Packing is compared with referencePack and
 * referenceUnpack, the CRC with zlib. The decoder tables take encoder output and damage it at
 * fixed offsets, so those offsets hold only as long as the layout pinned by the golden rows does.
 */
#include "dm/source/midi/sysex/CRC32.h"
#include "dm/source/midi/sysex/Decoder.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/ReferencePacking.h"

#include <QtTest>

#include <zlib.h>

#include <memory>

using namespace kov::dman::sysex;
using PS::Category;
using PS::MemType;
using kov::test::referencePack;
using kov::test::referenceUnpack;

// QtTest stores table cells by metatype, so this is needed for addColumn and QFETCH to carry an
// encoder pointer. It has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::shared_ptr<Encoder>)

namespace {

// QByteArray::fromHex skips characters that are not hex digits. The expected strings further down
// are split into adjacent literals, one per field, which the compiler joins before this call.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A refused encoding leaves the buffer as it was, so the result is then empty. In the ipsDecode
// table an empty request means that none is kept, so without the warning a refusal here would
// silently turn a row into a different case.
QByteArray encoded(const Encoder &encoder)
{
    QByteArray out;
    if (!encoder.encode(out))
        qWarning("encoder refused");
    return out;
}

// Parameters of our own tables with the widths the tests need.
constexpr unsigned int kNoParameter = 14;  // System row without a parameter
constexpr unsigned int kSystemRows = 206;  // first id past the System table

// Returns the derived type, so that a row can still set blocks, set number or index before it
// converts the pointer to the base type for the table.
std::shared_ptr<IPSEncoder> ips(unsigned int id, const QVector<unsigned int> &values,
                                Category category = PS::System, MemType memType = PS::Work)
{
    auto e = std::make_shared<IPSEncoder>(category, memType);
    e->setParameterID(static_cast<unsigned short>(id));
    e->setData(values);
    return e;
}

QByteArray ipsBytes(unsigned int id, const QVector<unsigned int> &values, Category category = PS::System)
{
    return encoded(*ips(id, values, category));
}

// The message carries the number of values less one: count 1 is sent as 00 00, count 8 as 07 00. A
// count of 0 would wrap to 65535, so pass at least 1.
QByteArray iprBytes(unsigned int id, unsigned short count = 1)
{
    IPREncoder e(PS::System, PS::Work);
    e.setParameterID(static_cast<unsigned short>(id));
    e.setDataLength(static_cast<unsigned short>(count - 1));
    return encoded(e);
}

// A linear congruential generator with a fixed seed, so a failure repeats with the same bytes. It
// takes bits 16 to 23 of the state because the lowest bits of such a generator repeat after very
// few steps. Size 0 gives an empty array.
QByteArray pseudoRandom(int size, quint32 seed)
{
    QByteArray out;
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        out.append(char(seed >> 16));
    }
    return out;
}

// Folds the outcome into one number the tables can hold: -1 for accepted, otherwise the code of
// the msg_error, 1 for a malformed message and 2 for a CRC mismatch. An exception of another type
// passes through and fails the test.
int decodeError(Decoder &decoder, const QByteArray &msg)
{
    try {
        decoder.decode(msg);
    } catch (const msg_error &e) {
        return e.getErrorCode();
    }
    return -1;
}

} // namespace

// QtTest finds the private slots by name: it runs x_data first and then x once for each row.
// Renaming one of a pair without the other cuts the test off from its table.
class TestSysEx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sevenBitNumbers_data();
    void sevenBitNumbers();
    void crc32MatchesZlib_data();
    void crc32MatchesZlib();
    void encodeGolden_data();
    void encodeGolden();
    void encodeLimits_data();
    void encodeLimits();
    void hbsRoundTrip();
    void packingFollowsGroupFormula();
    void hbsEncodeAfterOtherBytes();
    void hbsDecodeFaults_data();
    void hbsDecodeFaults();
    void ipsDecode_data();
    void ipsDecode();
    void ipsFailedDecodeLeavesNoValues();
    void getAction_data();
    void getAction();
};

// Numbers go out low group first, seven bits to a byte, in as many bytes as the width needs.
// readBack differs from value where the width cuts bits off.
void TestSysEx::sevenBitNumbers_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("readBack");

    // 300 is 2 * 128 + 44, so the low byte is 0x2C and the high byte 0x02.
    QTest::newRow("14-bit 300") << 14 << 300u << hex("2c02") << 300u;
    // The value has 17 bits; the upper three are dropped and 0x3FFF comes back.
    QTest::newRow("14-bit masks 0x1FFFF") << 14 << 0x1FFFFu << hex("7f7f") << 0x3FFFu;
    // Four groups of seven carry 28 bits, and the fifth byte holds the remaining four, hence 0F
    // and not 7F.
    QTest::newRow("32-bit all ones") << 32 << 0xFFFFFFFFu << hex("7f7f7f7f0f") << 0xFFFFFFFFu;
    QTest::newRow("32-bit 0x12345678") << 32 << 0x12345678u << hex("782c511101") << 0x12345678u;
    // 200 - 128 = 72, which is 0x48: bit 7 does not fit the width and is lost without an error.
    QTest::newRow("7-bit masks 200") << 7 << 200u << hex("48") << 72u;
    QTest::newRow("8-bit 255") << 8 << 255u << hex("7f01") << 255u;
    QTest::newRow("1-bit masks 3") << 1 << 3u << hex("01") << 1u;
    QTest::newRow("width 0 takes no byte") << 0 << 5u << QByteArray() << 0u;
    // Forty bits need six bytes, but the value is a 32-bit number, so the sixth byte is zero and
    // reading back must not be disturbed by it.
    QTest::newRow("40-bit keeps 32 bits") << 40 << 0xFFFFFFFFu << hex("7f7f7f7f0f00") << 0xFFFFFFFFu;
}

void TestSysEx::sevenBitNumbers()
{
    QFETCH(int, width);
    QFETCH(quint32, value);
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, readBack);

    // The buffer starts with a foreign byte to show that encodeTo7bit appends and does not
    // overwrite. The comparison and the read below therefore start at offset 1.
    QByteArray out("x");
    encodeTo7bit(out, static_cast<unsigned char>(width), value);
    QCOMPARE(out.mid(1), bytes);
    QCOMPARE(int(bit2byteLength(static_cast<unsigned char>(width))), int(bytes.size()));
    QCOMPARE(decodeFrom7bit(out.constData() + 1, static_cast<unsigned char>(width)), readBack);

    // Bit 7 of a received byte carries nothing.
    QByteArray high = bytes;
    // Sets bit 7 in each byte; the value read must stay the same as from the clean bytes.
    for (char &c : high)
        c = char(quint8(c) | 0x80);
    QCOMPARE(decodeFrom7bit(high.constData(), static_cast<unsigned char>(width)), readBack);
}

void TestSysEx::crc32MatchesZlib_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("check string") << QByteArray("123456789");
    QTest::newRow("one 0xFF") << hex("ff");
    QTest::newRow("1000 bytes") << pseudoRandom(1000, 7);
}

// zlib started at 0 is the reference. The two literals below pin the result on their own:
// 0xCBF43926 is the well-known CRC-32 check value for "123456789", and no data gives 0.
void TestSysEx::crc32MatchesZlib()
{
    QFETCH(QByteArray, data);
    const uLong expected = ::crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
    QCOMPARE(CRC32::crc32(data), quint32(expected));
    if (data == "123456789")
        QCOMPARE(CRC32::crc32(data), 0xCBF43926u);
    if (data.isEmpty())
        QCOMPARE(CRC32::crc32(data), 0u);
}

// Whole messages, compared byte for byte. After F0 7D 17 02 7F comes the action at offset 5, then
// category at 6, memory type at 7 and a 14-bit number at 8. IPR and IPS go on with four block
// numbers at 10, parameter id at 18, index at 20 and count less one at 22; IPS values start at 24.
// HBS has its size at 10, packed data from 12, then five CRC bytes and the F7.
void TestSysEx::encodeGolden_data()
{
    // A row must stream exactly the column's type, which is why each derived encoder is converted
    // to std::shared_ptr<Encoder> first.
    QTest::addColumn<std::shared_ptr<Encoder>>("encoder");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("EXI") << std::shared_ptr<Encoder>(new EXIEncoder) << hex("f07d17027f09f7");
    QTest::newRow("SBS computer sends")
        << std::shared_ptr<Encoder>(new SBSEncoder(ComputerSends)) << hex("f07d17027f0803f7");
    QTest::newRow("SBS keyboard sends")
        << std::shared_ptr<Encoder>(new SBSEncoder(KeyboardSends)) << hex("f07d17027f0802f7");
    QTest::newRow("ERR no reply") << std::shared_ptr<Encoder>(new ERREncoder(NoReply)) << hex("f07d17027f0f00f7");
    QTest::newRow("ERR malformed") << std::shared_ptr<Encoder>(new ERREncoder(Malformed)) << hex("f07d17027f0f01f7");
    QTest::newRow("ERR crc") << std::shared_ptr<Encoder>(new ERREncoder(CrcMismatch)) << hex("f07d17027f0f02f7");

    // 130 is 1 * 128 + 2 and goes out as 02 01, low group first.
    QTest::newRow("ACK Patch User 130")
        << std::shared_ptr<Encoder>(new ACKEncoder(PS::Patch, PS::User, 130)) << hex("f07d17027f0a02010201f7");
    QTest::newRow("RJC Tone User 719")
        << std::shared_ptr<Encoder>(new RJCEncoder(PS::Tone, PS::User, 719)) << hex("f07d17027f0b03014f05f7");
    QTest::newRow("ESS LcdController Work 0")
        << std::shared_ptr<Encoder>(new ESSEncoder(PS::LcdController, PS::Work, 0)) << hex("f07d17027f0d28030000f7");
    QTest::newRow("EBS Spec Work 0")
        << std::shared_ptr<Encoder>(new EBSEncoder(PS::Spec, PS::Work, 0)) << hex("f07d17027f0e2a030000f7");
    QTest::newRow("HBR Drum Preset2 5")
        << std::shared_ptr<Encoder>(new HBREncoder(PS::Drum, PS::Preset2, 5)) << hex("f07d17027f0406020500f7");
    // 0xC001 has bits 15, 14 and 0 set. Only the low 14 bits are written, so the message names
    // number 1.
    QTest::newRow("SCM number above 14 bits loses its high bits")
        << std::shared_ptr<Encoder>(new ACKEncoder(PS::Patch, PS::User, 0xC001)) << hex("f07d17027f0a02010100f7");

    {
        // The data length is left unset here, and the count field 00 00 then asks for one value.
        // Id 183 is 128 + 55, written 37 01.
        auto e = std::make_shared<IPREncoder>(PS::System, PS::Work);
        e->setParameterID(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE);
        QTest::newRow("IPR System Work 183 one value")
            << std::shared_ptr<Encoder>(e)
            << hex("f07d17027f000003" "0000" "0000000000000000" "3701" "0000" "0000" "f7");
    }
    {
        // Block numbers are written in reverse: 1, 2, 3, 4 appear as 04 00 03 00 02 00 01 00. The
        // data length 7 stands for eight values.
        auto e = std::make_shared<IPREncoder>(PS::Tone, PS::User);
        e->setParameterSetNumber(300);
        e->setBlockNumbers(1, 2, 3, 4);
        e->setParameterID(PS::Id::System::SYSTEM_MODEL_NAME);
        e->setDataIndexNumber(8);
        e->setDataLength(7);
        QTest::newRow("IPR with blocks, index and count")
            << std::shared_ptr<Encoder>(e)
            << hex("f07d17027f000301" "2c02" "0400030002000100" "0000" "0800" "0700" "f7");
    }
    // Even a value of two bits takes a whole byte, so this message is 24 + 1 + 1 = 26 bytes long.
    // The decoder table below builds on it.
    QTest::newRow("IPS 2-bit value")
        << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE, {1}))
        << hex("f07d17027f010003" "0000" "0000000000000000" "3701" "0000" "0000" "01" "f7");
    {
        // Fewer than four blocks are padded with zeros in front: the first block number always
        // takes the last of the four places.
        auto e = ips(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE, {1});
        e->setBlockNumber({5, 6});
        QTest::newRow("IPS blocks [5, 6] last first")
            << std::shared_ptr<Encoder>(e)
            << hex("f07d17027f010003" "0000" "0000000006000500" "3701" "0000" "0000" "01" "f7");
    }
    {
        // The fifth block number is dropped, not the first. 16383 fills both bytes of its field,
        // and 129 is 1 * 128 + 1, so 01 01.
        auto e = ips(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE, {0});
        e->setBlockNumber({1, 2, 3, 4, 5});
        e->setParameterSetNumber(16383);
        e->setDataIndex(129);
        QTest::newRow("IPS five blocks cut to four, set 16383, index 129")
            << std::shared_ptr<Encoder>(e)
            << hex("f07d17027f010003" "7f7f" "0400030002000100" "3701" "0101" "0000" "00" "f7");
    }
    // Eight bits do not fit one 7-bit byte, so 0xFF becomes 7F 01 and the length is 24 + 2 + 1.
    QTest::newRow("IPS 8-bit value is 27 bytes")
        << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MEM_BYTE_DATA, {0xFF}))
        << hex("f07d17027f010003" "0000" "0000000000000000" "3100" "0000" "0000" "7f01" "f7");
    QTest::newRow("IPS 14-bit masks 0x1FFFF")
        << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_SWITCH_EVENT_SWNUM, {0x1FFFF}))
        << hex("f07d17027f010003" "0000" "0000000000000000" "1300" "0000" "0000" "7f7f" "f7");
    QTest::newRow("IPS 32-bit all ones")
        << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MEM_ADRS, {0xFFFFFFFFu}))
        << hex("f07d17027f010003" "0000" "0000000000000000" "3000" "0000" "0000" "7f7f7f7f0f" "f7");
    QTest::newRow("IPS eight 7-bit values")
        << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MODEL_NAME, {'W', 'Q', '-', '8', 'D', 0, 0, 0}))
        << hex("f07d17027f010003" "0000" "0000000000000000" "0000" "0000" "0700" "57512d3844000000" "f7");

    {
        // The packed data is one bit stream, lowest bit first: FF gives 7F, its top bit starts the
        // next byte as 01, and the last bits of 00 fill a third byte. Two bytes are 16 bits, hence
        // three packed bytes.
        auto e = std::make_shared<HBSEncoder>(PS::Patch, PS::User, 130);
        e->setData(hex("ff00"));
        QTest::newRow("HBS FF 00") << std::shared_ptr<Encoder>(e)
                                   << hex("f07d17027f05020102010200" "7f0100" "6d1c6d030a" "f7");
    }
    {
        // Seven bytes are 56 bits, exactly eight groups of seven, so no packed byte is left partly
        // filled.
        auto e = std::make_shared<HBSEncoder>(PS::LcdController, PS::Work, 0);
        e->setData(hex("01020304050607"));
        QTest::newRow("HBS 7 bytes in 8") << std::shared_ptr<Encoder>(e)
                                          << hex("f07d17027f05280300000700" "01040c2050404103" "4246184300" "f7");
    }
    {
        // Without data the CRC still covers the eleven bytes after the F0, so the five CRC bytes
        // are not zero. The message is 12 + 5 + 1 = 18 bytes long.
        auto e = std::make_shared<HBSEncoder>(PS::Spec, PS::Work, 0);
        QTest::newRow("HBS empty") << std::shared_ptr<Encoder>(e)
                                   << hex("f07d17027f052a0300000000" "14582b1b07" "f7");
    }
}

void TestSysEx::encodeGolden()
{
    QFETCH(std::shared_ptr<Encoder>, encoder);
    QFETCH(QByteArray, expected);

    QByteArray out;
    QVERIFY(encoder->encode(out));
    // Compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(out.toHex(' '), expected.toHex(' '));
    QCOMPARE(int(encoder->action()), int(quint8(expected.at(5))));

    // No byte between the F0 and the F7 may look like a status byte.
    for (int i = 1; i < out.size() - 1; ++i)
        QVERIFY2(quint8(out.at(i)) < 0x80, qPrintable(QString::number(i)));

    // Header and footer are also called on their own. The header is the first six bytes, action
    // included, and the footer must append to what is already there.
    QByteArray parts;
    encoder->encodeHeader(parts);
    QCOMPARE(parts, expected.left(6));
    encoder->encodeFooter(parts);
    QCOMPARE(parts.right(1), hex("f7"));
}

// Each limit is tested from both sides, with the largest message that passes and the smallest that
// does not.
void TestSysEx::encodeLimits_data()
{
    QTest::addColumn<std::shared_ptr<Encoder>>("encoder");
    QTest::addColumn<int>("length"); // 0: refused

    // IPS: at most 48 bytes with the F7.
    QTest::newRow("IPS 23 7-bit values: 48 bytes") << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MODEL_NAME, QVector<unsigned int>(23, 65))) << 48;
    QTest::newRow("IPS 24 7-bit values") << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MODEL_NAME, QVector<unsigned int>(24, 65))) << 0;
    QTest::newRow("IPS 11 8-bit values: 47 bytes") << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MEM_BYTE_DATA, QVector<unsigned int>(11, 1))) << 47;
    // Each 8-bit value takes two bytes: 24 + 24 + 1 = 49, one over the limit, while eleven values
    // give 47.
    QTest::newRow("IPS 12 8-bit values") << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MEM_BYTE_DATA, QVector<unsigned int>(12, 1))) << 0;
    QTest::newRow("IPS 4 32-bit values: 45 bytes") << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MEM_ADRS, QVector<unsigned int>(4, 1))) << 45;
    // Each 32-bit value takes five bytes: 24 + 25 + 1 = 50.
    QTest::newRow("IPS 5 32-bit values") << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_MEM_ADRS, QVector<unsigned int>(5, 1))) << 0;
    // A count of zero values cannot be written, and a pair without a
    // parameter has no width to write values at.
    QTest::newRow("IPS without values") << std::shared_ptr<Encoder>(ips(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE, {})) << 0;
    QTest::newRow("IPS id without parameter") << std::shared_ptr<Encoder>(ips(kNoParameter, {1})) << 0;
    QTest::newRow("IPS id past the table") << std::shared_ptr<Encoder>(ips(kSystemRows, {1})) << 0;
    QTest::newRow("IPS no category") << std::shared_ptr<Encoder>(ips(0, {1}, PS::CategoryNone)) << 0;
    QTest::newRow("IPS number naming no category")
        << std::shared_ptr<Encoder>(ips(0, {1}, static_cast<Category>(10))) << 0;

    // IPR: the answer must stay within 47 bytes.
    auto ipr = [](unsigned int id, int count) {
        auto e = std::make_shared<IPREncoder>(PS::System, PS::Work);
        e->setParameterID(static_cast<unsigned short>(id));
        e->setDataLength(static_cast<unsigned short>(count - 1));
        return std::shared_ptr<Encoder>(e);
    };
    // The request is 25 bytes whatever it asks for; the limit is on the answer, here 24 + 22 + 1 =
    // 47. With 23 values the answer would be 48 bytes, which an IPS encoder may still write but an
    // IPR encoder must not ask for.
    QTest::newRow("IPR 22 7-bit values") << ipr(PS::Id::System::SYSTEM_MODEL_NAME, 22) << 25;
    QTest::newRow("IPR 23 7-bit values") << ipr(PS::Id::System::SYSTEM_MODEL_NAME, 23) << 0;
    QTest::newRow("IPR 11 8-bit values") << ipr(PS::Id::System::SYSTEM_MEM_BYTE_DATA, 11) << 25;
    QTest::newRow("IPR 12 8-bit values") << ipr(PS::Id::System::SYSTEM_MEM_BYTE_DATA, 12) << 0;
    QTest::newRow("IPR 4 32-bit values") << ipr(PS::Id::System::SYSTEM_MEM_ADRS, 4) << 25;
    QTest::newRow("IPR 5 32-bit values") << ipr(PS::Id::System::SYSTEM_MEM_ADRS, 5) << 0;
    QTest::newRow("IPR 8 name values") << ipr(PS::Id::System::SYSTEM_MODEL_NAME, 8) << 25;

    // HBS: the size field has 14 bits.
    auto hbs = [](int size) {
        auto e = std::make_shared<HBSEncoder>(PS::Patch, PS::User, 0);
        e->setData(QByteArray(size, '\x55'));
        return std::shared_ptr<Encoder>(e);
    };
    // Head and size take 12 bytes, the data (8 * 16383 + 6) / 7 = 18724, CRC and F7 six more. One
    // data byte more gives 16384, whose low 14 bits are all zero, so the size field cannot hold
    // it.
    QTest::newRow("HBS 16383 bytes") << hbs(16383) << 12 + (16383 * 8 + 6) / 7 + 6;
    QTest::newRow("HBS 16384 bytes") << hbs(16384) << 0;
}

void TestSysEx::encodeLimits()
{
    QFETCH(std::shared_ptr<Encoder>, encoder);
    QFETCH(int, length);

    // Four bytes are already in the buffer, so the test sees both that an encoder appends and that
    // a refusal leaves nothing half written behind.
    QByteArray out("keep");
    // ignoreMessage also demands the message: if the encoder refuses without this warning, the row
    // fails. It has to be set before encode is called.
    if (length == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not encoded"));
    QCOMPARE(encoder->encode(out), length != 0);
    QCOMPARE(int(out.size()) - 4, length);
    QVERIFY(out.startsWith("keep"));
    // The cast yields null for the other encoders, which skip this check. For an IPS encoder the
    // length it reports must be the length it wrote.
    if (auto *e = dynamic_cast<IPSEncoder *>(encoder.get()); e && length != 0)
        QCOMPARE(e->messageLength(), length);
}

// One decoder serves all 201 messages, so data left over from an earlier length would show up in a
// later one. From 128 bytes on, the size field also needs its second byte.
void TestSysEx::hbsRoundTrip()
{
    HBSDecoder decoder;
    for (int n = 0; n <= 200; ++n) {
        const QByteArray data = pseudoRandom(n, quint32(n) + 1);
        HBSEncoder encoder(PS::Tone, PS::User, quint16(370 + n));
        encoder.setData(data);
        QByteArray msg;
        QVERIFY(encoder.encode(msg));

        // Rounds 8 * n bits up to whole groups of seven: n = 1 gives 2, n = 7 gives 8, n = 8 gives
        // 10, and n = 0 gives none.
        const int packed = (8 * n + 6) / 7;
        QCOMPARE(int(msg.size()), 12 + packed + 5 + 1);
        QCOMPARE(msg.mid(12, packed), referencePack(data));

        // The CRC covers bytes 1 up to the last packed byte, as zlib counts it.
        const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef *>(msg.constData() + 1), uInt(11 + packed));
        // The CRC goes over the wire as a 32-bit number in five bytes, low group first. The F0 is
        // not part of it.
        QByteArray crcBytes;
        encodeTo7bit(crcBytes, 32, quint32(crc));
        QCOMPARE(msg.mid(12 + packed, 5), crcBytes);
        QCOMPARE(quint8(msg.at(msg.size() - 1)), quint8(0xF7));

        // Caught here so that the failure names the length at which it happened.
        try {
            decoder.decode(msg);
        } catch (const msg_error &e) {
            QFAIL(qPrintable(QStringLiteral("length %1 failed with %2").arg(n).arg(int(e.getErrorCode()))));
        }
        QCOMPARE(decoder.getData(), data);
    }
    // The packet size the bulk session uses.
    HBSEncoder encoder(PS::Patch, PS::User, 0);
    // 152 bytes are 1216 bits, which need 174 packed bytes: 12 + 174 + 6 = 192.
    encoder.setData(QByteArray(152, '\0'));
    QByteArray msg;
    QVERIFY(encoder.encode(msg));
    QCOMPARE(msg.size(), 192);
}

// Checks reading against the reference on random bytes instead of on the packer's own output, so
// an error shared by packer and reader cannot hide.
void TestSysEx::packingFollowsGroupFormula()
{
    // Wire bytes with bit 7 set, too: the reader masks them.
    for (int n = 1; n <= 50; ++n) {
        // n counts the unpacked bytes; packedLength(n) is how many bytes of wire data the reader
        // needs for them.
        const QByteArray wire = pseudoRandom(packedLength(n), quint32(n) * 31u);
        QCOMPARE(unpackFrom7bit(wire.constData(), n), referenceUnpack(wire, n));
    }
    QByteArray out;
    packTo7bit(out, hex("ff00"));
    QCOMPARE(out, hex("7f0100"));
    out.clear();
    packTo7bit(out, hex("80"));
    QCOMPARE(out, hex("0001")); // the second byte holds the top bit
}

// The encoder appends, so its message may start anywhere in the buffer. The CRC has to be counted
// from this message's own F0 and not from the start of the buffer.
void TestSysEx::hbsEncodeAfterOtherBytes()
{
    HBSEncoder encoder(PS::Patch, PS::User, 3);
    encoder.setData(hex("0102030405"));
    QByteArray alone;
    QVERIFY(encoder.encode(alone));
    // A complete seven-byte message, which is why the comparison below starts at offset 7.
    QByteArray after = hex("f07d17027f09f7");
    QVERIFY(encoder.encode(after));
    QCOMPARE(after.mid(7), alone);
}

void TestSysEx::hbsDecodeFaults_data()
{
    QTest::addColumn<QByteArray>("msg");
    QTest::addColumn<int>("error"); // -1: accepted
    QTest::addColumn<QByteArray>("data");

    HBSEncoder encoder(PS::Patch, PS::User, 7);
    const QByteArray data = hex("00112233445566778899aabbccddeeff");
    encoder.setData(data);
    QByteArray good;
    encoder.encode(good);
    // The last six bytes are the five CRC bytes and the F7. With 16 data bytes, packed into 19,
    // the message has 37 bytes and the CRC starts at 31.
    const int crcAt = int(good.size()) - 6;

    // Works on a copy, so each row starts again from the intact message.
    auto changed = [&](int offset, char value) {
        QByteArray m = good;
        m[offset] = value;
        return m;
    };

    QTest::newRow("intact") << good << -1 << data;
    // Code 2 means that the frame and the length were right and only the CRC differed. Faults of
    // the frame or the length give 1.
    QTest::newRow("CRC byte altered") << changed(crcAt + 2, char(good.at(crcAt + 2) ^ 0x01)) << 2 << QByteArray();
    QTest::newRow("CRC bit 7 set is still the same CRC") << changed(crcAt, char(good.at(crcAt) | 0x80)) << -1 << data;
    QTest::newRow("packed data altered") << changed(15, char(good.at(15) ^ 0x10)) << 2 << QByteArray();
    // The category has no check of its own here; the change is noticed because the CRC covers the
    // head as well as the data.
    QTest::newRow("category altered") << changed(6, 3) << 2 << QByteArray();
    // The CRC does not reach the last byte, so the F7 needs its own check.
    QTest::newRow("last byte not F7 after a good CRC") << changed(int(good.size()) - 1, 0x7E) << 1 << QByteArray();
    QTest::newRow("F7 missing") << good.left(good.size() - 1) << 1 << QByteArray();
    QTest::newRow("one byte too many") << good + hex("f7") << 1 << QByteArray();
    // Size 17 needs 20 packed bytes and a message of 38, but 37 are there. The length is judged
    // before the CRC, so the code is 1 and not 2.
    QTest::newRow("size announces one more byte") << changed(10, char(data.size() + 1)) << 1 << QByteArray();
    QTest::newRow("size announces the 14-bit maximum") << changed(10, 0x7F).replace(11, 1, hex("7f")) << 1 << QByteArray();
    QTest::newRow("size announces one byte less") << changed(10, char(data.size() - 1)) << 1 << QByteArray();
    QTest::newRow("cut after the size") << good.left(12) << 1 << QByteArray();
    // From here on the messages end before the fields a decoder would read. Each must be refused
    // by its length.
    QTest::newRow("head only") << good.left(6) << 1 << QByteArray();
    QTest::newRow("four bytes") << good.left(4) << 1 << QByteArray();
    QTest::newRow("empty") << QByteArray() << 1 << QByteArray();
    QTest::newRow("lone F7") << hex("f7") << 1 << QByteArray();
    QTest::newRow("wrong manufacturer") << changed(1, 0x41) << 1 << QByteArray();
    QTest::newRow("wrong start byte") << changed(0, char(0xF1)) << 1 << QByteArray();
    QTest::newRow("wrong protocol byte 3") << changed(3, 0x03) << 1 << QByteArray();

    // Byte 4 is outside the header check and the action is the session's
    // business; both still count for the CRC, so the CRC is recomputed.
    auto resealed = [](QByteArray m) {
        // The CRC runs from offset 1 over size - 7 bytes, leaving out the F0, the five CRC bytes
        // and the F7. Then the five bytes before the F7 are replaced.
        QByteArray crc;
        encodeTo7bit(crc, 32, CRC32::crc32(m.constData() + 1, m.size() - 7));
        return m.replace(m.size() - 6, 5, crc);
    };
    QTest::newRow("any byte at offset 4") << resealed(changed(4, 0x00)) << -1 << data;
    QTest::newRow("action not looked at") << resealed(changed(5, 0x01)) << -1 << data;

    HBSEncoder empty(PS::Patch, PS::User, 7);
    QByteArray emptyMsg;
    empty.encode(emptyMsg);
    QTest::newRow("announced size 0 with a good CRC") << emptyMsg << -1 << QByteArray();
    // An empty message gets no shortcut: with zeros in place of its CRC it is still refused, with
    // code 2.
    QTest::newRow("announced size 0, CRC damaged") << emptyMsg.left(12) + hex("0000000000f7") << 2 << QByteArray();
}

void TestSysEx::hbsDecodeFaults()
{
    QFETCH(QByteArray, msg);
    QFETCH(int, error);
    QFETCH(QByteArray, data);

    // After a refusal the decoder must hold no data, which is why the failing rows expect an empty
    // array.
    HBSDecoder decoder;
    QCOMPARE(decodeError(decoder, msg), error);
    QCOMPARE(decoder.getData(), data);

    // checkMsg has to reach the same verdict as decode for each row, accepted messages included.
    int checkError = -1;
    try {
        decoder.checkMsg(msg);
    } catch (const msg_error &e) {
        checkError = e.getErrorCode();
    }
    QCOMPARE(checkError, error);
}

void TestSysEx::ipsDecode_data()
{
    QTest::addColumn<QByteArray>("request"); // empty: no request head kept
    QTest::addColumn<QByteArray>("msg");
    QTest::addColumn<int>("error"); // -1: accepted
    QTest::addColumn<QVector<unsigned int>>("values");

    const QByteArray request = iprBytes(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE);
    // 26 bytes: a head of 24, one value byte and the F7. The cuts and offsets in the rows below
    // are counted on this message.
    const QByteArray reply = ipsBytes(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE, {1});
    const QVector<unsigned int> one{1};

    // The two heads differ only in the action at offset 5, 00 in the request and 01 in the reply,
    // and must still count as a match.
    QTest::newRow("echo of the request") << request << reply << -1 << one;
    QTest::newRow("any reply without a request") << QByteArray() << reply << -1 << one;
    QTest::newRow("other parameter than asked") << request << ipsBytes(PS::Id::System::SYSTEM_MEM_BYTE_DATA, {1}) << 1 << QVector<unsigned int>();
    QTest::newRow("other parameter, no request kept") << QByteArray() << ipsBytes(PS::Id::System::SYSTEM_MEM_BYTE_DATA, {0xAB}) << -1
                                                      << QVector<unsigned int>{0xAB};
    {
        QByteArray otherSet = reply;
        otherSet[8] = 1;
        QTest::newRow("other set number than asked") << request << otherSet << 1 << QVector<unsigned int>();
    }
    {
        QByteArray otherMem = reply;
        otherMem[7] = PS::User;
        QTest::newRow("other memory type than asked") << request << otherMem << 1 << QVector<unsigned int>();
    }
    // The 24 bytes of the head are enough to compare with; the next row shows that a kept request
    // of 10 bytes matches nothing, rather than being compared over its short length.
    QTest::newRow("request kept without its F7 works the same") << request.left(24) << reply << -1 << one;
    QTest::newRow("request shorter than its head accepts nothing") << request.left(10) << reply << 1 << QVector<unsigned int>();
    // 27 and then 25 bytes, both ending in F7. The count field still announces one value, so only
    // 26 bytes are right.
    QTest::newRow("one byte too long") << QByteArray() << reply.left(25) + hex("01f7") << 1 << QVector<unsigned int>();
    QTest::newRow("one byte too short") << QByteArray() << reply.left(24) + hex("f7") << 1 << QVector<unsigned int>();
    QTest::newRow("no F7") << QByteArray() << reply.left(reply.size() - 1) + hex("00") << 1 << QVector<unsigned int>();
    QTest::newRow("the request itself") << QByteArray() << request << 1 << QVector<unsigned int>();
    {
        QByteArray ack = hex("f07d17027f0a02010201f7");
        QTest::newRow("short ACK") << QByteArray() << ack << 1 << QVector<unsigned int>();
        QTest::newRow("short ACK against a request") << request << ack << 1 << QVector<unsigned int>();
    }
    QTest::newRow("head only") << QByteArray() << reply.left(6) << 1 << QVector<unsigned int>();
    QTest::newRow("24 bytes") << request << reply.left(24) << 1 << QVector<unsigned int>();
    QTest::newRow("empty") << request << QByteArray() << 1 << QVector<unsigned int>();
    {
        QByteArray m = reply;
        m[4] = 0x11;
        QTest::newRow("any byte at offset 4") << QByteArray() << m << -1 << one;
        // The echo compares all 24 bytes of the head, byte 4 included.
        QTest::newRow("offset 4 differs from the request") << request << m << 1 << QVector<unsigned int>();
        // Byte 4 stays changed from above. That alone is accepted, so the refusal comes from byte
        // 2.
        m[2] = 0x18;
        QTest::newRow("wrong protocol byte 2") << QByteArray() << m << 1 << QVector<unsigned int>();
    }

    // Pairs that name no parameter with values cannot be read: their width
    // is 0, so no count of values could match the length.
    auto withId = [&](int category, unsigned int id) {
        // Puts another category at offset 6 and another id at 18 and 19 into the valid reply.
        // Nothing else changes, so the length still fits one value of a byte.
        QByteArray m = reply;
        m[6] = char(category);
        QByteArray field;
        encodeTo7bit(field, 14, id);
        return m.replace(18, 2, field);
    };
    QTest::newRow("id without parameter") << QByteArray() << withId(PS::System, kNoParameter) << 1 << QVector<unsigned int>();
    // 25 bytes are just what 24 + 0 + 1 gives for width 0. The length alone would not turn this
    // message away.
    QTest::newRow("id without parameter, no value bytes")
        << QByteArray() << withId(PS::System, kNoParameter).left(24) + hex("f7") << 1 << QVector<unsigned int>();
    QTest::newRow("id past the table") << QByteArray() << withId(PS::System, kSystemRows) << 1 << QVector<unsigned int>();
    QTest::newRow("id 16383") << QByteArray() << withId(PS::System, 0x3FFF) << 1 << QVector<unsigned int>();
    QTest::newRow("category 49") << QByteArray() << withId(PS::CategoryNone, 0) << 1 << QVector<unsigned int>();
    QTest::newRow("category number 10") << QByteArray() << withId(10, 0) << 1 << QVector<unsigned int>();
    QTest::newRow("category byte 0x7F") << QByteArray() << withId(0x7F, 0) << 1 << QVector<unsigned int>();

    {
        QByteArray m = reply;
        m[22] = 1; // announces two values, holds one
        QTest::newRow("count larger than the values") << QByteArray() << m << 1 << QVector<unsigned int>();
        // The field holds the count less one, so 7F 7F means 16383 + 1 values.
        m[22] = 0x7F;
        m[23] = 0x7F;
        QTest::newRow("count 16384 in a short message") << QByteArray() << m << 1 << QVector<unsigned int>();
    }
    QTest::newRow("32-bit all ones") << QByteArray() << ipsBytes(PS::Id::System::SYSTEM_MEM_ADRS, {0xFFFFFFFFu}) << -1
                                     << QVector<unsigned int>{0xFFFFFFFFu};
    {
        QByteArray m = ipsBytes(PS::Id::System::SYSTEM_MEM_ADRS, {0});
        // Five groups carry 35 bits. Bits 32 to 34 are dropped, and the result is the same as for
        // the proper last byte 0F.
        m.replace(24, 5, hex("7f7f7f7f7f"));
        QTest::newRow("32-bit fifth group beyond bit 31 lost") << QByteArray() << m << -1
                                                               << QVector<unsigned int>{0xFFFFFFFFu};
    }
    QTest::newRow("14-bit value") << QByteArray() << ipsBytes(PS::Id::System::SYSTEM_SWITCH_EVENT_SWNUM, {12345}) << -1
                                  << QVector<unsigned int>{12345};
    {
        // Data length 7 asks for eight values. The reply with three values below is well formed,
        // but its count field holds 2 instead of 7, so it is no echo of the request.
        IPREncoder name(PS::System, PS::Work);
        name.setParameterID(PS::Id::System::SYSTEM_MODEL_NAME);
        name.setDataLength(7);
        QByteArray nameRequest;
        name.encode(nameRequest);
        const QVector<unsigned int> text{'W', 'Q', '-', '8', 'D', 0, 0, 0};
        QTest::newRow("eight name values echo their request") << nameRequest << ipsBytes(PS::Id::System::SYSTEM_MODEL_NAME, text) << -1 << text;
        QTest::newRow("three name values against a request for eight")
            << nameRequest << ipsBytes(PS::Id::System::SYSTEM_MODEL_NAME, {'W', 'Q', '-'}) << 1 << QVector<unsigned int>();
    }
}

void TestSysEx::ipsDecode()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, msg);
    QFETCH(int, error);
    QFETCH(QVector<unsigned int>, values);

    IPSDecoder decoder;
    // An empty array stands for no request, and the decoder then takes a reply for any parameter.
    decoder.setIPRInfo(request);
    QCOMPARE(decodeError(decoder, msg), error);
    QCOMPARE(decoder.getData(), values);
}

// Runs one decoder through success, refusal and success again, which the table cannot show because
// it uses a new decoder for each row.
void TestSysEx::ipsFailedDecodeLeavesNoValues()
{
    IPSDecoder decoder;
    decoder.setIPRInfo(iprBytes(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE));
    decoder.decode(ipsBytes(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE, {2}));
    QCOMPARE(decoder.getData(), QVector<unsigned int>{2});

    // A later message that is not the echo must not leave the old value
    // looking like its answer.
    QCOMPARE(decodeError(decoder, ipsBytes(PS::Id::System::SYSTEM_MEM_BYTE_DATA, {7})), 1);
    QVERIFY(decoder.getData().isEmpty());

    // With the request cleared, the same message that was refused above is now accepted.
    decoder.clearIPRInfo();
    decoder.decode(ipsBytes(PS::Id::System::SYSTEM_MEM_BYTE_DATA, {7}));
    QCOMPARE(decoder.getData(), QVector<unsigned int>{7});
}

// The action is the byte at offset 5, so six bytes are the least that can be read; a missing F7
// does not matter.
void TestSysEx::getAction_data()
{
    QTest::addColumn<QByteArray>("msg");
    QTest::addColumn<int>("action"); // -1: throws Malformed

    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("five bytes") << hex("f07d17027f") << -1;
    QTest::newRow("six bytes") << hex("f07d17027f0a") << int(ACK);
    QTest::newRow("EXI") << hex("f07d17027f09f7") << int(EXI);
    QTest::newRow("ERR") << hex("f07d17027f0f01f7") << int(ERR);
    QTest::newRow("HBS") << hex("f07d17027f05") << int(HBS);
    // A value without a named action is handed back as it is, and the caller has to deal with it.
    QTest::newRow("unused value 12") << hex("f07d17027f0cf7") << 12;
    QTest::newRow("frame not checked") << hex("000000000001") << int(IPS);
}

void TestSysEx::getAction()
{
    QFETCH(QByteArray, msg);
    QFETCH(int, action);

    // Stays -1 when getAction throws, which is what the row for a message that is too short
    // expects.
    int got = -1;
    try {
        got = Decoder::getAction(msg);
    } catch (const msg_error &e) {
        QCOMPARE(int(e.getErrorCode()), int(Malformed));
    }
    QCOMPARE(got, action);
}

// Runs the tests without creating an application object, so a test added here cannot rely on one.
// The include after it is needed because the class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_APPLESS_MAIN(TestSysEx)
#include "tst_sysex.moc"
