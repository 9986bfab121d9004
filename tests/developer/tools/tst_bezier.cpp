/*
 * Checks the curve computation behind the table graph: nodes, a degree and a sample number go in,
 * and a list of points at evenly spaced x comes out. Most tests are driven by data rows and
 * compare either exact points or two calls that must agree. The rest cover the helpers, namely the
 * table of binomial coefficients and two comparison functions. Rows count downward, so a smaller y
 * is higher on the graph.
 */
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/tools/BezierInterpolation.h"

#include <QtTest>

#include <cstdlib>

using kov::ted::gui::bezierInterpolation;

// Needed before QTest::addColumn and QFETCH can carry a list of points in a data row.
Q_DECLARE_METATYPE(QList<QPoint>)

class TestBezier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void straightLine_data();
    void straightLine();
    void points_data();
    void points();
    void nodeOrderDoesNotMatter();
    void emptyResults_data();
    void emptyResults();
    void degreeLimitedToNodesAndTable_data();
    void degreeLimitedToNodesAndTable();
    void binomialTable();
    void comparisons();
};

void TestBezier::straightLine_data()
{
    QTest::addColumn<QList<QPoint>>("nodes");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step");
    QTest::newRow("linear, 256 samples") << QList<QPoint>{{0, 512}, {512, 0}} << 1 << 256 << 256 << 2;
    // More samples give fewer points: the step in x is 2 for 256 samples and 4 for 512, so 512 / 4
    // = 128 points cover the width.
    QTest::newRow("linear, 512 samples") << QList<QPoint>{{0, 512}, {512, 0}} << 1 << 512 << 128 << 4;
    // A single node still gives a line, from the corner (0, 512) to the node. With step 2 it ends
    // at x = 100, which makes 50 points.
    QTest::newRow("one node: the segment from the corner")
        << QList<QPoint>{{100, 412}} << 0 << 256 << 50 << 2;
}

void TestBezier::straightLine()
{
    QFETCH(QList<QPoint>, nodes);
    QFETCH(int, degree);
    QFETCH(int, samples);
    QFETCH(int, count);
    QFETCH(int, step);
    const QList<QPoint> points = bezierInterpolation(nodes, 512, degree, samples);
    QCOMPARE(points.size(), count);
    for (int j = 0; j < points.size(); ++j) {
        // The first point lies one step in, not at x = 0, and the last one falls on the final
        // node: with step 2, index 255 is x 512.
        QCOMPARE(points.at(j).x(), (j + 1) * step);
        QCOMPARE(points.at(j).y(), 512 - points.at(j).x());
    }
}

void TestBezier::points_data()
{
    QTest::addColumn<QList<QPoint>>("nodes");
    QTest::addColumn<int>("degree");
    QTest::addColumn<QList<QPoint>>("expected"); // a subset, found by x

    const QList<QPoint> quadratic{{0, 512}, {256, 0}, {512, 512}};
    // With t = x / 512 the curve is 512 - 1024 t (1 - t). At x = 2 that is 508.02, given as 508;
    // at x = 256 it is 256.
    QTest::newRow("quadratic, start") << quadratic << 2 << QList<QPoint>{{2, 508}, {4, 504}, {6, 500}};
    QTest::newRow("quadratic, top") << quadratic << 2 << QList<QPoint>{{254, 256}, {256, 256}, {258, 256}, {260, 256}};
    QTest::newRow("quadratic, end") << quadratic << 2 << QList<QPoint>{{508, 504}, {510, 508}, {512, 512}};
    // Up to x = 10 the segment from the corner is flat. At x = 12 the line is at 512 - 2 * 512 /
    // 502 = 509.96, and the expected 509 shows that the fraction is dropped, not rounded.
    QTest::newRow("first segment below the first node")
        << QList<QPoint>{{10, 512}, {512, 0}} << 1
        << QList<QPoint>{{2, 512}, {4, 512}, {6, 512}, {8, 512}, {10, 512}, {12, 509}};

    QList<QPoint> twelve;
    const int xs[] = {0, 47, 93, 140, 186, 233, 279, 326, 372, 419, 465, 512};
    // Only the two middle nodes are at row 0. At the centre they weigh 2 * 462 / 2048 together,
    // which leaves 512 * 1124 / 2048 = 281.
    for (int k = 0; k < 12; ++k)
        twelve.append(QPoint(xs[k], k == 5 || k == 6 ? 0 : 512));
    QTest::newRow("degree 11") << twelve << 11 << QList<QPoint>{{254, 281}, {258, 281}};
    QTest::newRow("nodes beyond the degree are ignored")
        << QList<QPoint>{{0, 512}, {512, 0}, {600, 512}} << 1 << QList<QPoint>{{256, 256}, {512, 0}};
}

void TestBezier::points()
{
    QFETCH(QList<QPoint>, nodes);
    QFETCH(int, degree);
    QFETCH(QList<QPoint>, expected);
    const QList<QPoint> points = bezierInterpolation(nodes, 512, degree, 256);
    for (const QPoint &want : expected) {
        // 256 samples give a step of 2, so x = 254 is index 126. value() returns (0, 0) past the
        // end, which no row expects, so a short result fails.
        const QPoint got = points.value(want.x() / 2 - 1);
        QCOMPARE(got, want);
    }
}

