// The pitch converters with their tables, and the MIDI note names.
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataConverter.h"

#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace kov::ted::data;
using C = PsDataConverter;

// Pins down the conversions between stored parameter values and fader positions, and the two lists
// of note names. Qt Test calls a slot's _data partner first and then runs the slot once per row,
// so a row is one case; the sweep, shape and clamping slots have no table. Stored values must come
// back unchanged from a trip through the faders, so the fader converters are checked in both
// directions. No slot leaves anything behind that another one needs.
class TestPsDataConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pitchKeyCent_data();
    void pitchKeyCent();
    void pitchKeyCentSweep();
    void pitchKeyCentLowestCoarse();
    void pitchEnv_data();
    void pitchEnv();
    void signed16_data();
    void signed16();
    void synthOscPitch_data();
    void synthOscPitch();
    void zulCentPitch_data();
    void zulCentPitch();
    void zulCentPitchSweep();
    void zulCentPitchOutOfRange();

    void noteNames_data();
    void noteNames();
    void noteNamesShape();
    void keyNames_data();
    void keyNames();
    void keyNamesShape();
};

// The value holds a signed 7-bit key in bits 9 to 15 and a 9-bit low part. A low part up to 256
// gives coarse = key + 64 and fine = low + 512; a larger one moves to the next coarse step with
// fine = low. So 0x0101, key 0 with low part 257, becomes 65 and 257.
void TestPsDataConverter::pitchKeyCent_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<qulonglong>("coarse");
    QTest::addColumn<qulonglong>("fine");
    QTest::addColumn<uint>("back");
    QTest::newRow("centre") << 0u << 64ull << 512ull << 0u;
    QTest::newRow("key 0, fine 257 rounds up") << 0x0101u << 65ull << 257ull << 0x0101u;
    QTest::newRow("fine 256 stays") << 0x0100u << 64ull << 768ull << 0x0100u;
    // By the general rule key -64 would give coarse 0 and fine 512. The expected pair is 1 and 0
    // instead, which reads back as key 1 - 65 = -64.
    QTest::newRow("most negative key") << (64u << 9) << 1ull << 0ull << (64u << 9);
    // Rounding up from key 63 would need coarse 128, past the fader's end at 127, so low part 511
    // stays in the same step as fine 1023.
    QTest::newRow("largest key never rounds up") << ((63u << 9) | 511u) << 127ull << 1023ull << ((63u << 9) | 511u);
    QTest::newRow("key -1") << (127u << 9) << 63ull << 512ull << (127u << 9);
    QTest::newRow("key -1 fine 300") << ((127u << 9) | 300u) << 64ull << 300ull << ((127u << 9) | 300u);
}

void TestPsDataConverter::pitchKeyCent()
{
    QFETCH(uint, value);
    QFETCH(qulonglong, coarse);
    QFETCH(qulonglong, fine);
    QFETCH(uint, back);
    C::PitchKeyCent conv;
    unsigned long long c = 0, f = 0;
    conv.psToSimpleFader(value, &c, &f);
    QCOMPARE(c, coarse);
    QCOMPARE(f, fine);
    QCOMPARE(conv.simpleFaderToPs(c, f), back);
    // These limits are keys, not fader positions: adding 64 turns -64..63 into 0..127.
    QCOMPARE(conv.coarseMax(), 63);
    QCOMPARE(conv.coarseMin(), -64);
}

void TestPsDataConverter::pitchKeyCentSweep()
{
    // Every 16-bit value survives the round trip through the faders.
    C::PitchKeyCent conv;
    // Covers the switch between low parts 256 and 257 for all 128 keys. A mismatch reports v,
    // which a plain QVERIFY would not show.
    for (unsigned int v = 0; v < 0x10000; ++v) {
        unsigned long long c = 0, f = 0;
        conv.psToSimpleFader(v, &c, &f);
        QVERIFY(c <= 127 && f <= 1023);
        if (conv.simpleFaderToPs(c, f) != v)
            QFAIL(qPrintable(QString::number(v)));
    }
}

void TestPsDataConverter::pitchKeyCentLowestCoarse()
{
    // Coarse 0 below the key would need key -65: clamped to the lowest value.
    C::PitchKeyCent conv;
    // Fine 100 lies below 512, so the key is coarse - 65 = -65, one less than seven signed bits
    // can hold. Fine 512 gives key -64 without clamping, so several positions share this value.
    QCOMPARE(conv.simpleFaderToPs(0, 100), 64u << 9);
    QCOMPARE(conv.simpleFaderToPs(0, 512), 64u << 9);
}

