// The curve graphs of the Table and ExtTbl pages, driven by mouse events and
// the page's buttons: placing nodes, picking and dragging them, Execute and
// Linear, and the nodes the page's fields read and write.
#include "dm/source/ps/PsTypes.h"
#include "tests/developer/system/TablePageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"
#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"
#include "toneeditor/gui/developer/system/TableEditorWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kov::ted::gui;
using kov::test::TablePageFixture;
namespace PS = kov::dman::sysex::PS;

namespace {

ExtTblGraph *extTblGraph(QWidget *page)
{
    return page->findChild<ExtTblGraph *>(QStringLiteral("extTblGraphWidget"));
}

TableGraph *tableGraph(QWidget *page)
{
    return page->findChild<TableGraph *>(QStringLiteral("tableGraphWidget"));
}

void choose(QWidget *page, const char *name, const QString &item)
{
    auto *box = page->findChild<QComboBox *>(QLatin1String(name));
    box->setCurrentIndex(box->findText(item));
}

void type(QWidget *page, const char *name, const QString &text)
{
    page->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
}

void press(QWidget *page, const char *button)
{
    page->findChild<QPushButton *>(QLatin1String(button))->click();
}

// An ExtTbl page whose graph takes n nodes by clicking (ELEMENT COUNT n - 1).
ExtTblEditorWidget *extTblPage(TablePageFixture &f, int n, const QString &first = QStringLiteral("256"),
                               const QString &last = QStringLiteral("65535"))
{
    auto *page = f.open<ExtTblEditorWidget>(PS::ExtTbl, 0);
    choose(page, "nodePointMaxWidget", QString::number(n - 1));
    // The node maximum is one for every ExtTbl graph: an earlier page may
    // have changed it without this page's list showing it.
    ExtTblGraph::setNodePoints(n);
    type(page, "firstValueEdit", first);
    type(page, "lastValueEdit", last);
    extTblGraph(page)->clearPoints();
    return page;
}

} // namespace

class TestCurveGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstClickAddsTheStartNode()
    {
        TablePageFixture f;
        auto *ext = extTblPage(f, 3);
        TablePageFixture::click(extTblGraph(ext), QPoint(100, 300));
        QCOMPARE(extTblGraph(ext)->nodes(), (QList<QPoint>{{0, 512}, {100, 300}}));

        auto *table = f.open<TableEditorWidget>(PS::Table, 0);
        type(table, "firstValueEdit", QStringLiteral("53")); // row 512 - 4 x 53 = 300
        TablePageFixture::click(tableGraph(table), QPoint(40, 200));
        QCOMPARE(tableGraph(table)->nodes(), (QList<QPoint>{{0, 300}, {40, 200}}));
    }

    void clicksPlaceUntilNThenPick_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<int>("picked");
        QTest::newRow("distance 9") << QPoint(105, 104) << 1;
        QTest::newRow("distance 10") << QPoint(105, 105) << -1;
        QTest::newRow("start node") << QPoint(3, 506) << 0;
    }
    void clicksPlaceUntilNThenPick()
    {
        QFETCH(QPoint, pressAt);
        QFETCH(int, picked);
        TablePageFixture f;
        auto *page = extTblPage(f, 3);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(100, 100));
        TablePageFixture::click(graph, QPoint(300, 300));
        QCOMPARE(graph->nodes().size(), 3);
        TablePageFixture::press(graph, pressAt);
        QCOMPARE(graph->editIndex(), picked);
        QCOMPARE(graph->nodes().size(), 3); // a press at n nodes places none
    }

    void theLaterNodeWins()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 3);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(100, 100));
        TablePageFixture::click(graph, QPoint(104, 100));
        TablePageFixture::press(graph, QPoint(102, 100));
        QCOMPARE(graph->editIndex(), 2);
    }

    void aLaterNodeOnAnEarlierOneMovesTheEarlier()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 3);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(100, 100));
        TablePageFixture::click(graph, QPoint(100, 100));
        TablePageFixture::press(graph, QPoint(102, 100));
        QCOMPARE(graph->editIndex(), 1);
        TablePageFixture::release(graph, QPoint(150, 120));
        QCOMPARE(graph->nodes(), (QList<QPoint>{{0, 512}, {150, 120}, {100, 100}}));
        QCOMPARE(graph->editIndex(), -1);
    }

    void dragsStayInsideAndReleasesLandOnTheEdge()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 2);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(200, 200));
        TablePageFixture::press(graph, QPoint(200, 200));
        TablePageFixture::move(graph, QPoint(220, 180));
        QCOMPARE(graph->nodes().at(1), QPoint(220, 180));
        TablePageFixture::move(graph, QPoint(600, 100)); // outside: the node stays
        QCOMPARE(graph->nodes().at(1), QPoint(220, 180));
        f.host.clear();
        TablePageFixture::release(graph, QPoint(-20, 600));
        QCOMPARE(graph->nodes().at(1), QPoint(0, 512));
        // No curve yet: the release computes nothing.
        QVERIFY(graph->curve().isEmpty());
        QVERIFY(f.host.writes().isEmpty());
    }

    void executeAtNAndNPlusOneOnly()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 3);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(170, 100));
        QCOMPARE(graph->nodes().size(), 2);
        press(page, "executeButton"); // n - 1 nodes: nothing
        QCOMPARE(graph->nodes().size(), 2);
        QVERIFY(graph->curve().isEmpty());
        QVERIFY(!graph->getBezierFlag());

        TablePageFixture::click(graph, QPoint(340, 400));
        press(page, "executeButton"); // n nodes: the end node, then the curve
        QCOMPARE(graph->nodes().size(), 4);
        QCOMPARE(graph->nodes().last(), QPoint(512, 0)); // Last 65535: 512 - (65536 >> 7)
        QCOMPARE(graph->curve().size(), 256);
        QCOMPARE(graph->curve().last().x(), 512);
        QVERIFY(graph->getBezierFlag());

        f.host.clear();
        press(page, "executeButton"); // n + 1 nodes: computed again
        QCOMPARE(graph->nodes().size(), 4);
        QCOMPARE(f.host.writes().size(), 258);
    }

    void oneNodeMaximumMakesTwoNodesAtTheFirstClick()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 1);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(512, 0));
        QCOMPARE(graph->nodes().size(), 2);
        press(page, "executeButton");
        QCOMPARE(graph->nodes().size(), 2); // no end node added
        QCOMPARE(graph->curve().size(), 256);
    }

    void theLastNodeIsNotOfferedForEditing()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 2);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(200, 200));
        QCOMPARE(graph->getEditNodePoint(0), QPoint(0, 512));
        QCOMPARE(graph->getEditNodePoint(1), QPoint(-1, -1));
        QCOMPARE(graph->getEditNodePoint(-1), QPoint(-1, -1));
        graph->setEditNodePoint(QPoint(300, 100), 1);
        QCOMPARE(graph->nodes().at(1), QPoint(300, 100));
        graph->setEditNodePoint(QPoint(1, 1), 2); // past the last: nothing
        QCOMPARE(graph->nodes().size(), 2);
        // The page's fields show "//NA" for the last node.
        choose(page, "nodePointEditWidget", QStringLiteral("1"));
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("nodePointXValueEdit"))->text(), QStringLiteral("//NA"));
    }

    void linearDrawsTheStraightLine()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 2, QStringLiteral("0"), QStringLiteral("65535"));
        ExtTblGraph *graph = extTblGraph(page);
        press(page, "straightButton");
        QCOMPARE(graph->nodes(), (QList<QPoint>{{0, 512}, {256, 256}, {512, 0}}));
        const QList<QPoint> curve = graph->curve();
        QCOMPARE(curve.size(), 256);
        for (int j = 0; j < curve.size(); ++j)
            QCOMPARE(curve.at(j), QPoint(2 * (j + 1), 512 - 2 * (j + 1)));
    }

    void linearWithOneNodeDegreeWritesNothing()
    {
        // Only a Table set of one stored node gives a degree of 0.
        TablePageFixture f;
        auto *page = f.open<TableEditorWidget>(PS::Table, 2, QStringLiteral("One"),
                                               {{QStringLiteral("0|TABLE_DAMPER|1"), QStringLiteral("0")},
                                                {QStringLiteral("0|TABLE_DAMPER|2"), QStringLiteral("100")}});
        TableGraph *graph = tableGraph(page);
        QCOMPARE(TableGraph::nodePoints(), 0);
        f.host.clear();
        press(page, "straightButton");
        QCOMPARE(graph->nodes(), (QList<QPoint>{{0, 512}}));
        QVERIFY(graph->curve().isEmpty());
        QVERIFY(f.host.messages().isEmpty());
    }

    void aNodeMaximumAboveTheNodesComputesNothing()
    {
        TablePageFixture f;
        auto *page = extTblPage(f, 2);
        ExtTblGraph *graph = extTblGraph(page);
        TablePageFixture::click(graph, QPoint(200, 200));
        press(page, "executeButton");
        QCOMPARE(graph->nodes().size(), 3);
        QCOMPARE(graph->curve().size(), 256);
        // The page raises n to 5 with three nodes placed: Set moves the node
        // but computes no curve of degree 5 over three nodes.
        choose(page, "nodePointMaxWidget", QStringLiteral("4"));
        choose(page, "nodePointEditWidget", QStringLiteral("1"));
        type(page, "nodePointXValueEdit", QStringLiteral("210"));
        type(page, "nodePointYValueEdit", QStringLiteral("312"));
        f.host.clear();
        press(page, "setnodeButton");
        QCOMPARE(graph->nodes().at(1), QPoint(210, 200));
        QVERIFY(graph->curve().isEmpty());
        QVERIFY(f.host.messages().isEmpty());
    }
};

KOV_FAMILY_TEST(TestCurveGraph)
#include "tst_curvegraph.moc"
