// The base of the data lists: which rows a hovering drag marks and when it
// is refused, the hand-off of drops, the rubber band, the visual state kept
// across reloads, sizes as text and the external file filter.

#include "dm/source/data/MimeData.h"
#include "dm/source/gui/BaseTreeView.h"
#include "tests/support/Waits.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

using namespace kov::dman;
using gui::BaseTreeView;

namespace {

// More rows than fit a view 400 pixels high, so the scroll bar has a range;
// visualStateAcrossReload depends on that.
constexpr int kRows = 40;

} // namespace

// A list of numbered rows that takes ".ZTN" files and records its drops.
class ProbeList : public BaseTreeView
{
    Q_OBJECT
public:
    ProbeList()
    {
        setDragDropMode(QAbstractItemView::DragDrop);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        fill();
    }
    // Rebuilds the model from nothing: clear() drops the columns along with the rows, and the
    // first appendRow brings three columns back. The last of them, column 2, is the one over which
    // drags are refused.
    void fill(int rows = kRows)
    {
        itemModel()->clear();
        for (int row = 0; row < rows; ++row)
            itemModel()->appendRow({new QStandardItem(QString::number(row)), new QStandardItem(QStringLiteral("x")),
                                    new QStandardItem(QStringLiteral("1 byte"))});
    }

    void dropEventProc(QModelIndex target, const QMimeData *) override { drops.append(target.row()); }
    QMimeData *createMimeData(QList<QModelIndex>) override { return nullptr; }
    bool acceptDropFromExternal() override { return true; }
    // The comparison is case-sensitive, so the test paths spell the extension in capitals.
    bool isDroppableFileName(QString name) override { return name.endsWith(QLatin1String(".ZTN")); }
    bool isDragIgnoreIndex(QModelIndex index) override { return ignored.contains(index.row()); }
    void sendToTrash() override {}

    // A row selected in several columns counts once, because getRowsFromIndices merges duplicates
    // and sorts.
    QList<int> selectedRows() { return getRowsFromIndices(selectedIndexes()); }

    QList<int> drops;
    QList<int> ignored;
};

// Drives the list through synthetic events sent straight to its viewport. Delivery is synchronous,
// so each case can compare the selection or the recorded drops as soon as the call returns. Every
// case gets a new list from init(), so neither marks nor scroll position carry over.
class tst_BaseTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_list.reset(); }

    void dragMoveMarksRows_data();
    void dragMoveMarksRows();
    void dragFromItselfIsRefused();
    void dropHandOff_data();
    void dropHandOff();
    void rubberBandSelectsRows();
    void visualStateAcrossReload();
    void rowsFromIndices();
    void dataSizeString();
    void externalFilter_data();
    void externalFilter();

private:
    // The point is in viewport coordinates and lies outside the viewport for a row scrolled out of
    // sight, so scroll to such a row first.
    QPoint cellCenter(int row, int column) const
    {
        return m_list->visualRect(m_list->itemModel()->index(row, column)).center();
    }
    // Enters and moves a drag over the point; whether the move was accepted.
    bool hover(QMimeData *data, const QPoint &at);
    void sendMouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons);

    std::unique_ptr<ProbeList> m_list;
};

void tst_BaseTreeView::init()
{
    m_list = std::make_unique<ProbeList>();
    m_list->resize(300, 400);
    m_list->show();
    // Positions taken from visualRect are used right away, so the window has to be up before a
    // case starts.
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get(), kov::test::kEventWaitMs));
}

bool tst_BaseTreeView::hover(QMimeData *data, const QPoint &at)
{
    // The entry has to come first: the application passes moves and drops on to the widget that
    // accepted it. Only the verdict on the move is returned.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &move);
    return move.isAccepted();
}

// The button is the one that changed and buttons are those still held afterwards: a move passes
// NoButton with LeftButton held, a release passes LeftButton with none held.
void tst_BaseTreeView::sendMouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                                 Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), m_list->viewport()->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &event);
}

