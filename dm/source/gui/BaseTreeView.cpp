/*
 * Turns mouse and drag events on a list into drags, rubber-band selections and drops. A left press
 * records where it began; moving far enough from there starts a drag if the press was on a
 * draggable cell, otherwise it draws a band that selects whole rows. A running drag blocks in
 * startDrag() with the source list noted in a static pointer, while the list under the mouse
 * decides in dragMoveEvent() what it would take and passes the drop to the subclass through
 * dropEventProc(). Around a model rebuild, storeCurrentVisualStatus() has to run before the model
 * is cleared and recallPreviousVisualStatus() after it is filled.
 */
#include "dm/source/gui/BaseTreeView.h"

#include "dm/source/data/MimeData.h"
#include "dm/source/gui/TypeWriterFontAssigner.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelection>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

namespace kov {
namespace dman {
namespace gui {

BaseTreeView *BaseTreeView::s_lastDragSourceWidget = nullptr;

namespace {

// Pixels; the icon size also sets the least row height of lists that use iconSize() as a size
// hint.
constexpr int kIconSide = 26;

// The fifth dense dot pattern: the band shows the rows through it.
constexpr Qt::BrushStyle kRubberBandBrush = Qt::Dense5Pattern;

} // namespace

BaseTreeView::BaseTreeView(QWidget *parent)
    : QTreeView(parent)
    , GrabbableScrollAreaMixin(this)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // QTreeView then measures the first row and uses that height for the others, so rows of
    // differing height would be drawn wrongly.
    setUniformRowHeights(true);
    setIconSize(QSize(kIconSide, kIconSide));
    // isDragDropInterfaceColumn() excludes the last column by its index; with movable sections
    // that column could end up anywhere on screen.
    header()->setSectionsMovable(false);
    TypeWriterFontAssigner::set(this);
}

BaseTreeView::~BaseTreeView()
{
    // A list destroyed while its own drag runs must not stay behind as a dangling
    // lastDragSourceWidget().
    if (s_lastDragSourceWidget == this)
        s_lastDragSourceWidget = nullptr;
}

void BaseTreeView::setCanceler(QObject *sender, const char *signal)
{
    m_canceler = {sender, QByteArray(signal)};
}

void BaseTreeView::setSuspender(QObject *sender, const char *signal)
{
    m_suspender = {sender, QByteArray(signal)};
}

comm::KeyboardCommunicator::ConnectInfo BaseTreeView::connectInfo(const QObject *receiver, const char *startedSlot,
                                                                  const char *finishedSlot,
                                                                  const char *progressSlot) const
{
    comm::KeyboardCommunicator::ConnectInfo info;
    info.receiver = receiver;
    info.startedSlot = startedSlot;
    info.finishedSlot = finishedSlot;
    info.progressSlot = progressSlot;
    // Without both an object and a signal name the fields keep their defaults. The pointer from
    // constData() is valid only while this list lives and setCanceler() is not called again; the
    // suspender below follows the same rule.
    if (m_canceler.first && !m_canceler.second.isEmpty()) {
        info.cancelSender = m_canceler.first;
        info.cancelSignal = m_canceler.second.constData();
    }
    if (m_suspender.first && !m_suspender.second.isEmpty()) {
        info.suspendSender = m_suspender.first;
        info.suspendSignal = m_suspender.second.constData();
    }
    return info;
}

// ---- overridable operations -------------------------------------------------

QList<int> BaseTreeView::getRowsFromIndices(QList<QModelIndex> indexes)
{
    // A selection holds one index per cell, so rows repeat and come in any order: cells (4,0),
    // (4,1) and (2,0) give the rows 2, 4.
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        if (index.isValid() && !rows.contains(index.row()))
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

QPixmap BaseTreeView::getDragPixmap(QList<QModelIndex>)
{
    return QPixmap();
}

bool BaseTreeView::isDragIgnoreIndex(QModelIndex)
{
    return false;
}

QString BaseTreeView::dataSizeString(unsigned long long size) const
{
    return QLocale().toString(qulonglong(size)) + QStringLiteral(" byte");
}

bool BaseTreeView::isDroppableFileName(QString)
{
    return true;
}

bool BaseTreeView::isDragDropInterfaceColumn(int column)
{
    // With three columns, 0 and 1 take part and 2 does not. An index over empty space has column
    // -1, which also passes as long as the model has columns, so callers that need a real row must
    // check validity themselves.
    return column != model()->columnCount() - 1;
}

bool BaseTreeView::beginEditSelectedItem()
{
    // The result says that something was selected, not that an editor opened: a read-only item
    // still gives true.
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty())
        return false;
    edit(selected.first());
    return true;
}

void BaseTreeView::clearView()
{
    // This drops the columns and header titles along with the rows, so a refill has to set the
    // titles again.
    m_model->clear();
}

// ---- visual state and helpers -------------------------------------------------

void BaseTreeView::storeCurrentVisualStatus()
{
    // Read while the old rows are still there; an emptied model has no columns or scroll range
    // left to record.
    m_storedHorizontalValue = horizontalScrollBar()->value();
    m_storedVerticalValue = verticalScrollBar()->value();
    m_storedColumnWidths.clear();
    for (int column = 0; column < model()->columnCount(); ++column)
        m_storedColumnWidths.append(columnWidth(column));
}

void BaseTreeView::recallPreviousVisualStatus()
{
    // The last column takes what is left; only the others keep their width.
    for (int column = 0; column + 1 < m_storedColumnWidths.size(); ++column)
        setColumnWidth(column, m_storedColumnWidths.at(column));
    // A rebuilt model is laid out lazily; without the layout the scroll bars
    // still have the empty model's range and would clamp the values to 0.
    executeDelayedItemsLayout();
    // Sets the scroll bar ranges from the finished layout, which the two setValue() calls depend
    // on.
    updateGeometries();
    // Values are clamped to the new range, so a list that became shorter ends up at its last rows.
    horizontalScrollBar()->setValue(m_storedHorizontalValue);
    verticalScrollBar()->setValue(m_storedVerticalValue);
}

void BaseTreeView::setHeaderTitles(const QStringList &titles)
{
    // QStandardItemModel refuses a title for a column it does not have, and the width is measured
    // from the present contents; rows therefore have to be appended before this is called.
    for (int i = 0; i < titles.size(); ++i) {
        m_model->setHeaderData(i, Qt::Horizontal, titles.at(i), Qt::EditRole);
        resizeColumnToContents(i);
    }
}

void BaseTreeView::setUnselectableToNotDragDropInterfaceColumn(QStandardItemModel *target)
{
    if (!target)
        return;
    // The counts come from the view's model and the items from target, so both should be the same
    // model. Cells without an item are passed over.
    for (int row = 0; row < model()->rowCount(); ++row) {
        for (int column = 0; column < model()->columnCount(); ++column) {
            if (isDragDropInterfaceColumn(column))
                continue;
            if (QStandardItem *item = target->item(row, column))
                item->setSelectable(false);
        }
    }
}

QStringList BaseTreeView::getFilePathListFromExternalMimeData(const QMimeData *data, const QStringList &extensions)
{
    QStringList paths;
    if (!data)
        return paths;
    for (const QUrl &url : data->urls()) {
        const QFileInfo info(url.toLocalFile());
        // A URL that is not a local file, such as a web address, gives an empty path and is left
        // out.
        if (url.toLocalFile().isEmpty())
            continue;
        // Only the last suffix counts: "a.b.wav" is looked up as ".WAV", so the entries of
        // extensions must be upper case with the dot.
        if (extensions.isEmpty() || extensions.contains(QLatin1Char('.') + info.suffix().toUpper()))
            paths.append(info.absoluteFilePath());
    }
    return paths;
}

QList<QUrl> BaseTreeView::makeUrlList(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

QStandardItem *BaseTreeView::readOnlyItem(const QString &text, bool alignRight)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    if (alignRight)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QIcon BaseTreeView::dummyCategoryIcon()
{
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    // Loaded on the first call and shared by later ones; copying a QIcon is cheap.
    static const QIcon icon(QStringLiteral(":/images/space24.png"));
    return icon;
}

void BaseTreeView::assignAlternatingRowColors()
{
    // The stripes show only while the list is enabled; changeEvent() calls this again when that
    // state changes.
    setAlternatingRowColors(isEnabled());
}

QPoint BaseTreeView::getPointOfView(const QPoint &p) const
{
    return p - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint BaseTreeView::getPointOfContents(const QPoint &p) const
{
    // With the scroll bars at 0 and 30, viewport point (5, 10) becomes (5, 40); getPointOfView()
    // takes it back. Points kept this way still mean the same place after the list has scrolled.
    return p + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint BaseTreeView::toContents(const QPoint &viewportPoint) const
{
    return getPointOfContents(viewportPoint);
}

QObject *BaseTreeView::dragSource(const QDropEvent *event)
{
    if (const auto *payload = qobject_cast<const data::MimeData *>(event->mimeData()))
        return payload->sourceWidget;
    return event->source();
}

// ---- drag start -------------------------------------------------------------

void BaseTreeView::startDrag(Qt::DropActions)
{
    startDrag();
}

void BaseTreeView::startDrag()
{
    const QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty())
        return;
    QMimeData *payload = createMimeData(indexes);
    // A null payload means that nothing selected can be dragged, and no signal is emitted.
    if (!payload)
        return;
    auto *drag = new QDrag(this);
    // The drag object takes ownership of the payload, which is freed with it at the end.
    drag->setMimeData(payload);
    drag->setPixmap(getDragPixmap(indexes));

    Q_EMIT dragStarted();
    s_lastDragSourceWidget = this;
    // Blocks until the drop or its cancellation, while events of this and other lists keep
    // arriving; they can read the source pointer only during this call.
    drag->exec(Qt::CopyAction);
    s_lastDragSourceWidget = nullptr;
    clearSelection();
    Q_EMIT dragEnded();
    delete drag;
}

// ---- mouse ------------------------------------------------------------------

void BaseTreeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QTreeView::mousePressEvent(event);
        const QPoint position = event->position().toPoint();
        // Kept in contents coordinates, so that the start of the band stays on its row when the
        // list scrolls during the move.
        m_pressPoint = toContents(position);
        m_currentPoint = m_pressPoint;
        if (!isDragDropInterfaceColumn(indexAt(position).column())) {
            clearSelection();
            clearFocus();
        }
    } else if (event->button() == Qt::RightButton) {
        startGrab();
    }
}

void BaseTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QTreeView::mouseReleaseEvent(event);
        if (m_rubberBanding) {
            m_rubberBanding = false;
            // Copied first because reset() clears the selection, which is then put back.
            const QItemSelection selection = selectionModel()->selection();
            // reset() also forgets the drawn band.
            reset();
            selectionModel()->select(selection, QItemSelectionModel::Select);
        }
    } else if (event->button() == Qt::RightButton) {
        endGrab();
    }
}

void BaseTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        QTreeView::mouseDoubleClickEvent(event);
}

void BaseTreeView::mouseMoveEvent(QMouseEvent *event)
{
    // Compared for equality, so holding a second button neither scrolls nor selects.
    if (event->buttons() == Qt::RightButton) {
        grabbing();
        return;
    }
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    const QPoint contents = toContents(position);
    // Small movements of the hand during a click must not start a drag or a band.
    if ((m_pressPoint - contents).manhattanLength() <= QApplication::startDragDistance())
        return;

    // What matters is the cell under the original press, not the one under the mouse now. A press
    // on empty space or in the last column leads to the band.
    const QModelIndex pressed = indexAt(getPointOfView(m_pressPoint));
    if (pressed.isValid() && isDragDropInterfaceColumn(pressed.column())) {
        startDrag();
        return;
    }

    m_currentPoint = contents;
    const QModelIndex current = indexAt(position);
    if (position.y() < 0) {
        if (current.isValid())
            scrollTo(current);
        else
            scrollToTop();
    } else if (position.y() > viewport()->height()) {
        if (current.isValid())
            scrollTo(current);
        else
            scrollToBottom();
    }
    // Over empty space the band and its selection stay as the last move left them.
    if (!current.isValid())
        return;

    // The selection is rebuilt on each move, so rows the band has left are deselected again.
    clearSelection();
    m_rubberBandRect = QRect(getPointOfView(m_pressPoint), position).normalized();
    m_rubberBanding = true;
    setSelection(m_rubberBandRect, QItemSelectionModel::Select);
    // The rectangle may touch only some cells; this widens the selection to whole rows.
    for (const QModelIndex &index : selectedIndexes())
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    viewport()->update();
}