void TestBezier::nodeOrderDoesNotMatter()
{
    const QList<QPoint> ordered{{0, 512}, {256, 0}, {512, 512}};
    QList<QPoint> shuffled{{512, 512}, {0, 512}, {256, 0}};
    const QList<QPoint> callerCopy = shuffled;
    QCOMPARE(bezierInterpolation(shuffled, 512, 2, 256), bezierInterpolation(ordered, 512, 2, 256));
    // The list passed in is not const, so sorting it in place would be possible; the caller's
    // order must survive the call.
    QCOMPARE(shuffled, callerCopy);
}

void TestBezier::emptyResults_data()
{
    QTest::addColumn<QList<QPoint>>("nodes");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("samples");
    // The segment from the corner to this node has no width, so there is no x to compute a point
    // for.
    QTest::newRow("one node at x = 0") << QList<QPoint>{{0, 300}} << 0 << 256;
    QTest::newRow("negative degree") << QList<QPoint>{{0, 512}, {512, 0}} << -1 << 256;
    QTest::newRow("no nodes") << QList<QPoint>() << 1 << 256;
    QTest::newRow("no nodes, degree 11") << QList<QPoint>() << 11 << 256;
    // 256 samples give step 2 and 512 give 4; by the same ratio 100 falls below 1 and becomes 0 in
    // whole numbers. Such a step would never advance, so the result is empty.
    QTest::newRow("step of 0") << QList<QPoint>{{0, 512}, {512, 0}} << 1 << 100;
}

void TestBezier::emptyResults()
{
    QFETCH(QList<QPoint>, nodes);
    QFETCH(int, degree);
    QFETCH(int, samples);
    QVERIFY(bezierInterpolation(nodes, 512, degree, samples).isEmpty());
}

// A degree the nodes cannot serve is lowered to what they hold: a linear curve
// over one node is the one-node curve, a degree past the table is 11.
void TestBezier::degreeLimitedToNodesAndTable_data()
{
    QTest::addColumn<QList<QPoint>>("nodes");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("sameAsDegree");
    QTest::newRow("linear with one node") << QList<QPoint>{{100, 412}} << 1 << 0;
    QTest::newRow("cubic with two nodes") << QList<QPoint>{{0, 512}, {512, 0}} << 3 << 1;
    QList<QPoint> thirteen;
    // Thirteen nodes could serve degree 12, but the binomial table ends at row 11, so the last
    // node, at x = 480, has no effect.
    for (int k = 0; k < 13; ++k)
        thirteen.append(QPoint(k * 40, (k % 2) * 512));
    QTest::newRow("degree 12 with 13 nodes") << thirteen << 12 << 11;
}

void TestBezier::degreeLimitedToNodesAndTable()
{
    QFETCH(QList<QPoint>, nodes);
    QFETCH(int, degree);
    QFETCH(int, sameAsDegree);
    QCOMPARE(bezierInterpolation(nodes, 512, degree, 256), bezierInterpolation(nodes, 512, sameAsDegree, 256));
}

void TestBezier::binomialTable()
{
    for (int n = 0; n < 12; ++n) {
        QCOMPARE(kov::ted::gui::nPasTgl[n][0], 1);
        for (int k = 1; k < 12; ++k) {
            // Row 0 has no row above it; the index is held at 0 to stay inside the table, and the
            // sum is not used for that row.
            const int above = kov::ted::gui::nPasTgl[n > 0 ? n - 1 : 0][k];
            const int aboveLeft = kov::ted::gui::nPasTgl[n > 0 ? n - 1 : 0][k - 1];
            QCOMPARE(kov::ted::gui::nPasTgl[n][k], n == 0 ? 0 : above + aboveLeft);
        }
    }
    QCOMPARE(kov::ted::gui::nPasTgl[11][5], 462);
}

void TestBezier::comparisons()
{
    using kov::ted::gui::cmp;
    // Points are ordered by x, and at equal x the one with the larger y comes first. Equal points
    // compare false both ways, as std::sort requires.
    QVERIFY(cmp(QPoint(1, 0), QPoint(2, 0)));
    QVERIFY(cmp(QPoint(1, 9), QPoint(1, 3)));
    QVERIFY(!cmp(QPoint(1, 3), QPoint(1, 9)));
    QVERIFY(!cmp(QPoint(1, 3), QPoint(1, 3)));

    // A negative number and a repeated 5 cover the signs and the equal case that qsort asks of its
    // comparison.
    int values[] = {5, -2, 5, 9, 0};
    std::qsort(values, 5, sizeof(int), kov::ted::gui::comp);
    QCOMPARE(QList<int>(values, values + 5), (QList<int>{-2, 0, 5, 5, 9}));
}

KOV_FAMILY_TEST(TestBezier)
#include "tst_bezier.moc"
