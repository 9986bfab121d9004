#pragma once

#include "dm/source/gui/BaseTreeView.h"
#include "dm/source/records/UserDataCompareInfo.h"

#include <QDir>
#include <QFileInfoList>
#include <QHash>
#include <QItemSelection>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

namespace kov {
namespace dman {
namespace data {
class MimeData;
}
namespace gui {

class LocalTreeView;

// Orders the computer list: names with leading digits by their number, then
// by the locale; sizes by bytes.
class LocalTreeViewSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Negative, 0 or positive as left sorts before, with or after right.
    static int fileNameCompare(const QString &left, const QString &right);
    static int fileSizeCompare(qint64 left, qint64 right);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

// Renames a file when the user finishes editing its name; the file keeps
// its type whatever the user typed.
class LocalTreeViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LocalTreeViewDelegate(LocalTreeView *view);

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The name the file gets: the typed name, with the old suffix appended
    // when the typed one is another.
    static QString keepSuffix(const QString &oldName, const QString &typedName);

Q_SIGNALS:
    void modelDataChanged() const;

private:
    LocalTreeView *m_view;
};

// The user-data files of one folder of the computer. Files dragged out go
// to the keyboard list or the trash; files dropped from other programs are
// copied in, package areas are written out, keyboard areas are received.
class LocalTreeView : public BaseTreeView
{
    Q_OBJECT

public:
    static constexpr int SIZE_ROLE = Qt::UserRole + 100;

    explicit LocalTreeView(QWidget *parent = nullptr);

    void setCommunicator(comm::KeyboardCommunicator *communicator) { m_communicator = communicator; }
    comm::KeyboardCommunicator *communicator() const { return m_communicator; }

    void dropEventProc(QModelIndex target, const QMimeData *data) override;
    QMimeData *createMimeData(QList<QModelIndex> indexes) override;
    QPixmap getDragPixmap(QList<QModelIndex> indexes) override;
    bool acceptDropFromExternal() override { return true; }

    virtual bool isAcceptableFileExtension(QString extension);
    // Spelled so: the folder the list shows.
    virtual QDir dataDirecotry() const = 0;

    // Upper-case extensions with their dot that drops from other programs
    // may bring: every category's of the model current at first use, then
    // packages and MIDI files.
    static QStringList acceptableFileExtensions();

    void receiveFromKeyboard(const data::DataCategory *category, int area, const comm::UserDataCompareInfo &record);
    void copyDroppedFiles(const QStringList &paths);
    void packageInsideDataDropped(const data::MimeData *payload);

    QSortFilterProxyModel *proxyModel() const { return m_proxy; }

public Q_SLOTS:
    void reload(const kov::dman::data::DataCategory *category);
    void reload(const QFileInfoList &files, const QIcon &icon);
    void reload(const QFileInfoList &files, const QHash<QString, QIcon> &icons);
    virtual void reload();
    bool deleteSelectedFile();
    void sendToTrash() override;
    void emitSelectedFileName(const QItemSelection &selected, const QItemSelection &deselected);
    void emitCommandTitle(QVariant title);
    void emitCommandProgress(int current, int maximum);
    void onFinishBulkReceive(QVariant result);

Q_SIGNALS:
    void commandStarted(QVariant info);
    void commandProgress(int current, int maximum);
    void commandFinished(QVariant result);
    void newCommandRegistered();
    void selected(QStringList paths);
    void entiretyKeyboardDropped();
    void fileDeleted();
    void fileRenamed();
    void multipleBulkSendEndCommandStarted();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    // Saves received data under a free name; a failed save is offered again
    // (the user may free space or fix the folder) until it succeeds or the
    // user lets the data go.
    void saveReceivedFile(const data::DataCategory *category, const QList<comm::BulkDumpData> &bodies,
                          const QString &baseName);
    QStringList selectedNames() const;

    comm::KeyboardCommunicator *m_communicator = nullptr;
    LocalTreeViewSortFilterProxyModel *m_proxy;
    // Receives registered whose results have not come back: only the last
    // of a batch ends the keyboard's session, even when the others finished
    // before their results were handled here.
    int m_pendingReceives = 0;
};

} // namespace gui
} // namespace dman
} // namespace kov