// The value is 8192 + (coarse - 64) * 128 + (fine - 128). Offsets from -64 to +64 stay in the
// centre step and one more moves on: +65 is coarse 65 with fine 65, that is 128 - 63.
void TestPsDataConverter::pitchEnv_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<qulonglong>("coarse");
    QTest::addColumn<qulonglong>("fine");
    QTest::newRow("centre") << 8192u << 64ull << 128ull;
    QTest::newRow("+65 rounds up") << 8192u + 65 << 65ull << 65ull;
    QTest::newRow("-64 stays") << 8192u - 64 << 64ull << 64ull;
    QTest::newRow("+64 stays") << 8192u + 64 << 64ull << 192ull;
    QTest::newRow("-65 rounds down") << 8192u - 65 << 63ull << 191ull;
    QTest::newRow("-128") << 8192u - 128 << 63ull << 128ull;
}

void TestPsDataConverter::pitchEnv()
{
    QFETCH(uint, value);
    QFETCH(qulonglong, coarse);
    QFETCH(qulonglong, fine);
    C::PitchEnv conv;
    unsigned long long c = 0, f = 0;
    conv.psToSimpleFader(value, &c, &f);
    QCOMPARE(c, coarse);
    QCOMPARE(f, fine);
    QCOMPARE(conv.simpleFaderToPs(c, f), value);
    QCOMPARE(conv.fineResolution(), 128);
    QCOMPARE(conv.psCenter(), 8192u);
}

// The position is the value read as signed 16 bits, plus 256: 0xFFFF is -1 and gives 255. The way
// back must yield the bare 16-bit pattern; a sign-extended result would not equal 0xFF00.
void TestPsDataConverter::signed16_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<qulonglong>("position");
    QTest::newRow("-256") << 0xFF00u << 0ull;
    QTest::newRow("0") << 0u << 256ull;
    QTest::newRow("255") << 255u << 511ull;
    QTest::newRow("-1") << 0xFFFFu << 255ull;
}

void TestPsDataConverter::signed16()
{
    QFETCH(uint, value);
    QFETCH(qulonglong, position);
    QCOMPARE(C::LayerToneOscPitch::fromPs(value), position);
    QCOMPARE(C::LayerToneOscPitch::toPs(position), qulonglong(value));
    C::PitchCent cent;
    QCOMPARE(cent.offset(), 256);
    QCOMPARE(cent.psToSimpleFader(value), position);
    QCOMPARE(cent.simpleFaderToPs(position), value);
}

// A step is worth 48, so position 0 is -256 * 48 = -12288. The top is an exception: 510 is 254 *
// 48 = 12192, but 511 jumps by 96 to 12288 instead of 12240.
void TestPsDataConverter::synthOscPitch_data()
{
    QTest::addColumn<uint>("position");
    QTest::addColumn<uint>("value");
    QTest::addColumn<uint>("back");
    QTest::newRow("centre") << 256u << 0u << 256u;
    QTest::newRow("top") << 511u << 12288u << 511u;
    QTest::newRow("one below top") << 510u << 12192u << 510u;
    QTest::newRow("bottom") << 0u << unsigned(quint16(-12288)) << 0u;
    QTest::newRow("one step down") << 255u << unsigned(quint16(-48)) << 255u;
}

void TestPsDataConverter::synthOscPitch()
{
    QFETCH(uint, position);
    QFETCH(uint, value);
    QFETCH(uint, back);
    QCOMPARE(C::SynthOscPitch::toPs(position), value);
    QCOMPARE(C::SynthOscPitch::fromPs(value), back);
    // Only the full 12288 reaches 511. Dividing 12287 by 48 gives 255, which would suggest 511
    // too, but 510 is expected.
    QCOMPARE(C::SynthOscPitch::fromPs(12287), 510u);
    QCOMPARE(C::SynthOscPitch::fromPs(quint16(-20000)), 0u);
}

// Ten bits are spread over -99 to 99 cents, so about five neighbouring values share a cent: 0 to 5
// all mean -99, and 6 is the first -98.
void TestPsDataConverter::zulCentPitch_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("cents");
    QTest::newRow("512") << 512u << 0;
    QTest::newRow("0") << 0u << -99;
    QTest::newRow("1023") << 1023u << 99;
    QTest::newRow("937, the table's exception") << 937u << 83;
    QTest::newRow("936") << 936u << 83;
    QTest::newRow("931") << 931u << 82;
    QTest::newRow("6") << 6u << -98;
    QTest::newRow("513") << 513u << 1;
}

void TestPsDataConverter::zulCentPitch()
{
    QFETCH(uint, value);
    QFETCH(int, cents);
    QCOMPARE(C::ZulCentPitch::fromPs(value), cents);
}

