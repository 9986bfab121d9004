// The curve graphs of the Table and ExtTbl pages, driven by mouse events and
// the page's buttons: placing nodes, picking and dragging them, Execute and
// Linear, and the nodes the page's fields read and write. Every computed
// curve the user asks for (Execute, Linear, Set, a dragged node), the
// element count chosen and a MIDI table's test volume moved are each one
// undo step of the table it writes.
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsTypes.h"
#include "tests/developer/system/TablePageFixture.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"
#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"
#include "toneeditor/gui/developer/system/TableEditorWidget.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <limits>

using namespace kov::ted::gui;
using kov::test::TablePageFixture;
using kov::test::choose;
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

// Such a page with its graph.
struct ExtTblCurve
{
    explicit ExtTblCurve(int n, const QString &first = QStringLiteral("256"),
                         const QString &last = QStringLiteral("65535"))
        : page(extTblPage(f, n, first, last))
        , graph(extTblGraph(page))
    {
    }

    TablePageFixture f;
    ExtTblEditorWidget *page;
    ExtTblGraph *graph;
};


// What a table page shows of its set besides its hidden bound control: the
// ELEMENT COUNT list with the graphs' node maximum, the First and Last
// fields with the rows they give, the graph's nodes and curve, the node
// fields and, on the Table page, the MIDI test volume.
QStringList shownCurve(QWidget *page)
{
    const auto text = [page](const char *name) { return page->findChild<QLineEdit *>(QLatin1String(name))->text(); };
    const auto points = [](const QList<QPoint> &list) {
        QStringList out;
        for (const QPoint &p : list)
            out << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        return out.join(QLatin1Char(' '));
    };
    auto *table = qobject_cast<TableEditorWidget *>(page);
    auto *ext = qobject_cast<ExtTblEditorWidget *>(page);
    const CurveGraph *graph = table ? static_cast<CurveGraph *>(tableGraph(page)) : extTblGraph(page);
    QStringList out;
    out << QStringLiteral("count ") + page->findChild<QComboBox *>(QStringLiteral("nodePointMaxWidget"))->currentText()
        << QStringLiteral("node maximum %1").arg(table ? TableGraph::nodePoints() : ExtTblGraph::getNodePoints())
        << QStringLiteral("first ") + text("firstValueEdit") << QStringLiteral("last ") + text("lastValueEdit")
        << QStringLiteral("rows %1 %2")
               .arg(table ? table->getTableFirstValue() : ext->getExtTblFirstValue())
               .arg(table ? table->getTableLastValue() : ext->getExtTblLastValue())
        << QStringLiteral("node fields ") + text("nodePointXValueEdit") + QLatin1Char(' ') + text("nodePointYValueEdit")
        << QStringLiteral("nodes ") + points(graph->nodes()) << QStringLiteral("curve ") + points(graph->curve())
        << QStringLiteral("computed %1").arg(graph->getBezierFlag());
    if (auto *volume = page->findChild<SimpleFader *>(QStringLiteral("midiarrangeVolFader")))
        out << QStringLiteral("volume %1").arg(volume->m_value);
    return out;
}

// On a MIDI table the keyboard holds the test volume the fader shows and
// the set keeps (128 where it keeps none).
void keyboardHoldsTheVolume(TablePageFixture &f, EditorWidgetBase *page, const char *what)
{
    auto *volume = page->findChild<SimpleFader *>(QStringLiteral("midiarrangeVolFader"));
    if (!volume || !volume->isEnabled())
        return;
    namespace SystemId = PS::Id::System;
    const kov::ted::data::PsDataContainer *set = page->psData();
    const int id = set->m_areaNumber == 2 ? SystemId::SYSTEM_MIDI_TEST_VOL_L_OFFSET : SystemId::SYSTEM_MIDI_TEST_VOL_R_OFFSET;
    const QString key = QStringLiteral("0|TABLE_DAMPER|6");
    const quint64 kept = set->existData(key) ? set->getData(key).toULongLong() : 128;
    QVERIFY(f.host.flush());
    const quint32 held = f.host.keyboardValue(PS::System, PS::Work, 0, id, {0}, 0);
    QVERIFY2(held == kept && volume->m_value == kept,
             qPrintable(QStringLiteral("%1: the keyboard holds %2, the fader shows %3, the set keeps %4")
                            .arg(QLatin1String(what))
                            .arg(held)
                            .arg(volume->m_value)
                            .arg(kept)));
}

