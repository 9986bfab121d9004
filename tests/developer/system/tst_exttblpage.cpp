// The ExtTbl page: a curve becomes the 256 16-bit values, each sent; the
// First and Last values place the end nodes; showing a set draws its values
// as the curve without sending; a drag after showing sends the whole table.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/system/TablePageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"
#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kov::ted::gui;
using kov::test::EditorTestHost;
using kov::test::TablePageFixture;
using kov::test::choose;
namespace PS = kov::dman::sysex::PS;

namespace {

ExtTblGraph *graphOf(QWidget *page)
{
    return page->findChild<ExtTblGraph *>(QStringLiteral("extTblGraphWidget"));
}

// The lookup goes by type and object name, so a widget renamed in the page needs the same change
// in the strings passed here.
QLineEdit *field(QWidget *page, const char *name)
{
    return page->findChild<QLineEdit *>(QLatin1String(name));
}

// Keys have three parts: entry index, name and sub-index. Sub-index 0 is the entry's 16-bit value,
// so entryKey(1) gives 1|EXTTBL_DATA_VALUE|0. The tests below find a node's x and y under
// sub-indexes 1 and 2, and the First value under entry 0 with sub-index 4.
QString entryKey(int k)
{
    return QStringLiteral("%1|EXTTBL_DATA_VALUE|0").arg(k);
}

} // namespace

