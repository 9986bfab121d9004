/*
 * Shows the user areas of one category, a row each, and sends or clears areas through queued
 * commands. reload fills the rows with a loading text; after a quiet moment areaDataLoadTimerSlot
 * queries the rows in view, and onFinishAreaDataLoad writes the answers. Sends and clears share
 * queueAreaSend, which seals the row, and handleBulkSendResult, which releases it. The text in the
 * name column is also the row's state, together with the sets of sealed rows and of areas in
 * flight. Rows count from zero, areas from the category's first area.
 */
#include "dm/source/gui/KeyboardTreeView.h"

#include "dm/source/comm/BulkChecker.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/CommandResults.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/DataPackage.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/SendDataChecker.h"
#include "dm/source/gui/AlphaPixmapCreator.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/midi/DeviceHandler.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>

namespace kov {
namespace dman {
namespace gui {

namespace PS = sysex::PS;
using comm::CommandErrorCode;

// These texts are compared as well as shown: the loader, the release of queued rows and the drag
// test find rows by them. Write them through the row helpers, not as free text.
const QString KeyboardTreeView::LoadingItemString = QStringLiteral("<Loading>");
const QString KeyboardTreeView::ReservedItemString = QStringLiteral("<Queued>");
const QString KeyboardTreeView::ErrorItemString = QStringLiteral("<Error>");

namespace {

const char *const kLoadingImage = ":/lcd/loading.lcd";
const char *const kDeletingImage = ":/lcd/deleting.lcd";
constexpr int kMemoryBarRetryMs = 100;

enum Column { AreaColumn = 0, NameColumn = 1, SizeColumn = 2, ColumnCount = 3 };
constexpr int kSizeColumnLetters = 13;
constexpr int kFullPercent = 99;

const data::KeyboardInfo *keyboard()
{
    return data::KeyboardInfo::sm_nowKeyboard;
}

} // namespace

KeyboardTreeView::KeyboardTreeView(QWidget *parent)
    : RemoteTreeView(parent)
{
    // A start while the timer runs begins the wait anew, so a burst of events ends in one timeout.
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(LOAD_DELAY_MS);
    connect(&m_loadTimer, &QTimer::timeout, this, &KeyboardTreeView::areaDataLoadTimerSlot);
}

KeyboardTreeView::~KeyboardTreeView()
{
    // Answers to queries still waiting would have nobody to go to.
    withdrawQueries();
}

bool KeyboardTreeView::deviceOpen() const
{
    return m_communicator && m_communicator->isDeviceOpen();
}

// The offset between rows and areas: with a first area of 5, row 2 is area 7. It is 0 without a
// keyboard or category.
int KeyboardTreeView::firstAreaNumber() const
{
    return keyboard() && m_currentCategory ? keyboard()->getAreaMinNum(m_currentCategory) : 0;
}

QString KeyboardTreeView::rowName(int row) const
{
    const QStandardItem *item = itemModel()->item(row, NameColumn);
    return item ? item->text() : QString();
}

QString KeyboardTreeView::rowSizeText(int row) const
{
    const QStandardItem *item = itemModel()->item(row, SizeColumn);
    return item ? item->text() : QString();
}

// Command results carry the base number of an area; this turns it into the number the rows are
// counted from. Without a category the number passes unchanged.
int KeyboardTreeView::areaOfSet(const data::DataCategory *category, unsigned int number)
{
    return category ? category->baseUserAreaToUiArea(int(number)) : int(number);
}

// Keeps the ends of the scale visible: 1 of 1000 would round down to 0 and is raised to 1, and
// 1000 of 1000 is held at 99. A used size outside 0 to total is clamped first, and a total of zero
// or less gives 0.
int KeyboardTreeView::memoryPercent(qint64 used, qint64 total)
{
    if (total <= 0)
        return 0;
    used = qBound<qint64>(0, used, total);
    qint64 percent = used * 100 / total;
    if (percent == 0 && used > 0)
        percent = 1;
    return int(qMin<qint64>(percent, kFullPercent));
}

// ---- reload -------------------------------------------------------------------

void KeyboardTreeView::reload()
{
    reload(m_currentCategory);
}

void KeyboardTreeView::reload(const data::DataCategory *category)
{
    if (!category)
        return;
    if (category != m_currentCategory)
        scrollToTop();
    // Runs while the old category and its rows are still in place; its counterpart
    // recallPreviousVisualStatus runs once the new rows stand.
    storeCurrentVisualStatus();
    m_currentCategory = category;
    clearInfoGettingRetryCount();
    itemModel()->clear();
    // Has to precede reloadMemoryBar, whose query goes into the same list and would be withdrawn
    // with the old ones.
    withdrawQueries();
    reloadMemoryBar(category);

    QStandardItemModel *items = itemModel();
    if (deviceOpen() && keyboard()) {
        const int count = keyboard()->getAreaCount(category);
        for (int row = 0; row < count; ++row) {
            auto *name = readOnlyItem(LoadingItemString, false);
            name->setIcon(dummyCategoryIcon());
            items->appendRow({readOnlyItem(keyboard()->areaNumberToUiString(category->psId(), PS::User, row), true), name,
                              readOnlyItem(QString(), true)});
            // Seals are kept per category and outlive a reload, so a row whose send is still
            // waiting comes back as queued and is not queried.
            if (containIgnoreRow(category, row))
                sealArea(row);
            else
                m_loadTimer.start();
        }
        if (QStandardItem *first = items->item(0, AreaColumn))
            first->setSizeHint(iconSize());
        setUnselectableToNotDragDropInterfaceColumn(items);
    } else {
        // One blank row stands in without a device. Its name is not the loading text, so the
        // loader passes it by.
        items->appendRow({readOnlyItem(QString(), false), readOnlyItem(QString(), false), readOnlyItem(QString(), false)});
    }

    setColumnHidden(AreaColumn, !category->existAreaDistinction());
    setHeaderTitles({QStringLiteral("Area"), QStringLiteral("Data Name"), QStringLiteral("Size")});
    resizeColumnToContents(AreaColumn);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header()->setSectionResizeMode(SizeColumn, QHeaderView::Fixed);
    setColumnWidth(SizeColumn, kSizeColumnLetters * fontMetrics().horizontalAdvance(QLatin1Char('M')));

    // An area left over from the old rows would be taken for one already asked, and its new row
    // would stay on the loading text.
    m_areasInFlight.clear();
    recallPreviousVisualStatus();
}

// ---- lazy loading ----------------------------------------------------------------

bool KeyboardTreeView::viewportEvent(QEvent *event)
{
    // Every paint, scroll or resize restarts the wait: the rows are read once
    // the view has been still for a moment.
    m_loadTimer.start();
    return RemoteTreeView::viewportEvent(event);
}

// Asks for the rows in view plus a margin on both sides. If the margin were 2, rows 10 to 20 of 22
// in view would give 8 to 21, since 22 is past the end.
void KeyboardTreeView::areaDataLoadTimerSlot()
{
    if (!m_currentCategory)
        return;
    const int rows = itemModel()->rowCount();
    if (rows == 0)
        return;
    // An empty spot gives row -1, which the clamp below turns into the first row.
    const int top = indexAt(QPoint(0, 0)).row();
    int bottom = indexAt(QPoint(0, viewport()->height())).row();
    // The rows end above the lower edge of the view, so the last row is the limit.
    if (bottom < 0)
        bottom = rows - 1;
    const int first = qMax(top - LOAD_MARGIN_ROWS, 0);
    const int last = qMin(bottom + LOAD_MARGIN_ROWS, rows - 1);
    const int minNum = firstAreaNumber();
    for (int row = first; row <= last; ++row) {
        const int area = minNum + row;
        // Rows that are read, sealed or in error no longer carry the loading text, so repeated
        // timeouts cost no further queries.
        if (m_areasInFlight.contains(area) || rowName(row) != LoadingItemString)
            continue;
        requestPsDataGet(m_currentCategory->psId(), area, this, SLOT(onFinishAreaDataLoad(QVariant)),
                         comm::CommandQueue::Normal, Qt::QueuedConnection);
    }
}

// Queues one query and notes it twice: as a command that can be withdrawn, and as an area that
// must not be asked again before its answer. An area without a base number is not asked for.
void KeyboardTreeView::requestPsDataGet(PS::Category category, int area, QObject *receiver, const char *slot,
                                        comm::CommandQueue::Priority priority, Qt::ConnectionType type)
{
    const data::DataCategory *d = data::DataCategory::fromPsId(category, 0);
    if (!d || !m_communicator)
        return;
    const int number = d->uiUserAreaToBaseArea(area);
    if (number < 0)
        return;
    comm::CommandPointer queued;
    m_communicator->beginPsDataGetting(d->areaDataCategory(), unsigned(number), d->transferModeTargetMemType(),
                                       receiver, slot, priority, type, &queued);
    rememberQuery(queued);
    m_areasInFlight.insert(area);
}

// The pointers are weak, so the list does not keep finished commands alive. Dead ones are swept
// out at each addition, which keeps the list from growing with every scroll.
void KeyboardTreeView::rememberQuery(const comm::CommandPointer &command)
{
    if (!command)
        return;
    m_queries.removeIf([](const QWeakPointer<comm::AbstractCommand> &q) { return q.isNull(); });
    m_queries.append(command);
}

void KeyboardTreeView::withdrawQueries()
{
    // Strong pointers keep the commands alive until the removal is done. Only commands queued by
    // this view are in the list, so the call names no one else's.
    QList<comm::CommandPointer> own;
    for (const QWeakPointer<comm::AbstractCommand> &query : std::as_const(m_queries)) {
        if (comm::CommandPointer alive = query.toStrongRef())
            own.append(alive);
    }
    m_queries.clear();
    if (m_communicator)
        m_communicator->removeQueuedCommands(comm::CommandQueue::Normal, own);
}

void KeyboardTreeView::onFinishAreaDataLoad(QVariant result)
{
    if (!result.canConvert<comm::AreaData>())
        return;
    const comm::AreaData answer = result.value<comm::AreaData>();
    const data::DataCategory *d = data::DataCategory::fromPsId(answer.category, int(answer.number));
    // Answers for a category left behind are dropped.
    if (!d || d != m_currentCategory)
        return;
    // One base number can stand for several user areas, and the category's index picks its own:
    // with areas 3 and 12 and index 1, the answer belongs to area 12. An index outside the list is
    // dropped.
    const QList<int> areas = d->getUserAreaCorresponding(int(answer.number));
    const int index = d->uiPsIdIndex();
    if (index < 0 || index >= areas.size())
        return;
    const int area = areas.at(index);
    const PS::Category queryCategory = d->psIdList().value(index, d->psId());
    // Taken out before success or failure is decided, so the retry below can enter it again and a
    // released row can be asked later.
    m_areasInFlight.remove(area);
    const int row = area - firstAreaNumber();
    if (row < 0 || row >= itemModel()->rowCount())
        return;

    if (answer.errorCode != CommandErrorCode::NoError) {
        // The retries are shared by the whole view, not counted per row. Once they are used up,
        // this row and all rows still loading turn to errors together.
        if (!increaseInfoGettingRetryCount()) {
            setErrorItem(row);
            reloadItemToErrorItem();
        } else if (deviceOpen() && !containIgnoreRow(m_currentCategory, row)) {
            // Asked again at once with the id found for this answer, without waiting for the
            // timer.
            requestPsDataGet(queryCategory, area, this, SLOT(onFinishAreaDataLoad(QVariant)),
                             comm::CommandQueue::Normal, Qt::QueuedConnection);
        }
        return;
    }
    // The row was sealed while its query was under way. Writing the answer would replace the
    // queued text by which the row is found for release; it is read afresh after that.
    if (containIgnoreRow(m_currentCategory, row))
        return;
    // An empty size text is what marks an area as empty for isEmptyArea, so it is left blank
    // rather than shown as zero.
    if (!answer.exists) {
        setRowData(row, QString(), dummyCategoryIcon(), QString(), 0);
        return;
    }
    const QString name = d->isFixedUserName() ? d->name() : answer.name;
    const auto *tone = qobject_cast<const data::ToneDataCategory *>(d);
    // Tones show the category's total size, while the size from the answer is what goes into
    // SIZE_ROLE for later comparison.
    const unsigned long long shown = tone ? unsigned(tone->userDataTotalSize()) : answer.size;
    const data::DataCategory *iconCategory = data::DataCategory::fromPsId(queryCategory, area);
    setRowData(row, name, iconCategory ? iconCategory->icon() : d->icon(), dataSizeString(shown), int(answer.size));
}

// True while a retry is left. With a maximum of 3, failures one to three are retried, the fourth
// withdraws the waiting queries and shows the message, and later ones return false silently
// because the count has moved past the maximum.
bool KeyboardTreeView::increaseInfoGettingRetryCount()
{
    if (m_retryCount < MAX_INFO_GETTING_RETRY) {
        ++m_retryCount;
        return true;
    }
    if (m_retryCount == MAX_INFO_GETTING_RETRY) {
        withdrawQueries();
        MessageDialog::request(MessageDialog::Type::CommunicationError);
        ++m_retryCount;
    }
    return false;
}

void KeyboardTreeView::reloadItemToErrorItem()
{
    for (int row = 0; row < itemModel()->rowCount(); ++row) {
        // The empty size keeps out real data that happens to bear the loading text as its name.
        if (rowName(row) == LoadingItemString && rowSizeText(row).isEmpty())
            setErrorItem(row);
    }
}

// ---- memory bar ----------------------------------------------------------------

void KeyboardTreeView::reloadMemoryBar(const data::DataCategory *category)
{
    if (!category || !deviceOpen() || !category->memoryDisplayRequired() || !keyboard()) {
        Q_EMIT notifyMemoryDisplayRequired(false);
        return;
    }
    Q_EMIT notifyCategoryTotalMemory(0);
    Q_EMIT notifyMemoryDisplayRequired(true);
    // The bar is refreshed after the transfers: the last send's result can
    // arrive while the session's end or the rows' reloads are still queued,
    // and nothing else asks again once they are done.
    if (m_communicator->communicationThread()->queue().count(comm::CommandQueue::Heavy) > 0
        || comm::BulkDumpCommand::existRunningBulkDumpCommand()) {
        // However many calls arrive during the wait, one timer runs. The flag falls before the new
        // call so that it can wait again, and the category is read then, so a switch in between is
        // honoured.
        if (!m_memoryBarWaiting) {
            m_memoryBarWaiting = true;
            QTimer::singleShot(kMemoryBarRetryMs, this, [this] {
                m_memoryBarWaiting = false;
                reloadMemoryBar(m_currentCategory);
            });
        }
        return;
    }
    comm::CategoryMemoryCommandInfo info;
    info.initialSize = category->psInitialDataSize();
    info.areaCount = keyboard()->getAreaCount(category);
    comm::CommandPointer queued;
    m_communicator->beginCategoryMemoryGetting(category->psId(), QVariant::fromValue(info), this,
                                               SLOT(onFinishCategoryMemoryLoad(QVariant)), &queued);
    // Remembered like an area query, so a reload or the end of the view withdraws it as well.
    rememberQuery(queued);
}

void KeyboardTreeView::onFinishCategoryMemoryLoad(QVariant result)
{
    if (!result.canConvert<comm::CategoryMemoryCommandResult>())
        return;
    const comm::CategoryMemoryCommandResult answer = result.value<comm::CategoryMemoryCommandResult>();
    bool failed = answer.errorCode != CommandErrorCode::NoError;
    if (!failed) {
        const data::DataCategory *d = data::DataCategory::fromPsId(answer.category, 0);
        const qint64 fixed = d ? d->psInitialDataSize() : 0;
        const qint64 areas = d && keyboard() ? keyboard()->getAreaCount(d) : 0;
        qint64 used = answer.usedSize;
        qint64 total = answer.areaSize;
        // The empty areas' own fixed data are no use of the memory.
        if (fixed > 0) {
            // With 16 areas of 100 fixed bytes, 2000 used of 10000 becomes 400 of 8400, shown as 4
            // percent.
            used -= fixed * areas;
            total -= fixed * areas;
        }
        // The subtraction can fall below zero, and a negative size must not reach the bar.
        used = qMax<qint64>(used, 0);
        total = qMax<qint64>(total, 0);
        if (total > 0) {
            Q_EMIT requireCategoryMemoryReset();
            // The total is 100 because the current value that follows is a percentage, not a size.
            Q_EMIT notifyCategoryTotalMemory(100);
            Q_EMIT notifyCategoryCurrentMemory(memoryPercent(used, total));
            Q_EMIT notifyCategoryMemoryOk();
            return;
        }
        qDebug() << "Category Memory Total is Zero!";
        // A total of zero cannot be shown as a share, so it takes the same retry path as a failed
        // query.
        failed = true;
    }
    if (failed) {
        // Draws on the same retry count as the area queries, so failures of either kind use up the
        // other's tries.
        if (increaseInfoGettingRetryCount()) {
            reloadMemoryBar(m_currentCategory);
        } else {
            Q_EMIT notifyCategoryMemoryError();
            reloadItemToErrorItem();
        }
    }
}

// ---- rows ------------------------------------------------------------------------

void KeyboardTreeView::setRowData(int row, const QString &name, const QIcon &icon, const QString &sizeText,
                                  int size)
{
    QStandardItem *nameItem = itemModel()->item(row, NameColumn);
    QStandardItem *sizeItem = itemModel()->item(row, SizeColumn);
    if (!nameItem || !sizeItem)
        return;
    nameItem->setText(name);
    nameItem->setIcon(icon);
    sizeItem->setText(sizeText);
    // The number is kept beside the text because the text is formatted for display and may show
    // another size.
    sizeItem->setData(size, SIZE_ROLE);
}

void KeyboardTreeView::setSpecialItem(int row, const QString &text)
{
    // With no size text, a loading, queued or failed row counts as empty, which keeps it from
    // being cleared or put in a drag.
    setRowData(row, text, dummyCategoryIcon(), QString(), 0);
}

// The text shows the state and makes the row findable; the entry in the set makes reloads, late
// answers and drags respect it. Both are needed.
void KeyboardTreeView::sealArea(int row)
{
    setSpecialItem(row, ReservedItemString);
    registerIgnoreRow(m_currentCategory, row);
}

void KeyboardTreeView::queuedItemToLoadingItem()
{
    for (int row = 0; row < itemModel()->rowCount(); ++row) {
        // Rows are found by their text, so those with data or errors are left as they are.
        if (rowName(row) == ReservedItemString)
            setLoadingItem(row);
    }
}

// Rows outside the table have no size text either, so they count as empty.
bool KeyboardTreeView::isEmptyArea(int area) const
{
    const int row = area - firstAreaNumber();
    return row < 0 || rowSizeText(row).isEmpty();
}

// Takes the description from what the row shows, without a query. A row that is sealed or still
// loading therefore reports no data, so call this before sealing.
void KeyboardTreeView::setupUserDataCompareInfo(int row, comm::UserDataCompareInfo &info) const
{
    info.compareRequested = m_currentCategory && m_currentCategory->isCompareUserDataAtTransferMode();
    if (!rowSizeText(row).isEmpty()) {
        info.exists = true;
        info.name = rowName(row);
        const QStandardItem *size = itemModel()->item(row, SizeColumn);
        info.size = size ? size->data(SIZE_ROLE).toUInt() : 0;
    } else {
        info.exists = false;
        info.name.clear();
        info.size = 0;
    }
}

void KeyboardTreeView::registerIgnoreRow(const data::DataCategory *category, int row)
{
    // Sets are keyed by category, and the first seal of a category creates its set.
    m_sealedRows[category].insert(row);
}

bool KeyboardTreeView::containIgnoreRow(const data::DataCategory *category, int row) const
{
    // A find rather than the index operator, so asking about a category adds no empty set.
    const auto found = m_sealedRows.constFind(category);
    return found != m_sealedRows.constEnd() && found->contains(row);
}

void KeyboardTreeView::removeIgnoreRow(const data::DataCategory *category, int row)
{
    const auto found = m_sealedRows.find(category);
    if (found != m_sealedRows.end())
        found->remove(row);
}

void KeyboardTreeView::clearIgnoreRow(const data::DataCategory *category)
{
    m_sealedRows.remove(category);
}

void KeyboardTreeView::clearIgnoreRow()
{
    m_sealedRows.clear();
}

// ---- drag and drop ------------------------------------------------------------

bool KeyboardTreeView::isDroppableFileName(QString fileName)
{
    // The suffix is brought to the form of the extension list, so "song.abc" is looked up as
    // ".ABC".
    return m_currentCategory
        && m_currentCategory->fileExtensions().contains(QLatin1Char('.') + QFileInfo(fileName).suffix().toUpper());
}

bool KeyboardTreeView::isDragIgnoreIndex(QModelIndex index)
{
    const QString name = rowName(index.row());
    // Empty rows are not caught here; createMimeData leaves them out.
    return name == LoadingItemString || name == ErrorItemString || containIgnoreRow(m_currentCategory, index.row());
}

QMimeData *KeyboardTreeView::createMimeData(QList<QModelIndex> indexes)
{
    if (!m_currentCategory)
        return nullptr;
    const int minNum = firstAreaNumber();
    QList<int> areas;
    QMap<int, comm::UserDataCompareInfo> compare;
    for (const QModelIndex &index : indexes) {
        const int area = minNum + index.row();
        // A selected row can bring one index for each of its columns, so an area already listed is
        // skipped, as are empty ones.
        if (!index.isValid() || areas.contains(area) || isEmptyArea(area))
            continue;
        areas.append(area);
        comm::UserDataCompareInfo info;
        setupUserDataCompareInfo(index.row(), info);
        // Keyed by area, matching the numbers in the area list of the payload.
        compare.insert(area, info);
    }
    if (areas.isEmpty())
        return nullptr;
    auto *payload = new data::MimeData(this);
    payload->setAreaNumList(areas);
    payload->compareInfoMap = compare;
    payload->category = m_currentCategory;
    payload->deletable = m_currentCategory->deletable();
    return payload;
}

QPixmap KeyboardTreeView::getDragPixmap(QList<QModelIndex>)
{
    if (!m_currentCategory)
        return QPixmap();
    return etc::AlphaPixmapCreator::execute(m_currentCategory->icon().pixmap(24, 24), 1.0, 0.5);
}

void KeyboardTreeView::dropEventProc(QModelIndex target, const QMimeData *data)
{
    // A drop below the last row names no area to start from.
    if (!target.isValid() || !m_currentCategory)
        return;
    QStringList paths;
    // Our own payload is taken with its paths as they are; one from outside is narrowed to the
    // category's extensions.
    if (const auto *payload = qobject_cast<const data::MimeData *>(data))
        paths = payload->filePathList;
    else
        paths = getFilePathListFromExternalMimeData(data, m_currentCategory->fileExtensions());
    // A file that is refused ends the run: the files after it would land
    // one area off from where the user dropped them.
    const int start = firstAreaNumber() + target.row();
    // Three files dropped on area 5 go to 5, 6 and 7. Files past the last area are passed over,
    // since sendToKeyboard returns true for them.
    for (int i = 0; i < paths.size(); ++i) {
        if (!sendToKeyboard(paths.at(i), m_currentCategory, start + i))
            break;
    }
}

// ---- send and clear -------------------------------------------------------------

bool KeyboardTreeView::sendToKeyboard(QString path, const data::DataCategory *category, int area)
{
    if (!category)
        category = m_currentCategory;
    if (!category || !m_communicator || !m_checker || !keyboard())
        return true;
    if (area < keyboard()->getAreaMinNum(category) || area > keyboard()->getAreaMaxNum(category))
        return true;

    const QFileInfo info(path);
    // The checker reads the file only when its size fits the category.
    file::AbstractFile::Error::E error = file::AbstractFile::Error::None;
    const QSharedPointer<file::JdFile> checked =
        SendDataChecker::execute(category, keyboard()->modelName(), path, &error);
    // A read failure is reported through the error signal, other refusals through a message box
    // that names the file.
    if (error == file::AbstractFile::Error::Read) {
        emitError(CommandErrorCode::FileRead, QString());
        return false;
    }
    if (!checked || error != file::AbstractFile::Error::None) {
        MessageDialog::request(error, QVariant(info.fileName()));
        return false;
    }

    // The text for the user is made from the row, counted from the category's first area, not from
    // the area number.
    const int row = area - keyboard()->getAreaMinNum(category);
    QString text = QStringLiteral("Sending \"%1\"").arg(info.fileName());
    if (category->existAreaDistinction()) {
        text += QStringLiteral(" to %1 %2").arg(category->name(),
                                                keyboard()->areaNumberToUiString(category->psId(), PS::User, row));
    }

    comm::UserDataCompareInfo compare;
    // Must come before queueAreaSend: sealing the row wipes the name and size that are compared.
    setupUserDataCompareInfo(row, compare);
    if (!queueAreaSend(row, category->jdFileToBulkDumpDataList(checked.data(), area), text, m_checker, compare,
                       kLoadingImage)) {
        emitError(CommandErrorCode::Communication, QString());
        return false;
    }
    return true;
}

bool KeyboardTreeView::queueAreaSend(int row, const QList<comm::BulkDumpData> &blocks, const QString &text,
                                     etc::GenericChecker *checker, const comm::UserDataCompareInfo &compare,
                                     const char *lcdImage)
{
    // Sealed before the command is queued, so the row is already out of the loader's hands when
    // the send begins. A failure to queue undoes it below.
    sealArea(row);
    const bool queued = m_communicator->beginBulkSend(
        blocks, text, checker, compare, QString::fromLatin1(lcdImage),
        connectInfo(this, SLOT(onStartBulkSend(QVariant)), SLOT(onFinishBulkSend(QVariant)),
                    SLOT(emitCommandProgress(int,int))));
    if (!queued) {
        // Nothing will release the row: give it back to the loader.
        removeIgnoreRow(m_currentCategory, row);
        setLoadingItem(row);
        // Started by hand, since the row should be read even if no event reaches the view.
        m_loadTimer.start();
        return false;
    }
    // Counted only once the command is queued, and taken off by its result, good or bad. The end
    // of the session waits for this count to reach zero.
    ++m_pendingSends;
    Q_EMIT newCommandRegistered();
    return true;
}

void KeyboardTreeView::clearSelectedArea()
{
    const int minNum = firstAreaNumber();
    for (int row : getRowsFromIndices(selectedIndexes()))
        clearDataArea(minNum + row);
}

void KeyboardTreeView::sendToTrash()
{
    clearSelectedArea();
}

void KeyboardTreeView::clearDataArea(int area)
{
    const data::DataCategory *category = m_currentCategory;
    // A row already waiting for a send has no size text and so counts as empty, which keeps a
    // second delete from being queued for it.
    if (!category || !m_communicator || !keyboard() || isEmptyArea(area) || !category->deletable())
        return;
    const int row = area - firstAreaNumber();
    const QString areaText = keyboard()->areaNumberToUiString(category->psId(), PS::User, row);
    // Deleting is a send of the category's empty data: it is loaded into a formatter, cut into
    // blocks and goes the same way as a file, results included.
    const QSharedPointer<file::JdFile> empty = category->getFileFormatter();
    if (!empty || empty->load(category->emptyData(area)) != file::AbstractFile::Error::None)
        return;
    const QString text = QStringLiteral("Deleting %1 Area %2").arg(category->name(), areaText);
    comm::UserDataCompareInfo compare;
    // Nothing is compared, and the checker passed on is AlwaysYesChecker instead of the view's
    // own.
    compare.compareRequested = false;
    queueAreaSend(row, category->jdFileToBulkDumpDataList(empty.data(), area), text, etc::AlwaysYesChecker::shared(),
                  compare, kDeletingImage);
}

void KeyboardTreeView::applyDataPackage(const data::DataPackage *package)
{
    if (!package)
        return;
    const QDir folder(etc::Settings::get()->mainDataDirectory());
    // The result is ignored on purpose of the layout: each element names its own area, so a
    // refused file shifts no other, unlike in a drop of several files.
    for (const data::DataPackageElement &element : package->packageElements())
        sendToKeyboard(folder.absoluteFilePath(element.elementFilePath), element.elementCategory,
                       element.elementAreaNumber);
}

// ---- command results -------------------------------------------------------------

void KeyboardTreeView::emitCommandProgress(int current, int maximum)
{
    Q_EMIT commandProgress(current, maximum);
}

void KeyboardTreeView::onStartBulkSend(QVariant info)
{
    // An info of another type gives a default value and thus an empty name.
    Q_EMIT commandStarted(QVariant(info.value<comm::BulkSendCommandInfo>().dataName));
}

void KeyboardTreeView::onStartAreaClear(QVariant info)
{
    onStartBulkSend(info);
}

void KeyboardTreeView::onFinishBulkSend(QVariant result)
{
    // Listeners hear of the result before the follow-up commands are registered and the rows are
    // released.
    Q_EMIT commandFinished(result);
    handleBulkSendResult(result);
}

void KeyboardTreeView::onFinishAreaClear(QVariant result)
{
    Q_EMIT areaDeleteFinished();
    handleBulkSendResult(result);
}

void KeyboardTreeView::handleBulkSendResult(const QVariant &result)
{
    // Counts down for failures too, and stops at zero so that an extra result cannot make the
    // count negative.
    m_pendingSends = qMax(0, m_pendingSends - 1);
    if (!m_communicator)
        return;
    // Without a readable result there is no area to name, so the reject goes out with no category
    // and queued rows return to the loader.
    if (!result.canConvert<comm::BulkSendCommandResult>()) {
        m_communicator->registerRejectCommand(PS::CategoryNone, 0);
        queuedItemToLoadingItem();
        areaDataLoadTimerSlot();
        reloadMemoryBar(m_currentCategory);
        return;
    }
    const comm::BulkSendCommandResult sent = result.value<comm::BulkSendCommandResult>();
    // Of three queued sends the results leave 2, 1 and 0 pending, and only the third asks for the
    // session's end. If that command is not registered, the rows stay sealed here.
    if (sent.errorCode == CommandErrorCode::NoError) {
        // The session ends with the last send of the batch; a send still
        // waiting keeps its row queued until then.
        if (m_pendingSends == 0 && m_communicator->registerMultipleBulkSendEndCommand(sent.category, sent.number)) {
            // The order counts: answers for rows still in the set are dropped, and the loader only
            // sees rows whose text is already back to loading.
            clearIgnoreRow();
            queuedItemToLoadingItem();
            areaDataLoadTimerSlot();
        }
        reloadMemoryBar(m_currentCategory);
        return;
    }

    m_communicator->registerRejectCommand(sent.category, sent.number);
    const data::DataCategory *category = data::DataCategory::fromPsId(sent.category, int(sent.number));
    // The result's base number becomes an area, and from it the row to release and the position in
    // the message.
    const int area = areaOfSet(category, sent.number);
    // A cancelled send is not reported as an error, but its row is released like that of a failed
    // one.
    if (sent.errorCode != CommandErrorCode::Canceled)
        emitError(sent.errorCode, category, area);
    if (category && keyboard())
        removeIgnoreRow(category, area - keyboard()->getAreaMinNum(category));
    queuedItemToLoadingItem();
    areaDataLoadTimerSlot();
    reloadMemoryBar(m_currentCategory);
}

void KeyboardTreeView::emitError(CommandErrorCode::T code, const QString &detail)
{
    Q_EMIT notifyError(code, detail);
}

void KeyboardTreeView::emitError(CommandErrorCode::T code, const data::DataCategory *category, int area)
{
    const int first = category && keyboard() ? keyboard()->getAreaMinNum(category) : 0;
    // Areas are counted from 1 in the message: area 7 in a category that starts at 5 is called
    // area 3.
    const QString text = QStringLiteral("Send to %1 area %2")
                             .arg(category ? category->name() : QString())
                             .arg(area - first + 1);
    emitError(code, text);
}

// The same release as after the last good send, in the same order, for a caller that has no result
// to hand in. The memory bar is not refreshed here.
void KeyboardTreeView::procForBulkSessionIsEndWithNoError()
{
    clearIgnoreRow();
    queuedItemToLoadingItem();
    areaDataLoadTimerSlot();
}

} // namespace gui
} // namespace dman
} // namespace kov