void tst_BaseTreeView::dragMoveMarksRows_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("ignored");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("marked");

    const QStringList three{"/a/1.ZTN", "/a/2.ZTN", "/a/3.ZTN"};
    // Each file the list takes marks one row, counted down from the hovered one: three files on
    // row 5 give 5, 6 and 7.
    QTest::newRow("three files on row 5") << three << 5 << 0 << QList<int>{} << true << QList<int>{5, 6, 7};
    QTest::newRow("a fourth file of another kind takes no row")
        << (three + QStringList{"/a/notes.txt"}) << 5 << 1 << QList<int>{} << true << QList<int>{5, 6, 7};
    // One ignored row in the range refuses the whole move, yet the range stays marked.
    QTest::newRow("an ignored row among them") << three << 5 << 0 << QList<int>{6} << false << QList<int>{5, 6, 7};
    QTest::newRow("no file it takes") << QStringList{"/a/notes.txt"} << 5 << 0 << QList<int>{} << false
                                      << QList<int>{};
    QTest::newRow("over the last column") << three << 5 << 2 << QList<int>{} << false << QList<int>{};
    // From row 38 of 40 only rows 38 and 39 are left for three files. The marks stop at the end
    // and the move is still accepted.
    QTest::newRow("past the last row") << three << kRows - 2 << 0 << QList<int>{} << true
                                       << QList<int>{kRows - 2, kRows - 1};
}

void tst_BaseTreeView::dragMoveMarksRows()
{
    QFETCH(QStringList, files);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QList<int>, ignored);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, marked);

    m_list->ignored = ignored;
    // Row 38 starts out below the visible part, where no drag event could hit it.
    m_list->scrollTo(m_list->itemModel()->index(row, column));
    // Any widget other than the list will do as the source; a payload from the list itself is
    // refused.
    QWidget computerList;
    data::MimeData payload(&computerList);
    payload.filePathList = files;
    payload.setUrls(BaseTreeView::makeUrlList(files));
    QCOMPARE(hover(&payload, cellCenter(row, column)), accepted);
    QCOMPARE(m_list->selectedRows(), marked);
}

void tst_BaseTreeView::dragFromItselfIsRefused()
{
    data::MimeData payload(m_list.get());
    payload.setUrls(BaseTreeView::makeUrlList({"/a/1.ZTN"}));
    // The selection is also what marks a hovered row, so row 3 is selected beforehand to show that
    // the refusal does not clear it.
    m_list->selectionModel()->select(m_list->itemModel()->index(3, 0), QItemSelectionModel::Select);
    QVERIFY(!hover(&payload, cellCenter(3, 0)));
    // The source keeps its selection.
    QCOMPARE(m_list->selectedRows(), QList<int>{3});
}

// The expected drops are target rows. The drop is aimed at row 2, so a drop that is handed on
// records 2 and a refused one leaves the list empty.
void tst_BaseTreeView::dropHandOff_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("fromItself");
    QTest::addColumn<QList<int>>("drops");
    QTest::newRow("on a row") << 1 << false << QList<int>{2};
    QTest::newRow("on the last column") << 2 << false << QList<int>{};
    QTest::newRow("from the list itself") << 0 << true << QList<int>{};
}

void tst_BaseTreeView::dropHandOff()
{
    QFETCH(int, column);
    QFETCH(bool, fromItself);
    QFETCH(QList<int>, drops);
    QWidget other;
    data::MimeData payload(fromItself ? static_cast<QObject *>(m_list.get()) : &other);
    payload.setUrls(BaseTreeView::makeUrlList({"/a/1.ZTN"}));
    const QPoint at = cellCenter(2, column);
    // The result is left unchecked because the drop is sent in the refused cases too, and must
    // record nothing there.
    hover(&payload, at);
    QDropEvent drop(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &drop);
    QCOMPARE(m_list->drops, drops);
}

