#pragma once

#include "dm/source/comm/KeyboardCommunicator.h"
#include "toneeditor/gui/framework/GrabbableScrollArea.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTreeView>
#include <QUrl>

class QMimeData;
class QStandardItemModel;

class QStandardItem;

namespace kov {
namespace dman {
namespace data {
class DataCategory;
}
namespace gui {

// The base of every list between which the user drags user data: computer
// files, keyboard areas, package areas. It owns the mouse and drag-and-drop
// protocol (when a press becomes a drag or a rubber-band selection, which
// rows a hovering drag would fill, when a drop reaches the subclass), keeps
// the list's scroll positions and column widths across reloads, and holds
// the two signal sources through which the progress indicator cancels and
// suspends the commands a list starts. A drag with the right button scrolls
// the list.
class BaseTreeView : public QTreeView, public ted::gui::GrabbableScrollAreaMixin
{
    Q_OBJECT

public:
    // An object and a signal in SIGNAL() text form.
    using SignalSource = QPair<QObject *, QByteArray>;

    explicit BaseTreeView(QWidget *parent = nullptr);
    ~BaseTreeView() override;

    // Set by the main window to the progress indicator's cancelRequested()
    // and suspendChangeRequested(bool).
    void setCanceler(QObject *sender, const char *signal);
    void setSuspender(QObject *sender, const char *signal);
    SignalSource canceler() const { return m_canceler; }
    SignalSource suspender() const { return m_suspender; }
    // What a heavy command started by this list is wired with: the receiver's
    // slots and this list's canceler and suspender.
    comm::KeyboardCommunicator::ConnectInfo connectInfo(const QObject *receiver, const char *startedSlot,
                                                        const char *finishedSlot,
                                                        const char *progressSlot) const;

    QStandardItemModel *itemModel() const { return m_model; }
    const data::DataCategory *currentCategory() const { return m_currentCategory; }

    // Starts a drag of the selection with the payload createMimeData makes.
    void startDrag();

    void storeCurrentVisualStatus();
    void recallPreviousVisualStatus();
    void setHeaderTitles(const QStringList &titles);
    void setUnselectableToNotDragDropInterfaceColumn(QStandardItemModel *model);

    // Local files of the payload's URLs, in order; with a non-empty list only
    // those whose "." + upper-case suffix is in it.
    static QStringList getFilePathListFromExternalMimeData(const QMimeData *data, const QStringList &extensions);
    static QList<QUrl> makeUrlList(const QStringList &paths);
    // The placeholder of rows without a category icon.
    static QIcon dummyCategoryIcon();
    // A row cell the user cannot edit; sizes and counts read right-aligned.
    static QStandardItem *readOnlyItem(const QString &text, bool alignRight = false);
    // The list whose drag is running, or null.
    static BaseTreeView *lastDragSourceWidget() { return s_lastDragSourceWidget; }

    void assignAlternatingRowColors();
    void assignSelectedRowColor() {}
    QPoint getPointOfView(const QPoint &p) const;
    QPoint getPointOfContents(const QPoint &p) const;

    // Overridable operations of the lists.
    virtual void dropEventProc(QModelIndex target, const QMimeData *data) = 0;
    virtual QMimeData *createMimeData(QList<QModelIndex> indexes) = 0;
    virtual QList<int> getRowsFromIndices(QList<QModelIndex> indexes);
    virtual QPixmap getDragPixmap(QList<QModelIndex> indexes);
    virtual bool isDragIgnoreIndex(QModelIndex index);
    virtual QString dataSizeString(unsigned long long size) const;
    virtual bool acceptDropFromExternal() = 0;
    virtual bool isDroppableFileName(QString fileName);
    virtual bool isDragDropInterfaceColumn(int column);

public Q_SLOTS:
    void disable() { setDisabled(true); }
    void enable() { setEnabled(true); }
    virtual bool beginEditSelectedItem();
    virtual void sendToTrash() = 0;
    void clearView();

Q_SIGNALS:
    void dragEnded();
    void dragStarted();
    void allReloadRequired();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Qt's own drag start runs ours, so that every drag carries our payload.
    void startDrag(Qt::DropActions supportedActions) override;

    // Where a drag came from: the list named in our own payload, else what
    // the toolkit knows (null for drags from other applications).
    static QObject *dragSource(const QDropEvent *event);
    QPoint toContents(const QPoint &viewportPoint) const;

    // Drops of a list onto its whole area rather than onto rows (computer
    // lists turn it off).
    bool m_rowTargetedDrop = true;
    const data::DataCategory *m_currentCategory = nullptr;

private:
    SignalSource m_canceler{nullptr, QByteArray()};
    SignalSource m_suspender{nullptr, QByteArray()};
    int m_storedHorizontalValue = 0;
    int m_storedVerticalValue = 0;
    QList<int> m_storedColumnWidths;
    QRect m_rubberBandRect;
    bool m_rubberBanding = false;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
    int m_dragHoverRow = -1;
    QStandardItemModel *m_model = nullptr;

    static BaseTreeView *s_lastDragSourceWidget;
};

} // namespace gui
} // namespace dman
} // namespace kov
