#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/comm/CommunicationThread.h"
#include "dm/source/records/UserDataCompareInfo.h"
#include "dm/source/gui/RemoteTreeView.h"
#include "dm/source/ps/PsTypes.h"

#include <QHash>
#include <QSet>
#include <QTimer>
#include <QWeakPointer>

namespace kov {
namespace dman {
namespace data {
class DataPackage;
}
namespace etc {
class GenericChecker;
}
namespace gui {

// The keyboard side of the Transfer page: one row per user area of a data
// category, filled lazily from the keyboard for the rows in view. Files
// dropped on a row are checked and sent to consecutive areas; rows dropped on
// the trash are cleared by sending the category's empty data; rows dragged
// to the computer list are received there.
class KeyboardTreeView : public RemoteTreeView
{
    Q_OBJECT

public:
    static const QString LoadingItemString;
    static const QString ReservedItemString;
    static const QString ErrorItemString;
    // Consecutive failed queries allowed per reload before the list gives up.
    static constexpr int MAX_INFO_GETTING_RETRY = 4;
    static constexpr int LOAD_DELAY_MS = 100;
    // Rows above and below the view that are read too.
    static constexpr int LOAD_MARGIN_ROWS = 5;
    static constexpr int SIZE_ROLE = Qt::UserRole + 100;

    explicit KeyboardTreeView(QWidget *parent = nullptr);
    ~KeyboardTreeView() override;

    void setCommunicator(comm::KeyboardCommunicator *communicator) { m_communicator = communicator; }
    comm::KeyboardCommunicator *communicator() const { return m_communicator; }
    void setReplaceChecker(etc::GenericChecker *checker) { m_checker = checker; }

    void dropEventProc(QModelIndex target, const QMimeData *data) override;
    QMimeData *createMimeData(QList<QModelIndex> indexes) override;
    QPixmap getDragPixmap(QList<QModelIndex> indexes) override;
    bool isDragIgnoreIndex(QModelIndex index) override;
    bool isDroppableFileName(QString fileName) override;
    void dropToSelfAreaEventProc(QModelIndex, const QMimeData *) override {}

    // False when the file was refused (unreadable, or not a file the area
    // takes); the caller stops its run there. An area outside the category
    // is skipped quietly.
    virtual bool sendToKeyboard(QString path, const data::DataCategory *category, int area);
    virtual void clearDataArea(int area);

    bool isEmptyArea(int area) const;
    void setupUserDataCompareInfo(int row, comm::UserDataCompareInfo &info) const;
    bool containIgnoreRow(const data::DataCategory *category, int row) const;
    // The share of the category's memory in use as the bar shows it: whole
    // percent, 1 for any use that rounds to 0, never 100.
    static int memoryPercent(qint64 used, qint64 total);

    QString rowName(int row) const;
    QString rowSizeText(int row) const;
    int firstAreaNumber() const;

public Q_SLOTS:
    void reload(const kov::dman::data::DataCategory *category);
    void reload();
    void applyDataPackage(const kov::dman::data::DataPackage *package);
    void clearSelectedArea();
    void sendToTrash() override;
    void reloadMemoryBar(const kov::dman::data::DataCategory *category);
    void clearIgnoreRow();
    void procForBulkSessionIsEndWithNoError();
    void emitCommandProgress(int current, int maximum);
    void onStartBulkSend(QVariant info);
    void onFinishBulkSend(QVariant result);
    void onStartAreaClear(QVariant info);
    void onFinishAreaClear(QVariant result);
    void onFinishAreaDataLoad(QVariant result);
    void onFinishCategoryMemoryLoad(QVariant result);
    void areaDataLoadTimerSlot();

Q_SIGNALS:
    void commandStarted(QVariant info);
    void commandProgress(int current, int maximum);
    void commandFinished(QVariant result);
    void newCommandRegistered();
    void areaDeleteFinished();
    void notifyMemoryDisplayRequired(bool required);
    void notifyCategoryCurrentMemory(int value);
    void notifyCategoryTotalMemory(int value);
    void notifyCategoryMemoryOk();
    void notifyCategoryMemoryError();
    void requireCategoryMemoryReset();
    void notifyError(kov::dman::comm::CommandErrorCode::T code, QString detail);

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void setRowData(int row, const QString &name, const QIcon &icon, const QString &sizeText, int size);
    void sealArea(int row);
    // Seals the row and queues blocks to its area; a refused send gives the
    // row back to the loader and returns false.
    bool queueAreaSend(int row, const QList<kov::dman::comm::BulkDumpData> &blocks, const QString &text,
                       etc::GenericChecker *checker, const kov::dman::comm::UserDataCompareInfo &compare,
                       const char *lcdImage);
    void setSpecialItem(int row, const QString &text);
    void setLoadingItem(int row) { setSpecialItem(row, LoadingItemString); }
    void setErrorItem(int row) { setSpecialItem(row, ErrorItemString); }
    void queuedItemToLoadingItem();
    void reloadItemToErrorItem();
    void requestPsDataGet(sysex::PS::Category category, int area, QObject *receiver, const char *slot,
                          comm::CommandQueue::Priority priority, Qt::ConnectionType type);
    bool increaseInfoGettingRetryCount();
    void clearInfoGettingRetryCount() { m_retryCount = 0; }
    void emitError(comm::CommandErrorCode::T code, const QString &detail);
    void emitError(comm::CommandErrorCode::T code, const data::DataCategory *category, int area);
    void registerIgnoreRow(const data::DataCategory *category, int row);
    void removeIgnoreRow(const data::DataCategory *category, int row);
    void clearIgnoreRow(const data::DataCategory *category);
    void handleBulkSendResult(const QVariant &result);
    // The rows' area of a finished send: the keyboard names the main set.
    static int areaOfSet(const data::DataCategory *category, unsigned int number);
    // Takes back the queries this list queued that have not run yet; other
    // commands of the same priority stay.
    void withdrawQueries();
    void rememberQuery(const comm::CommandPointer &command);
    bool deviceOpen() const;

    comm::KeyboardCommunicator *m_communicator = nullptr;
    etc::GenericChecker *m_checker = nullptr;
    QHash<const data::DataCategory *, QSet<int>> m_sealedRows;
    int m_retryCount = 0;
    QTimer m_loadTimer;
    QSet<int> m_areasInFlight;
    QList<QWeakPointer<comm::AbstractCommand>> m_queries;
    // Sends and clears queued whose results have not come back: only the
    // last result of a batch ends the keyboard's session, even when the
    // sends before it finished long before their results were handled.
    int m_pendingSends = 0;
    // A bar refresh put off while transfers run, retried until they end.
    bool m_memoryBarWaiting = false;
};

} // namespace gui
} // namespace dman
} // namespace kov