void tst_BaseTreeView::rubberBandSelectsRows()
{
    // Few rows: the press below them is on no item, so no drag starts.
    m_list->fill(6);
    const int last = 5;
    // Five pixels under the last row and inside the first column, which is empty viewport as long
    // as the six rows do not fill it; the next line checks that.
    const QPoint below(20, m_list->visualRect(m_list->itemModel()->index(last, 0)).bottom() + 5);
    QVERIFY(below.y() < m_list->viewport()->height());
    sendMouse(QEvent::MouseButtonPress, below, Qt::LeftButton, Qt::LeftButton);
    // The band runs from below row 5 up to the middle of row 2, so it touches rows 2 to 5.
    const QPoint over = cellCenter(last - 3, 0);
    sendMouse(QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(m_list->selectedRows(), (QList<int>{last - 3, last - 2, last - 1, last}));

    // The wheel does nothing while the band is drawn.
    const int scrolled = m_list->verticalScrollBar()->value();
    QWheelEvent wheel(QPointF(over), m_list->viewport()->mapToGlobal(QPointF(over)), QPoint(), QPoint(0, 120),
                      Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_list->viewport(), &wheel);
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(m_list->verticalScrollBar()->value(), scrolled);

    // Letting go ends the band but must leave its selection in place.
    sendMouse(QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(m_list->selectedRows(), (QList<int>{last - 3, last - 2, last - 1, last}));
}

void tst_BaseTreeView::visualStateAcrossReload()
{
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(0, 77);
    m_list->setColumnWidth(1, 55);
    // Halfway down is neither the top, where a refilled list could start, nor the end, so a match
    // later shows a real restore.
    m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->maximum() / 2);
    const int vertical = m_list->verticalScrollBar()->value();
    QVERIFY(vertical > 0);
    // The state has to be stored before fill(), which empties the model and with it the scroll
    // range.
    m_list->storeCurrentVisualStatus();
    m_list->fill();
    // Widths unlike the stored ones, so that 77 and 55 can only come from the recall.
    m_list->setColumnWidth(0, 10);
    m_list->setColumnWidth(1, 10);
    m_list->recallPreviousVisualStatus();
    QCOMPARE(m_list->columnWidth(0), 77);
    QCOMPARE(m_list->columnWidth(1), 55);
    QCOMPARE(m_list->verticalScrollBar()->value(), vertical);
}

void tst_BaseTreeView::rowsFromIndices()
{
    QStandardItemModel *model = m_list->itemModel();
    // Row 7 is given twice and ahead of row 2, with an invalid index at the end: the result is
    // sorted, free of duplicates and without the invalid one.
    QCOMPARE(m_list->getRowsFromIndices({model->index(7, 1), model->index(2, 0), model->index(7, 0), QModelIndex()}),
             (QList<int>{2, 7}));
}

void tst_BaseTreeView::dataSizeString()
{
    const QLocale before;
    // The commas come from the default locale, so it is pinned to US English here and put back at
    // the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(m_list->dataSizeString(1234567), QStringLiteral("1,234,567 byte"));
    QCOMPARE(m_list->dataSizeString(0), QStringLiteral("0 byte"));
    QLocale::setDefault(before);
}

void tst_BaseTreeView::externalFilter_data()
{
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QStringList>("kept");
    // Extensions match regardless of case, so ".ZPK" keeps "a.zpk" as well, and the order of the
    // paths is preserved.
    QTest::newRow("packages") << QStringList{".ZPK"} << QStringList{"/d/a.zpk", "/d/B.ZPK"};
    // An empty extension list means no filtering, not that nothing matches.
    QTest::newRow("everything") << QStringList() << QStringList{"/d/a.zpk", "/d/B.ZPK", "/d/c.zip"};
}

void tst_BaseTreeView::externalFilter()
{
    QFETCH(QStringList, extensions);
    QFETCH(QStringList, kept);
    // A plain QMimeData carrying only URLs, as a drag from another program would; the filter has
    // to turn them back into local paths.
    QMimeData data;
    data.setUrls(BaseTreeView::makeUrlList({"/d/a.zpk", "/d/B.ZPK", "/d/c.zip"}));
    QCOMPARE(BaseTreeView::getFilePathListFromExternalMimeData(&data, extensions), kept);
}

QTEST_MAIN(tst_BaseTreeView)
#include "tst_basetreeview.moc"
