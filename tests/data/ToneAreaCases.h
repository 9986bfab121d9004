#pragma once

// Tone numbers of the 586 table at the edges of its category runs, with the
// category and area each stands for, for the tests of the tone-area lookup.

#include <QTest>

namespace kov {
namespace test {

inline void addToneAreaCases()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("area");
    QTest::newRow("0") << 0 << 5 << 0;
    QTest::newRow("299") << 299 << 5 << 299;
    QTest::newRow("300") << 300 << 6 << 0;
    QTest::newRow("319") << 319 << 6 << 19;
    QTest::newRow("320") << 320 << 9 << 0;
    QTest::newRow("369") << 369 << 9 << 49;
    QTest::newRow("370") << 370 << 5 << 300;
    QTest::newRow("549") << 549 << 5 << 479;
    QTest::newRow("550") << 550 << 6 << 20;
    QTest::newRow("569") << 569 << 6 << 39;
    QTest::newRow("570") << 570 << 9 << 50;
    QTest::newRow("719") << 719 << 9 << 199;
}

} // namespace test
} // namespace kov