// A page of the row's table (the Table page's area, -1 for ExtTbl): with
// no values, one with ELEMENT COUNT 1 (Table) or 2 (ExtTbl) to edit; with
// values, one opened on the set of that image and shown again as coming
// back to its row shows it (opening places the end nodes by the First and
// Last fields), the set locked so that the Table page's curve is shown and
// not written.
EditorWidgetBase *curvePage(TablePageFixture &f, int table, const QMap<QString, QString> *values = nullptr)
{
    EditorWidgetBase *page = nullptr;
    if (table < 0)
        page = values ? f.open<ExtTblEditorWidget>(PS::ExtTbl, 0, QStringLiteral("Fresh"), *values) : extTblPage(f, 3);
    else
        page = f.open<TableEditorWidget>(PS::Table, table, QStringLiteral("Fresh"), values ? *values : QMap<QString, QString>());
    if (values) {
        const kov::ted::data::PsDataContainer::Locked showOnly(page->psData());
        page->setPsData(page->psData());
    } else if (table >= 0) {
        choose(page, "nodePointMaxWidget", QStringLiteral("1"));
        TableGraph::setNodePoints(2);
    }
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
        ExtTblCurve t(3);
        TablePageFixture::click(t.graph, QPoint(100, 100));
        TablePageFixture::click(t.graph, QPoint(300, 300));
        QCOMPARE(t.graph->nodes().size(), 3);
        TablePageFixture::press(t.graph, pressAt);
        QCOMPARE(t.graph->editIndex(), picked);
        QCOMPARE(t.graph->nodes().size(), 3); // a press at n nodes places none
    }

    // Two nodes within reach of a press: the later one in list order is
    // picked, but one lying on an earlier node picks (and moves) the earlier.
    void theLaterNodeInReachIsPicked_data()
    {
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QList<QPoint>>("released");
        QTest::newRow("apart") << QPoint(104, 100) << 2 << QList<QPoint>{{0, 512}, {100, 100}, {150, 120}};
        QTest::newRow("on the earlier node") << QPoint(100, 100) << 1
                                             << QList<QPoint>{{0, 512}, {150, 120}, {100, 100}};
    }
    void theLaterNodeInReachIsPicked()
    {
        QFETCH(QPoint, second);
        QFETCH(int, picked);
        QFETCH(QList<QPoint>, released);
        ExtTblCurve t(3);
        TablePageFixture::click(t.graph, QPoint(100, 100));
        TablePageFixture::click(t.graph, second);
        TablePageFixture::press(t.graph, QPoint(102, 100));
        QCOMPARE(t.graph->editIndex(), picked);
        TablePageFixture::release(t.graph, QPoint(150, 120));
        QCOMPARE(t.graph->nodes(), released);
        QCOMPARE(t.graph->editIndex(), -1);
    }

    void dragsStayInsideAndReleasesLandOnTheEdge()
    {
        ExtTblCurve t(2);
        TablePageFixture::click(t.graph, QPoint(200, 200));
        TablePageFixture::press(t.graph, QPoint(200, 200));
        TablePageFixture::move(t.graph, QPoint(220, 180));
        QCOMPARE(t.graph->nodes().at(1), QPoint(220, 180));
        TablePageFixture::move(t.graph, QPoint(600, 100)); // outside: the node stays
        QCOMPARE(t.graph->nodes().at(1), QPoint(220, 180));
        t.f.host.clear();
        TablePageFixture::release(t.graph, QPoint(-20, 600));
        QCOMPARE(t.graph->nodes().at(1), QPoint(0, 512));
        // No curve yet: the release computes nothing.
        QVERIFY(t.graph->curve().isEmpty());
        QVERIFY(t.f.host.writes().isEmpty());
    }

    void executeAtNAndNPlusOneOnly()
    {
        ExtTblCurve t(3);
        TablePageFixture::click(t.graph, QPoint(170, 100));
        QCOMPARE(t.graph->nodes().size(), 2);
        press(t.page, "executeButton"); // n - 1 nodes: nothing
        QCOMPARE(t.graph->nodes().size(), 2);
        QVERIFY(t.graph->curve().isEmpty());
        QVERIFY(!t.graph->getBezierFlag());

        TablePageFixture::click(t.graph, QPoint(340, 400));
        press(t.page, "executeButton"); // n nodes: the end node, then the curve
        QCOMPARE(t.graph->nodes().size(), 4);
        QCOMPARE(t.graph->nodes().last(), QPoint(512, 0)); // Last 65535: 512 - (65536 >> 7)
        QCOMPARE(t.graph->curve().size(), 256);
        QCOMPARE(t.graph->curve().last().x(), 512);
        QVERIFY(t.graph->getBezierFlag());

        t.f.host.clear();
        press(t.page, "executeButton"); // n + 1 nodes: computed again
        QCOMPARE(t.graph->nodes().size(), 4);
        QCOMPARE(t.f.host.writes().size(), 258);
    }

    void oneNodeMaximumMakesTwoNodesAtTheFirstClick()
    {
        ExtTblCurve t(1);
        TablePageFixture::click(t.graph, QPoint(512, 0));
        QCOMPARE(t.graph->nodes().size(), 2);
        press(t.page, "executeButton");
        QCOMPARE(t.graph->nodes().size(), 2); // no end node added
        QCOMPARE(t.graph->curve().size(), 256);
    }

    void theLastNodeIsNotOfferedForEditing()
    {
        ExtTblCurve t(2);
        TablePageFixture::click(t.graph, QPoint(200, 200));
        QCOMPARE(t.graph->getEditNodePoint(0), QPoint(0, 512));
        QCOMPARE(t.graph->getEditNodePoint(1), QPoint(-1, -1));
        QCOMPARE(t.graph->getEditNodePoint(-1), QPoint(-1, -1));
        t.graph->setEditNodePoint(QPoint(300, 100), 1);
        QCOMPARE(t.graph->nodes().at(1), QPoint(300, 100));
        t.graph->setEditNodePoint(QPoint(1, 1), 2); // past the last: nothing
        QCOMPARE(t.graph->nodes().size(), 2);
        // The t.page's fields show "//NA" for the last node.
        choose(t.page, "nodePointEditWidget", QStringLiteral("1"));
        QCOMPARE(t.page->findChild<QLineEdit *>(QStringLiteral("nodePointXValueEdit"))->text(), QStringLiteral("//NA"));
    }

    void linearDrawsTheStraightLine()
    {
        ExtTblCurve t(2, QStringLiteral("0"), QStringLiteral("65535"));
        press(t.page, "straightButton");
        QCOMPARE(t.graph->nodes(), (QList<QPoint>{{0, 512}, {256, 256}, {512, 0}}));
        const QList<QPoint> curve = t.graph->curve();
        QCOMPARE(curve.size(), 256);
        for (int j = 0; j < curve.size(); ++j)
            QCOMPARE(curve.at(j), QPoint(2 * (j + 1), 512 - 2 * (j + 1)));
    }

    // A page that shows no set still draws what Linear and a dropped node
    // compute; nothing is written or sent.
    void aPageWithoutASetStillDraws_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("drop");
        QTest::newRow("ExtTbl Linear") << -1 << false;
        QTest::newRow("ExtTbl node dropped") << -1 << true;
        QTest::newRow("Table Linear") << 2 << false;
        QTest::newRow("Table node dropped") << 2 << true;
    }
    void aPageWithoutASetStillDraws()
    {
        QFETCH(int, table);
        QFETCH(bool, drop);
        TablePageFixture f;
        EditorWidgetBase *page = curvePage(f, table);
        page->setPsData(nullptr);
        CurveGraph *graph = table < 0 ? static_cast<CurveGraph *>(extTblGraph(page)) : tableGraph(page);
        f.host.clear();
        press(page, "straightButton");
        QVERIFY(!graph->curve().isEmpty());
        if (drop) {
            const QList<QPoint> line = graph->curve();
            const QPoint node = graph->nodes().at(1);
            TablePageFixture::press(graph, node);
            TablePageFixture::move(graph, node + QPoint(10, -60));
            TablePageFixture::release(graph, node + QPoint(10, -60));
            QCOMPARE(graph->nodes().at(1), node + QPoint(10, -60));
            QVERIFY(graph->curve() != line);
        }
        QVERIFY(f.host.flush());
        QVERIFY(f.host.writes().isEmpty());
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
        ExtTblCurve t(2);
        TablePageFixture::click(t.graph, QPoint(200, 200));
        press(t.page, "executeButton");
        QCOMPARE(t.graph->nodes().size(), 3);
        QCOMPARE(t.graph->curve().size(), 256);
        // The t.page raises n to 5 with three nodes placed: Set moves the node
        // but computes no curve of degree 5 over three nodes.
        choose(t.page, "nodePointMaxWidget", QStringLiteral("4"));
        choose(t.page, "nodePointEditWidget", QStringLiteral("1"));
        type(t.page, "nodePointXValueEdit", QStringLiteral("210"));
        type(t.page, "nodePointYValueEdit", QStringLiteral("312"));
        t.f.host.clear();
        press(t.page, "setnodeButton");
        QCOMPARE(t.graph->nodes().at(1), QPoint(210, 200));
        QVERIFY(t.graph->curve().isEmpty());
        QVERIFY(t.f.host.messages().isEmpty());
    }

    // Set reads the Y field as a height above the bottom edge: one near the
    // lowest int, taken from the graph's height, must not wrap round to a
    // node far above the graph. The Table page holds the node within the
    // graph's foot, the ExtTbl page within int.
    void setTakesTheYFieldWhole_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QPoint>("node");
        QTest::newRow("ExtTbl, 312") << false << QStringLiteral("312") << QPoint(210, 200);
        QTest::newRow("ExtTbl, the lowest int") << false << QStringLiteral("-2147483648")
                                                << QPoint(210, std::numeric_limits<int>::max());
        QTest::newRow("ExtTbl, the highest int") << false << QStringLiteral("2147483647")
                                                 << QPoint(210, 512 - std::numeric_limits<int>::max());
        QTest::newRow("Table, the lowest int") << true << QStringLiteral("-2147483648") << QPoint(210, 512);
    }
    void setTakesTheYFieldWhole()
    {
        QFETCH(bool, table);
        QFETCH(QString, y);
        QFETCH(QPoint, node);
        TablePageFixture f;
        QWidget *page = nullptr;
        CurveGraph *graph = nullptr;
        if (table) {
            page = f.open<TableEditorWidget>(PS::Table, 0);
            choose(page, "nodePointMaxWidget", QStringLiteral("2"));
            TableGraph::setNodePoints(3);
            graph = tableGraph(page);
        } else {
            page = extTblPage(f, 3);
            graph = extTblGraph(page);
        }
        graph->clearPoints();
        TablePageFixture::click(graph, QPoint(200, 200));
        QCOMPARE(graph->nodes().size(), 2);
        choose(page, "nodePointEditWidget", QStringLiteral("1"));
        type(page, "nodePointXValueEdit", QStringLiteral("210"));
        type(page, "nodePointYValueEdit", y);
        press(page, "setnodeButton");
        QCOMPARE(graph->nodes().at(1), node);
    }

    // An edit, then a button or a drag that computes the curve: the
    // computation is one step of its own, the whole drag included, and
    // undo after it gives back the table as the edit left it.
    void curveAfterAnEditIsOneStep_data()
    {
        QTest::addColumn<int>("table"); // the Table page's area, -1 for ExtTbl
        QTest::addColumn<QStringList>("setup");  // userInputs before the edit
        QTest::addColumn<QStringList>("edit");   // userInputs
        QTest::addColumn<QStringList>("action"); // userInputs

        // Three nodes by clicking; Linear's node 1 stands at (170, 342).
        const QStringList entry0{"nodeWidget1 5000"};
        const QStringList linear{"straightButton click"};
        QTest::newRow("ExtTbl Linear") << -1 << QStringList{} << entry0 << linear;
        QTest::newRow("ExtTbl Execute") << -1
                                        << QStringList{"extTblGraphWidget mouse:100,300",
                                                       "extTblGraphWidget mouse:300,100"}
                                        << entry0 << QStringList{"executeButton click"};
        QTest::newRow("ExtTbl Set") << -1 << linear << entry0
                                    << QStringList{"nodePointYValueEdit text:300", "setnodeButton click"};
        QTest::newRow("ExtTbl node dragged") << -1 << linear << entry0
                                             << QStringList{"extTblGraphWidget mouse:170,342>170,300>170,250"};
        // Three nodes; a Linear from First value 10 is the edit.
        QTest::newRow("Table Linear") << 0 << QStringList{}
                                      << QStringList{"firstValueEdit text:10", "straightButton click"}
                                      << QStringList{"firstValueEdit text:20", "straightButton click"};
        QTest::newRow("Table node dragged") << 0 << QStringList{}
                                            << QStringList{"firstValueEdit text:10", "straightButton click"}
                                            << QStringList{"tableGraphWidget mouse:256,236>200,200>200,150"};
        // The element count chosen and a MIDI table's test volume moved are
        // the user's writes too.
        QTest::newRow("ExtTbl element count") << -1 << QStringList{} << entry0
                                              << QStringList{"nodePointMaxWidget index:3"};
        QTest::newRow("Table element count") << 0 << QStringList{}
                                             << QStringList{"firstValueEdit text:10", "straightButton click"}
                                             << QStringList{"nodePointMaxWidget index:3"};
        QTest::newRow("Table MIDI volume") << 2 << QStringList{}
                                           << QStringList{"firstValueEdit text:10", "straightButton click"}
                                           << QStringList{"midiarrangeVolFader keys:+1"};
    }
    void curveAfterAnEditIsOneStep()
    {
        QFETCH(int, table);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, edit);
        QFETCH(QStringList, action);
        TablePageFixture f;
        EditorWidgetBase *page = nullptr;
        if (table >= 0) {
            page = f.open<TableEditorWidget>(PS::Table, table);
            choose(page, "nodePointMaxWidget", QStringLiteral("1"));
            TableGraph::setNodePoints(2);
        } else {
            page = extTblPage(f, 3);
        }
        kov::test::userInputs(page, setup);
        kov::test::actionAfterEditUndoesExactly(
            f.host, page, [&] { kov::test::userInputs(page, edit); }, [&] { kov::test::userInputs(page, action); });
    }

    // Execute right after a computation or an undo finds the nodes of the
    // curve the set holds: it computes that curve again, so no entry
    // changes, no step is recorded and the end nodes stay where they are.
    // The First and Last fields move the end nodes only when their texts
    // change.
    void executeRightAfterChangesNothing_data()
    {
        QTest::addColumn<QStringList>("before"); // userInputs on an ExtTbl page, First 256, Last 65535

        const QString linear = QStringLiteral("straightButton click");
        const QString undo = QStringLiteral("menu:page undoCurrentData");
        QTest::newRow("after Linear") << QStringList{linear};
        QTest::newRow("after Undo of ELEMENT COUNT") << QStringList{linear, "nodePointMaxWidget index:3", undo};
        QTest::newRow("after Set undone")
            << QStringList{linear, "nodePointYValueEdit text:300", "setnodeButton click", undo};
        QTest::newRow("after a drag") << QStringList{linear, "extTblGraphWidget mouse:170,342>170,300>170,250"};
        QTest::newRow("after Linear undone")
            << QStringList{linear, "firstValueEdit text:1000", linear, undo};
    }
    void executeRightAfterChangesNothing()
    {
        QFETCH(QStringList, before);
        ExtTblCurve t(3);
        kov::test::userInputs(t.page, before);
        const QList<QPoint> nodes = t.graph->nodes();
        QCOMPARE(nodes.size(), 4);
        const kov::test::SetImage image = kov::test::setImage(t.page->psData());
        UndoBuffer *history = t.page->getCurrentUndoBuffer();
        const int position = history->position();
        const int records = history->count();

        press(t.page, "executeButton");
        QCOMPARE(kov::test::imageDifference(image, kov::test::setImage(t.page->psData())), QStringList{});
        QCOMPARE(history->position(), position);
        QCOMPARE(history->count(), records);
        QCOMPARE(t.graph->nodes(), nodes);
    }

    // An edit, then Undo, Redo and Undo again: each time the page shows
    // what a page shows that is freshly opened on the same set (list,
    // fields, graph, fader), the keyboard holds the volume it shows, and
    // an action after the undo computes the table the restored set gives.
    void undoAndRedoShowWhatTheSetHolds_data()
    {
        QTest::addColumn<int>("table"); // the Table page's area, -1 for ExtTbl
        QTest::addColumn<QStringList>("setup");  // userInputs before the edit
        QTest::addColumn<QStringList>("edit");   // userInputs
        QTest::addColumn<QStringList>("action"); // userInputs after the undo

        // Linear from First value 10: nodes (0,472), (256,236), (512,0).
        const QStringList tableLinear{"firstValueEdit text:10", "straightButton click"};
        // Linear over four nodes: node 1 stands at (170, 342).
        const QStringList extLinear{"straightButton click"};
        const QStringList execute{"executeButton click"};
        const QStringList setNode{"nodePointYValueEdit text:300", "setnodeButton click"};
        QTest::newRow("Table element count") << 0 << tableLinear << QStringList{"nodePointMaxWidget index:3"}
                                             << setNode;
        QTest::newRow("Table Set") << 0 << tableLinear << setNode << execute;
        QTest::newRow("Table node dragged") << 0 << tableLinear
                                            << QStringList{"tableGraphWidget mouse:256,236>200,200>200,112"} << execute;
        QTest::newRow("Table second Linear") << 0 << tableLinear
                                             << QStringList{"firstValueEdit text:20", "straightButton click"} << execute;
        QTest::newRow("Table first Linear") << 0 << QStringList{} << tableLinear << setNode;
        QTest::newRow("Table MIDI volume") << 2 << tableLinear << QStringList{"midiarrangeVolFader 137"} << execute;
        QTest::newRow("ExtTbl element count") << -1 << extLinear << QStringList{"nodePointMaxWidget index:3"}
                                              << setNode;
        QTest::newRow("ExtTbl Set") << -1 << extLinear << setNode << execute;
        QTest::newRow("ExtTbl node dragged") << -1 << extLinear
                                             << QStringList{"extTblGraphWidget mouse:170,342>170,300>170,250"} << execute;
        QTest::newRow("ExtTbl second Linear") << -1 << extLinear
                                              << QStringList{"firstValueEdit text:1000", "straightButton click"} << execute;
        QTest::newRow("ExtTbl first Linear") << -1 << QStringList{} << extLinear << setNode;
    }
    void undoAndRedoShowWhatTheSetHolds()
    {
        QFETCH(int, table);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, edit);
        QFETCH(QStringList, action);
        using kov::test::SetImage;
        using kov::test::setImage;
        TablePageFixture f;
        EditorWidgetBase *page = curvePage(f, table);
        kov::ted::data::PsDataContainer *set = page->psData();
        kov::test::userInputs(page, setup);
        const SetImage before = setImage(set);
        kov::test::userInputs(page, edit);
        const SetImage edited = setImage(set);
        QVERIFY2(edited != before, "the edit changed no key");

        page->undoCurrentData();
        kov::test::compareImages(setImage(set), before, "the image after the undo");
        const QStringList undone = shownCurve(page);
        keyboardHoldsTheVolume(f, page, "after the undo");
        page->redoCurrentData();
        kov::test::compareImages(setImage(set), edited, "the image after the redo");
        const QStringList redone = shownCurve(page);
        keyboardHoldsTheVolume(f, page, "after the redo");
        page->undoCurrentData();
        QCOMPARE(shownCurve(page), undone);
        keyboardHoldsTheVolume(f, page, "after the second undo");
        kov::test::userInputs(page, action);
        const SetImage acted = setImage(set);
        if (QTest::currentTestFailed())
            return;

        // Opened only now: every page of a class shares the graph's node
        // maximum and the First and Last rows.
        EditorWidgetBase *restored = curvePage(f, table, &before);
        const QStringList restoredShows = shownCurve(restored);
        kov::test::userInputs(restored, action);
        kov::test::compareImages(acted, setImage(restored->psData()), "the set after the action");
        QCOMPARE(undone, restoredShows);
        QCOMPARE(redone, shownCurve(curvePage(f, table, &edited)));
    }
};

KOV_FAMILY_TEST(TestCurveGraph)
#include "tst_curvegraph.moc"