void BaseTreeView::wheelEvent(QWheelEvent *event)
{
    // The band is stored in viewport coordinates and recomputed only on mouse moves, so scrolling
    // beneath it would separate it from its rows.
    if (m_rubberBanding) {
        event->ignore();
        return;
    }
    QTreeView::wheelEvent(event);
}

void BaseTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    if (!m_rubberBanding)
        return;
    // The band goes on top of the finished rows, so the base class has to paint first.
    QPainter painter(viewport());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(palette().color(QPalette::Active, QPalette::Highlight), kRubberBandBrush));
    painter.drawRect(m_rubberBandRect);
}

void BaseTreeView::changeEvent(QEvent *event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        assignAlternatingRowColors();
}

void BaseTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    QTreeView::drawRow(painter, copy, index);
}

// ---- drag and drop -------------------------------------------------------------

void BaseTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    QTreeView::dragEnterEvent(event);
    // Qt sends no move events to a widget that refused the enter event; the real decision is made
    // in dragMoveEvent().
    event->accept();
    if (dragSource(event) != this)
        clearSelection();
}

void BaseTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeView::dragMoveEvent(event);
    // Refused unless a later branch accepts, so each early return below is a refusal, including a
    // drag over the list it came from.
    event->ignore();

    const QMimeData *payload = event->mimeData();
    if (!qobject_cast<const data::MimeData *>(payload)) {
        if (!acceptDropFromExternal() || !payload || !payload->hasUrls())
            return;
    }
    if (dragSource(event) == this)
        return;

    const QPoint position = event->position().toPoint();
    const QModelIndex target = indexAt(position);
    // A list that takes drops on its whole area needs no target row and marks none.
    if (!m_rowTargetedDrop) {
        event->accept();
        return;
    }
    if (!isDragDropInterfaceColumn(target.column())) {
        clearSelection();
        return;
    }
    m_dragHoverRow = target.row();
    if (m_dragHoverRow == -1)
        return;

    bool refused = false;
    QRect marked;
    QModelIndex row = target;
    const QList<QUrl> urls = payload ? payload->urls() : QList<QUrl>();
    // Marks one row for each file with a droppable name, downward from the mouse: three such files
    // over row 4 mark rows 4, 5 and 6. Below the last row indexBelow() gives an invalid index,
    // which adds nothing to the mark but is still passed to isDragIgnoreIndex(). One ignored row
    // refuses the whole drop.
    for (const QUrl &url : urls) {
        if (!isDroppableFileName(QFileInfo(url.toLocalFile()).fileName()))
            continue;
        if (isDragIgnoreIndex(row))
            refused = true;
        marked = marked.united(visualRect(row));
        row = indexBelow(row);
    }
    // No file name was droppable, so there is nothing to fill.
    if (marked.height() <= 0)
        refused = true;

    clearSelection();
    if (!marked.isEmpty())
        setSelection(marked, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (refused)
        event->ignore();
    else
        event->accept();
}

void BaseTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
    // In the source list the selection shows what is being dragged and has to outlast the mouse
    // leaving it.
    if (s_lastDragSourceWidget != this)
        clearSelection();
}

void BaseTreeView::dropEvent(QDropEvent *event)
{
    QTreeView::dropEvent(event);
    if (dragSource(event) == this)
        return;
    const QModelIndex target = indexAt(event->position().toPoint());
    if (m_rowTargetedDrop && !isDragDropInterfaceColumn(target.column())) {
        event->ignore();
        return;
    }
    // An invalid target can arrive here, from a drop on empty space or in a list without row
    // targets, so implementations must cope with it.
    dropEventProc(target, event->mimeData());
    clearSelection();
    event->accept();
}

} // namespace gui
} // namespace dman
} // namespace kov