// QtTest runs each private slot as a case and takes its rows from the slot of the same name with
// _data added. Each case builds its own TablePageFixture, so pages, sets and recorded messages
// don't carry over from one row or case to the next.
class TestExtTblPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void curveRowsBecomeValues_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        // The value is (512 - row) * 128, held within 0 to 65535. Row 1 gives 511 * 128 = 65408;
        // row 0 would give 65536, one too many, and becomes 65535; row 530 would be negative and
        // becomes 0.
        QTest::newRow("bottom edge") << 512 << QStringLiteral("0");
        QTest::newRow("row 1") << 1 << QStringLiteral("65408");
        QTest::newRow("top edge") << 0 << QStringLiteral("65535");
        QTest::newRow("below the bottom") << 530 << QStringLiteral("0");
    }
    void curveRowsBecomeValues()
    {
        QFETCH(int, row);
        QFETCH(QString, value);
        TablePageFixture f;
        auto *page = f.open<ExtTblEditorWidget>(PS::ExtTbl, 0);
        // The two fields override the ends of the curve: row 100 alone would give 412 * 128 =
        // 52736, yet entries 0 and 2 must hold 7 and 9. Only the middle point shows the
        // conversion.
        field(page, "firstValueEdit")->setText(QStringLiteral("7"));
        field(page, "lastValueEdit")->setText(QStringLiteral("9"));
        f.host.clear();
        // The first list holds curve points, one for each entry, and the second the nodes. Three
        // points instead of 256 make entry 2 the last one.
        page->setPsDataValueFromGraph({{2, 100}, {4, row}, {6, 100}}, {{0, 512}, {6, 100}});
        QCOMPARE(page->psData()->getData(entryKey(0)), QStringLiteral("7"));
        QCOMPARE(page->psData()->getData(entryKey(1)), value);
        QCOMPARE(page->psData()->getData(entryKey(2)), QStringLiteral("9"));
        // Three entries, entry 0 and the last one again: five messages.
        const QList<EditorTestHost::Message> messages = f.host.messages();
        QCOMPARE(messages.size(), 5);
        QCOMPARE(messages.at(0).block, (QVector<unsigned short>{0}));
        // Entry 0 carries the First value already in the first pass, not just in the repeat at
        // index 3.
        QCOMPARE(messages.at(0).value(), quint32(7));
        QCOMPARE(messages.at(3).block, (QVector<unsigned short>{0}));
        QCOMPARE(messages.at(4).block, (QVector<unsigned short>{2}));
        QCOMPARE(messages.at(4).value(), quint32(9));
        // Node 1 is (6, 100), so its stored x is 6. The First value is also kept under a key of
        // its own, apart from entry 0's value.
        QCOMPARE(page->psData()->getData(QStringLiteral("1|EXTTBL_DATA_VALUE|1")), QStringLiteral("6"));
        QCOMPARE(page->psData()->getData(QStringLiteral("0|EXTTBL_DATA_VALUE|4")), QStringLiteral("7"));
    }

    void firstAndLastPlaceTheEndNodes_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QPoint>("startNode");
        QTest::addColumn<QPoint>("endNode");
        // A value stands on the row the stored curve draws it at: 128 values
        // a row, from the graph's foot.
        QTest::newRow("0 and 65535") << "0" << "65535" << QPoint(0, 512) << QPoint(512, 1);
        // The row is 512 - value / 128 in whole numbers: 256 / 128 = 2 gives 510, 1000 / 128 = 7
        // gives 505, 60000 / 128 = 468 gives 44. 65535 gives 511 and so row 1, not row 0, although
        // a curve point on row 0 becomes 65535.
        QTest::newRow("65535 and 256") << "65535" << "256" << QPoint(0, 1) << QPoint(512, 510);
        // Numbers past the range are held to it before they are placed: 70000 counts as 65535 and
        // -3 as 0.
        QTest::newRow("past the range") << "70000" << "-3" << QPoint(0, 1) << QPoint(512, 512);
        QTest::newRow("127 and 128, a row's ends") << "127" << "128" << QPoint(0, 512) << QPoint(512, 511);
        QTest::newRow("1000 and 60000") << "1000" << "60000" << QPoint(0, 505) << QPoint(512, 44);
    }
    void firstAndLastPlaceTheEndNodes()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QPoint, startNode);
        QFETCH(QPoint, endNode);
        TablePageFixture f;
        auto *page = f.open<ExtTblEditorWidget>(PS::ExtTbl, 0);
        choose(page, "nodePointMaxWidget", QStringLiteral("0")); // the end node is node 1
        // The click at the right edge leaves the graph with two nodes, the ends that the field
        // edits below then move.
        TablePageFixture::click(graphOf(page), QPoint(512, 100));
        QCOMPARE(graphOf(page)->nodes().size(), 2);
        field(page, "firstValueEdit")->clear(); // a text the field does not hold yet
        field(page, "firstValueEdit")->setText(first);
        field(page, "lastValueEdit")->clear(); // a text the field does not hold yet
        field(page, "lastValueEdit")->setText(last);
        QCOMPARE(graphOf(page)->nodes().at(0), startNode);
        QCOMPARE(graphOf(page)->nodes().at(1), endNode);
        QCOMPARE(page->getExtTblFirstValue(), qBound(0, first.toInt(), 65535));
        // The set shown again keeps its nodes there, and draws its first and
        // last entry, the First and Last values, on their rows.
        page->findChild<QPushButton *>(QStringLiteral("executeButton"))->click();
        page->setPsData(page->psData());
        QCOMPARE(graphOf(page)->nodes(), (QList<QPoint>{startNode, endNode}));
        // Entry 0 is drawn at x 2 while the start node stands at x 0, so only the rows are
        // compared.
        QCOMPARE(graphOf(page)->curve().at(0).y(), startNode.y());
        QCOMPARE(graphOf(page)->curve().at(255).y(), endNode.y());
    }

    void showingASetDrawsItsValues()
    {
        TablePageFixture f;
        QMap<QString, QString> values;
        // Three of the 256 entries are given and no node keys, so there are values to draw but no
        // nodes to restore.
        values.insert(entryKey(0), QStringLiteral("65535"));
        values.insert(entryKey(1), QStringLiteral("0"));
        values.insert(entryKey(2), QStringLiteral("200"));
        auto *page = f.open<ExtTblEditorWidget>(PS::ExtTbl, 0, QStringLiteral("Drawn"), values);
        field(page, "firstValueEdit")->setText(QStringLiteral("1000"));
        f.host.clear();
        page->setPsData(page->psData());
        const QList<QPoint> curve = graphOf(page)->curve();
        QCOMPARE(curve.size(), 256);
        // Entry k is drawn at x = 2 * (k + 1), which puts entry 0 at 2 and entry 255 at 512. Value
        // 200 gives 200 / 128 = 1 and lands on row 511.
        QCOMPARE(curve.at(0), QPoint(2, 1));
        QCOMPARE(curve.at(1), QPoint(4, 512));
        QCOMPARE(curve.at(2), QPoint(6, 511));
        QCOMPARE(curve.at(255), QPoint(512, 512)); // absent: the default 0
        QVERIFY(graphOf(page)->nodes().isEmpty());
        QVERIFY(graphOf(page)->getBezierFlag());
        // Without curve keys the fields keep their texts.
        QCOMPARE(field(page, "firstValueEdit")->text(), QStringLiteral("1000"));
        // The host was cleared after the field was set, so a message or write recorded here would
        // come from showing the set.
        QVERIFY(f.host.messages().isEmpty());
        QVERIFY(f.host.writes().isEmpty());
    }

    void aDragAfterShowingSendsTheWholeTable()
    {
        TablePageFixture f;
        auto *first = f.open<ExtTblEditorWidget>(PS::ExtTbl, 0);
        choose(first, "nodePointMaxWidget", QStringLiteral("0"));
        choose(first, "nodePointMaxWidget", QStringLiteral("2"));
        field(first, "firstValueEdit")->setText(QStringLiteral("0"));
        field(first, "lastValueEdit")->setText(QStringLiteral("65535"));
        first->findChild<QPushButton *>(QStringLiteral("straightButton"))->click();
        QCOMPARE(graphOf(first)->nodes().size(), 4);

        QMap<QString, QString> values;
        // The first page's set becomes the map the second page opens with. Each line is a key, a
        // tab and the value; section() without an end takes all after the first tab, so a value
        // with tabs of its own stays whole. Empty parts are skipped, or a closing newline would
        // add an empty key.
        const QString text = QString::fromUtf8(first->psData()->toText());
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            values.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
        auto *page = f.open<ExtTblEditorWidget>(PS::ExtTbl, 0, QStringLiteral("Curve"), values);
        f.host.clear();
        page->setPsData(page->psData());
        QVERIFY(f.host.messages().isEmpty());
        QCOMPARE(graphOf(page)->nodes(), graphOf(first)->nodes());
        // Entry 100 stands at x = 2 * 101 = 202, and on this straight line the height equals x:
        // row 310, which a value of 202 * 128 = 25856 draws.
        QCOMPARE(graphOf(page)->curve().at(100), QPoint(202, 512 - 202));

        const QPoint node = graphOf(page)->nodes().at(1);
        TablePageFixture::press(graphOf(page), node);
        TablePageFixture::move(graphOf(page), node + QPoint(0, -40));
        TablePageFixture::release(graphOf(page), node + QPoint(0, -40));
        // All 256 entries go out, then entry 0 and entry 255 again, the same pattern as five
        // messages for three entries. The count covers press, move and release together, so the
        // whole gesture sends the table once.
        QCOMPARE(f.host.messages().size(), 258);
        QCOMPARE(graphOf(page)->nodes().at(1), node + QPoint(0, -40));
        QCOMPARE(page->psData()->getData(QStringLiteral("1|EXTTBL_DATA_VALUE|2")),
                 QString::number(node.y() - 40));
    }

    void theOutputModelNumberIsSharedByEveryPage()
    {
        TablePageFixture f;
        f.checkOutputModelNumberIsShared<ExtTblEditorWidget>(PS::ExtTbl);
    }
};

// The Q_OBJECT class is declared in a source file, so its moc output has to be included after it,
// as the next line does.
KOV_FAMILY_TEST(TestExtTblPage)
#include "tst_exttblpage.moc"