void TestPsDataConverter::zulCentPitchSweep()
{
    QCOMPARE(C::ZulCentPitch::toPs(-99), 5u);
    QCOMPARE(C::ZulCentPitch::toPs(0), 512u);
    QCOMPARE(C::ZulCentPitch::toPs(99), 1018u);
    // 100 is accepted on the way in only: it gives 1023, which reads back as 99. The round trip
    // below therefore stops at 99.
    QCOMPARE(C::ZulCentPitch::toPs(100), 1023u);
    for (int c = -99; c <= 99; ++c)
        QCOMPARE(C::ZulCentPitch::fromPs(C::ZulCentPitch::toPs(c)), c);
    // fromPs is monotonic over the whole 10-bit range.
    for (unsigned int v = 1; v < 1024; ++v)
        QVERIFY(C::ZulCentPitch::fromPs(v) >= C::ZulCentPitch::fromPs(v - 1));
}

void TestPsDataConverter::zulCentPitchOutOfRange()
{
    // Values from outside the tables' ranges are clamped, never read past them.
    QCOMPARE(C::ZulCentPitch::fromPs(1024), 99);
    // As a signed int this is -1, so clamping after such a conversion would give the wrong end.
    QCOMPARE(C::ZulCentPitch::fromPs(0xFFFFFFFFu), 99);
    QCOMPARE(C::ZulCentPitch::toPs(-1000), 5u);
    QCOMPARE(C::ZulCentPitch::toPs(101), 1023u);
    // The int limits catch a table index computed before clamping, as adding an offset to INT_MAX
    // overflows.
    QCOMPARE(C::ZulCentPitch::toPs(INT_MAX), 1023u);
    QCOMPARE(C::ZulCentPitch::toPs(INT_MIN), 5u);
}

// The octave is note / 12 - 1 and the name comes from note % 12: 127 gives octave 9 and remainder
// 7, a G. Remainders 3, 8 and 10 are written as flats, 1 and 6 as sharps.
void TestPsDataConverter::noteNames_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "C -1";
    QTest::newRow("1") << 1 << "C#-1";
    QTest::newRow("3") << 3 << "Eb-1";
    QTest::newRow("10") << 10 << "Bb-1";
    QTest::newRow("12") << 12 << "C  0";
    QTest::newRow("22") << 22 << "Bb 0";
    QTest::newRow("60") << 60 << "C  4";
    QTest::newRow("66") << 66 << "F# 4";
    QTest::newRow("68") << 68 << "Ab 4";
    QTest::newRow("69") << 69 << "A  4";
    QTest::newRow("70") << 70 << "Bb 4";
    QTest::newRow("127") << 127 << "G  9";
}

void TestPsDataConverter::noteNames()
{
    QFETCH(int, note);
    QFETCH(QString, name);
    QCOMPARE(MidiNoteName::get().at(note), name);
}

void TestPsDataConverter::noteNamesShape()
{
    // The first call may come from any thread.
    auto other = QtConcurrent::run([] { return MidiNoteName::get(); });
    const QStringList a = MidiNoteName::get();
    const QStringList b = MidiNoteName::get();
    // result() waits for the worker thread, so the comparison cannot run before its list exists.
    QCOMPARE(other.result(), a);
    QCOMPARE(a, b);
    QCOMPARE(a.size(), 128);
    for (const QString &n : a)
        QCOMPARE(n.size(), 4);
}

// Index 0 is the A of MIDI note 21, so an index is the note number less 21: middle C, note 60, is
// 39.
void TestPsDataConverter::keyNames_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("lowest A") << 0 << "A  0";
    QTest::newRow("B flat") << 1 << "Bb 0";
    QTest::newRow("first C") << 3 << "C  1";
    QTest::newRow("C sharp") << 4 << "C# 1";
    QTest::newRow("E flat") << 6 << "Eb 1";
    QTest::newRow("F sharp") << 9 << "F# 1";
    QTest::newRow("A flat") << 11 << "Ab 1";
    QTest::newRow("middle C") << 39 << "C  4";
    QTest::newRow("top C") << 87 << "C  8";
}

void TestPsDataConverter::keyNames()
{
    QFETCH(int, key);
    QFETCH(QString, name);
    QCOMPARE(MidiNoteName88::get().at(key), name);
}

void TestPsDataConverter::keyNamesShape()
{
    // Concurrent first calls agree, and a caller's change stays its own.
    auto other = QtConcurrent::run([] { return MidiNoteName88::get(); });
    QStringList a = MidiNoteName88::get();
    QCOMPARE(other.result(), a);
    QCOMPARE(a.size(), 88);
    int black = 0;
    for (const QString &n : a) {
        QCOMPARE(n.size(), 4);
        // The second character is a blank for a white key and # or b for a black one, so this
        // counts the black keys.
        black += n.at(1) != QLatin1Char(' ');
    }
    QCOMPARE(black, 36);
    a[0] = QStringLiteral("X");
    a.removeLast();
    const QStringList b = MidiNoteName88::get();
    QCOMPARE(b.size(), 88);
    QCOMPARE(b.at(0), QStringLiteral("A  0"));
}

// No slot needs a window, so a QCoreApplication is enough. The .moc include is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPsDataConverter)
#include "tst_psdataconverter.moc"
