// The envelope arithmetic: level codes by their exponent bands, rate codes,
// and the duration of rising and falling steps, against figures worked out
// by hand from the keyboard's formulas.
#include "toneeditor/data/TvaEnvelopeCalculator.h"

#include <QTest>

using kov::ted::data::TvaEnvelopeCalculator;

// Each pair of slots holds static functions of the calculator to fixed figures, so a change to a
// formula needs new figures here.
class TestEnvelopeCalculator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void level_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<uint>("level");
        QTest::newRow("zero") << 0u << 0u;
        QTest::newRow("mantissa only") << 0x20u << 16u;
        // 0x3FF and 0x400 are neighbours on either side of a band edge; the level goes from 496 to
        // 528 there.
        QTest::newRow("bit 9: exponent 1") << 0x3FFu << 496u;
        QTest::newRow("bit 10: exponent 2") << 0x400u << 528u;
        QTest::newRow("bit 11: exponent 3") << 0x800u << 1072u;
        QTest::newRow("bit 12: exponent 4") << 0x1000u << 2160u;
        // The exponent goes from 4 to 6 at this bit; there is no band with 5.
        QTest::newRow("bit 13: exponent 6") << 0x2000u << 8688u;
    }
    void level()
    {
        QFETCH(uint, value);
        QFETCH(uint, level);
        QCOMPARE(TvaEnvelopeCalculator::getLevel(value), level);
    }

    void rates_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<double>("linear");
        QTest::addColumn<double>("exponential"); // times 2^21
        QTest::newRow("exponent 0") << 0x05u << 5.0 << 20.0;
        QTest::newRow("exponent 1") << 0x15u << 21.0 << 84.0;
        // The high digit is the exponent and the low one the mantissa: (16 + 5) * 8 = 168, while
        // the linear rate is 21 * 2 + 1 = 43.
        QTest::newRow("exponent 2") << 0x25u << 43.0 << 168.0;
        QTest::newRow("exponent 3") << 0x30u << 67.0 << 256.0;
    }
    void rates()
    {
        QFETCH(uint, code);
        QFETCH(double, linear);
        QFETCH(double, exponential);
        QCOMPARE(TvaEnvelopeCalculator::getLinearRateFloatValue(code), linear);
        // Multiplying by 2^21 turns the tiny rates into whole numbers, and a power of two adds no
        // rounding error.
        QCOMPARE(TvaEnvelopeCalculator::getExponentialRateFloatValue(code) * 2097152.0, exponential);
    }

    void stepTime_data()
    {
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<uint>("rate");
        QTest::addColumn<double>("seconds");
        QTest::newRow("rising to full scale") << 0u << 32767u << 0x10u << 24.48782;
        QTest::newRow("falling to half (mantissa 0 counts as 1)") << 32767u << 16383u << 0x10u << 7.98819;
        // Silence takes about twelve times as long as falling to half, so a fall is timed by
        // halvings and still ends after a finite time.
        QTest::newRow("falling to silence") << 32767u << 0u << 0x10u << 95.85411;
    }
    void stepTime()
    {
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(uint, rate);
        QFETCH(double, seconds);
        // The expected seconds are rounded to five decimals, too coarse for QCOMPARE on doubles.
        QVERIFY(qAbs(TvaEnvelopeCalculator::getTime(from, to, rate) - seconds) < 1e-4);
        QCOMPARE(TvaEnvelopeCalculator::unifyLevel(32767), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestEnvelopeCalculator)
#include "tst_envelopecalculator.moc"
