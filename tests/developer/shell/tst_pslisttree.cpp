// The file list of the developer windows: numbering and its column width,
// state colours, the name filter, and that the mouse cannot drag a
// selection.
#include "tests/support/FamilyTest.h"
#include "tests/support/Waits.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"

#include <QHeaderView>
#include <QtTest>

using kov::ted::gui::PsFileState;
using kov::ted::gui::PsListTreeWidget;

namespace {

// Reads column 1 of the top-level rows in list order and skips hidden ones, so a filter is judged
// by which rows it leaves showing, while the items themselves stay in the tree.
QStringList visibleNames(const PsListTreeWidget &list)
{
    QStringList names;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (!list.topLevelItem(i)->isHidden())
            names.append(list.topLevelItem(i)->text(1));
    }
    return names;
}

// Both halves matter: a row whose background was never set returns a default brush with no
// pattern, and a yellow brush without the solid pattern would not fill the cell.
bool isYellow(const QTreeWidgetItem *row, int column)
{
    return row->background(column).color() == QColor(Qt::yellow)
        && row->background(column).style() == Qt::SolidPattern;
}

} // namespace

// Each test builds its own list, fills it with reload and reads the items back, column 0 being the
// number and column 1 the name. Qt Test runs a slot once for each row that its _data partner adds.
class TestPsListTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbering_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("eights");
        // The expected width is the digits of the count plus one, in widths of "8": 9 names give
        // 2, 100 give 4. Ten names already need 3 although their last number is 9, so the count
        // decides, not the highest number shown.
        QTest::newRow("no names") << 0 << 2;
        QTest::newRow("9 names") << 9 << 2;
        QTest::newRow("10 names") << 10 << 3;
        QTest::newRow("100 names") << 100 << 4;
    }
    void numbering()
    {
        QFETCH(int, count);
        QFETCH(int, eights);
        PsListTreeWidget list;
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(QStringLiteral("Set%1").arg(i));
        list.reload(names, {});
        QCOMPARE(list.topLevelItemCount(), count);
        // Measured with the list's own font, so the expectation holds whatever font the platform
        // picks.
        QCOMPARE(list.columnWidth(0), eights * list.fontMetrics().horizontalAdvance(QLatin1Char('8')));
        for (int i = 0; i < count; ++i) {
            const QTreeWidgetItem *row = list.topLevelItem(i);
            QCOMPARE(row->text(0), QString::number(i));
            QVERIFY(row->textAlignment(0) & Qt::AlignRight);
            QCOMPARE(row->text(1), names.at(i));
        }
        QVERIFY(!list.header()->sectionsMovable());
    }

    // A reload refills: earlier rows and states do not survive it.
    void reloadReplacesRows()
    {
        PsListTreeWidget list;
        list.reload({"A", "B", "C"}, {{"B", PsFileState::Unsaved}});
        // B was unsaved in the first fill and is listed again with no state, so a state remembered
        // by name would show here as yellow.
        list.reload({"B"}, {});
        QCOMPARE(list.topLevelItemCount(), 1);
        QVERIFY(!isYellow(list.topLevelItem(0), 1));
    }

    void states_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QList<int>>("yellowRows");
        // States are set by name, not by row: "Grand" stands at 0 and 2, and one change must
        // colour both.
        QTest::newRow("a duplicate name on both rows") << QStringList{"Grand", "Bass", "Grand"} << "Grand"
                                                       << QList<int>{0, 2};
        QTest::newRow("case counts") << QStringList{"Grand", "grand"} << "grand" << QList<int>{1};
        QTest::newRow("a name not listed changes nothing") << QStringList{"Grand", "Bass"} << "Organ" << QList<int>{};
    }
    void states()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, changed);
        QFETCH(QList<int>, yellowRows);
        PsListTreeWidget list;
        list.reload(names, {});
        list.changeState(changed, PsFileState::Unsaved);
        for (int i = 0; i < names.size(); ++i) {
            // Rows outside yellowRows must be plain in both columns, so a change that colours too
            // much fails as well.
            for (int column = 0; column < 2; ++column)
                QCOMPARE(isYellow(list.topLevelItem(i), column), yellowRows.contains(i));
        }
        // Saved again: the colours a new row has.
        list.changeState(changed, PsFileState::Saved);
        // An item in no tree carries the default brushes. Comparing with it demands that Saved
        // clears the colours; painting the row white would fail.
        const QTreeWidgetItem fresh;
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(list.topLevelItem(i)->background(1), fresh.background(1));
            QCOMPARE(list.topLevelItem(i)->foreground(1), fresh.foreground(1));
        }
    }

    void reloadAppliesStates()
    {
        PsListTreeWidget list;
        // "Organ" has a state but no row, and must not disturb the rows that are listed.
        list.reload({"Grand", "Bass"}, {{"Bass", PsFileState::Unsaved}, {"Organ", PsFileState::Unsaved}});
        QVERIFY(!isYellow(list.topLevelItem(0), 0));
        QVERIFY(isYellow(list.topLevelItem(1), 0));
        // Any value but 0 is unsaved.
        QVERIFY(PsFileState(quint8(7)).isUnsaved());
        QVERIFY(!PsFileState().isUnsaved());
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"GrandPiano01", "EPiano", "Strings"};
        // The text may stand anywhere in the name: inside "GrandPiano01", at the end of "EPiano".
        QTest::newRow("case ignored") << "PIANO" << QStringList{"GrandPiano01", "EPiano"};
        QTest::newRow("empty shows all") << "" << all;
        QTest::newRow("nothing matches") << "organ" << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        PsListTreeWidget list;
        list.reload({"GrandPiano01", "EPiano", "Strings"}, {});
        // Hides every row first, so that each case must bring its matches back. Without it, "empty
        // shows all" would pass even if the filter did nothing.
        list.changeItemVisibleByName(QStringLiteral("zzz"));
        list.changeItemVisibleByName(text);
        QCOMPARE(visibleNames(list), shown);
    }

    void mouseMoveDoesNotSelect()
    {
        PsListTreeWidget list;
        // In this mode a drag normally extends the selection, so the final count can tell whether
        // the move was ignored.
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.reload({"A", "B", "C"}, {});
        list.resize(200, 200);
        list.show();
        // The row rectangles used below need a list that has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&list, kov::test::kEventWaitMs));
        const QPoint first = list.visualItemRect(list.topLevelItem(0)).center();
        const QPoint last = list.visualItemRect(list.topLevelItem(2)).center();
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, first);
        // A move reports no button of its own but the left one as held, which is what makes it a
        // drag from the first row to the last.
        QMouseEvent move(QEvent::MouseMove, last, list.viewport()->mapToGlobal(last), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        // Released over the first row again, so only the move could have added rows: 1 selected is
        // the press alone, 3 would be A to C.
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(list.selectedItems().size(), 1);
    }
};

KOV_FAMILY_TEST(TestPsListTree)
#include "tst_pslisttree.moc"
