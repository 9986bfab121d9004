/*
 * Lists the audio records of an SD card, recordings in one view and play-only imports in the
 * other, and turns drops and deletions into queued jobs. reload() reads the card's control file
 * into m_cacf and shows the records that the subclass's isDisplayingItem() accepts;
 * getCardAudioInfo() later leads from a row back to its record. Rows are therefore meaningful only
 * for the control file last loaded. When a job finishes, its slot reports the result and asks for
 * a reload of the lists, which brings rows and records together again.
 */
#include "dm/source/gui/CardAudioTreeView.h"

#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/gui/AlphaPixmapCreator.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/util/DiskInformation.h"

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>

namespace kov {
namespace dman {
namespace gui {

using file::AbstractFile;
using file::CardAudioControlFile;
using file::CardAudioInfo;

namespace {

constexpr quint64 kMegabyte = 1048576;

QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

// ---- CardAudioTreeView ------------------------------------------------------

CardAudioTreeView::CardAudioTreeView(QWidget *parent)
    : BaseTreeView(parent)
{
    comm::registerFileCopyMetaTypes();
}

CardAudioTreeView::~CardAudioTreeView() = default;

// Rounds down, but shows a non-empty size as at least 1: 0 bytes give 0, 500000 give 1, and
// 2621440 (two and a half megabytes) give 2.
int CardAudioTreeView::megabytes(quint64 bytes)
{
    if (bytes == 0)
        return 0;
    return int(qMax<quint64>(bytes / kMegabyte, 1));
}

QString CardAudioTreeView::dataSizeString(unsigned long long size) const
{
    return QLocale().toString(megabytes(size)) + QStringLiteral(" MB");
}

QDir CardAudioTreeView::getMusicDatDir() const
{
    return getMusicDatDir(m_cardDir.path());
}

QDir CardAudioTreeView::getMusicDatDir(const QString &cardPath) const
{
    return QDir(QDir(cardPath).filePath(data::Common::musicDatDirName));
}

// Loads into m_cacf, the object in which rows are looked up, so a call without rebuilding the rows
// can leave the two out of step.
AbstractFile::Error::E CardAudioTreeView::loadCardAudioControlFile(const QString &cardPath)
{
    return m_cacf.loadFromFile(getMusicDatDir(cardPath).filePath(CardAudioControlFile::FileName));
}

// Reads the file from the card again on each call. The pointer is to the list's own member: it
// lives as long as the list, and the next load changes what it shows.
CardAudioControlFile *CardAudioTreeView::loadCardAudioControlFile()
{
    loadCardAudioControlFile(m_cardDir.absolutePath());
    return &m_cacf;
}

// Writes the object passed in, not m_cacf, to the music folder of the current card.
AbstractFile::Error::E CardAudioTreeView::saveCardAudioControlFile(CardAudioControlFile &cacf) const
{
    return cacf.saveToFileWithPermissionControl(getMusicDatDir().filePath(CardAudioControlFile::FileName));
}

// The row is used as a position among the records of this list's kind. That fits the view because
// reload() adds the accepted records in control file order and leaves out the others.
std::optional<CardAudioInfo> CardAudioTreeView::getCardAudioInfo(int row) const
{
    return isRecordable() ? m_cacf.getRecordableData(row) : m_cacf.getPlayOnlyData(row);
}

void CardAudioTreeView::reload()
{
    reload(QDir(m_cardDir));
}

void CardAudioTreeView::reload(QDir folder)
{
    // Has to come before clear(), which removes the columns and the scroll range.
    storeCurrentVisualStatus();
    QStandardItemModel *model = itemModel();
    model->clear();
    Q_EMIT requireAudioSizeReset();

    bool loaded = folder.exists();
    etc::DiskInformation disk(folder);
    if (loaded) {
        // Only an existing folder becomes the current card, so reload() without an argument
        // returns to the last folder that existed, even if its control file could not be loaded.
        m_cardDir = folder;
        disk = etc::DiskInformation(folder);
        // A volume of 0 bytes, or with more free than total space, counts as unreadable; the
        // control file is then not opened.
        loaded = disk.totalBytes() != 0 && disk.freeBytes() <= disk.totalBytes()
            && loadCardAudioControlFile(folder.absolutePath()) == AbstractFile::Error::None;
    }
    if (!loaded) {
        Q_EMIT cardLoadFailed();
        setEnabled(false);
        // The empty row gives the model its three columns, without which the header titles below
        // could not be set.
        model->appendRow({cell(QString()), cell(QString()), cell(QString())});
    } else {
        setEnabled(true);
        Q_EMIT cardLoadSucceeded();
        quint64 sum = 0;
        const QList<CardAudioInfo> &records = m_cacf.records();
        for (int i = 0; i < records.size(); ++i) {
            const CardAudioInfo &info = records.at(i);
            if (!isDisplayingItem(info))
                continue;
            // The number is the position among all records, not the row: if the first record is a
            // recording and the next two are imports, the import list shows 2 and 3.
            QStandardItem *number = cell(QString::number(i + 1));
            QStandardItem *name = cell(info.displayName);
            name->setIcon(icon(info));
            QStandardItem *size = cell(dataSizeString(info.dataSize));
            number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model->appendRow({number, name, size});
            sum += info.dataSize;
        }
        // The total is what this list's audio takes plus the free space, not the size of the card:
        // 300 MB shown and 700 MB free are reported as 1000 and 300. Bytes are added before the
        // conversion, so rounding happens once.
        Q_EMIT notifyAudioSizeTotal(megabytes(sum + disk.freeBytes()));
        Q_EMIT notifyAudioSizeCurrent(megabytes(sum));
        if (model->rowCount() == 0) {
            QList<QStandardItem *> placeholder{cell(QStringLiteral("-")), cell(QStringLiteral("No Data")),
                                               cell(QStringLiteral("-"))};
            // Dragging and deleting both start from the selection, so a row that cannot be
            // selected stays out of both.
            for (QStandardItem *item : placeholder)
                item->setSelectable(false);
            model->appendRow(placeholder);
        }
        setUnselectableToNotDragDropInterfaceColumn(model);
    }
    // Rows have uniform heights measured from the first one, so this single hint makes room for
    // the icon in the whole list.
    if (QStandardItem *first = model->item(0, 0))
        first->setSizeHint(iconSize());
    setModel(model);
    // clear() removed the header sections too, so titles and resize modes are set again on each
    // load, after the rows have brought the columns back.
    setHeaderTitles({QStringLiteral("File"), QStringLiteral("Data Name"), QStringLiteral("Size")});
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    recallPreviousVisualStatus();
}

QMimeData *CardAudioTreeView::createMimeData(QList<QModelIndex> indexes)
{
    QList<CardAudioInfo> records;
    QStringList paths;
    bool deletable = true;
    for (const QModelIndex &index : indexes) {
        // The selection has an index for each selected cell; column 0 stands for the row, so that
        // a record is added once.
        if (index.column() != 0)
            continue;
        const std::optional<CardAudioInfo> info = getCardAudioInfo(index.row());
        // An empty recording has nothing to export.
        if (!info || (info->isRecordable() && info->dataSize == 0))
            continue;
        // Records and paths are appended together and must stay parallel: entry i of one belongs
        // to entry i of the other.
        records.append(*info);
        paths.append(getMusicDatDir().absoluteFilePath(info->fullFileName()));
        // A single recording among the dragged rows makes the whole payload not deletable.
        if (info->isRecordable())
            deletable = false;
    }
    // Null tells startDrag() not to begin a drag.
    if (paths.isEmpty())
        return nullptr;
    auto *payload = new data::MimeData(this);
    payload->filePathList = paths;
    payload->cardAudioInfoList = records;
    payload->deletable = deletable;
    return payload;
}

QPixmap CardAudioTreeView::getDragPixmap(QList<QModelIndex>)
{
    // A default record will do, since the icon() of both lists here ignores its argument. At
    // opacity 0.5 an opaque pixel gets alpha 127.
    const QPixmap pixmap = icon(CardAudioInfo()).pixmap(24, 24, QIcon::Normal, QIcon::Off);
    return etc::AlphaPixmapCreator::execute(pixmap, 1.0, 0.5);
}

void CardAudioTreeView::resizeEvent(QResizeEvent *event)
{
    BaseTreeView::resizeEvent(event);
    Q_EMIT resized();
}

// ---- CardAudioPlayOnlyTreeView ----------------------------------------------

CardAudioPlayOnlyTreeView::CardAudioPlayOnlyTreeView(QWidget *parent)
    : CardAudioTreeView(parent)
{
    // A drop anywhere over the list imports.
    m_rowTargetedDrop = false;
}

bool CardAudioPlayOnlyTreeView::isDisplayingItem(const CardAudioInfo &info) const
{
    return !info.isRecordable();
}

QIcon CardAudioPlayOnlyTreeView::icon(const CardAudioInfo &) const
{
    return QIcon(QStringLiteral(":/images/wv7.png"));
}

void CardAudioPlayOnlyTreeView::dropEventProc(QModelIndex, const QMimeData *data)
{
    // Only the program's own payload is imported; a drop of any other kind of data ends here
    // without a message.
    const auto *payload = qobject_cast<const data::MimeData *>(data);
    if (!payload || !m_communicator)
        return;
    const SignalSource cancel = canceler();
    const SignalSource suspend = suspender();
    // One job for each file, so files finish and report one by one, and a refused file does not
    // stop those after it.
    for (const QString &path : payload->filePathList) {
        const QString title = QStringLiteral("Importing \"") + QFileInfo(path).fileName() + QLatin1Char('"');
        // Only a queued job is counted: a refused one never finishes.
        if (m_communicator->beginWaveFileCopyToSd(
                path, getMusicDatDir(), -1, ~0ull, title, this, SIGNAL(commandStarted(QVariant)),
                SLOT(onFinishCommand(QVariant)), SIGNAL(commandProgress(int,int)), cancel.first,
                cancel.second.isEmpty() ? nullptr : cancel.second.constData(), suspend.first,
                suspend.second.isEmpty() ? nullptr : suspend.second.constData()))
            Q_EMIT newCommandRegistered();
    }
}

void CardAudioPlayOnlyTreeView::onFinishCommand(QVariant result)
{
    if (!result.canConvert<comm::FileCopyCommandResult>())
        return;
    const comm::FileCopyCommandResult r = result.value<comm::FileCopyCommandResult>();
    // Called for successes as well, with the code of the result. The file name tells the user
    // which of several imports is meant.
    MessageDialog::request(r.errorCode, QFileInfo(r.sourcePath).fileName());
    Q_EMIT allReloadRequired();
    Q_EMIT commandFinished(result);
}

void CardAudioPlayOnlyTreeView::sendToTrash()
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty() || !m_communicator)
        return;
    // The records are named by file, so the deletion acts on the control
    // file as it stands when it runs, after the imports queued before it.
    QStringList names;
    for (const QModelIndex &index : selected) {
        if (index.column() != 0)
            continue;
        // Rows are turned into file names now, while they still match m_cacf; a reload before the
        // job runs could give them other records.
        if (const std::optional<CardAudioInfo> info = m_cacf.getPlayOnlyData(index.row()))
            names.append(info->fullFileName());
    }
    if (names.isEmpty())
        return;
    if (m_communicator->beginCardAudioDeletion(getMusicDatDir(), names, QStringLiteral("Deleting"),
                                               connectInfo(this, SIGNAL(commandStarted(QVariant)),
                                                           SLOT(onFinishDeletion(QVariant)),
                                                           SIGNAL(commandProgress(int,int)))))
        Q_EMIT newCommandRegistered();
}

void CardAudioPlayOnlyTreeView::onFinishDeletion(QVariant result)
{
    const comm::FileCopyCommandResult r = result.value<comm::FileCopyCommandResult>();
    // No file name is passed, because one deletion job can cover several records.
    MessageDialog::request(r.errorCode, QVariant());
    Q_EMIT allReloadRequired();
    Q_EMIT commandFinished(result);
}

// ---- CardAudioRecordableTreeView --------------------------------------------

CardAudioRecordableTreeView::CardAudioRecordableTreeView(QWidget *parent)
    : CardAudioTreeView(parent)
{
    // The model is still empty here, so the height is based on the icon size until the first
    // reload.
    fixHeight();
}

bool CardAudioRecordableTreeView::isDisplayingItem(const CardAudioInfo &info) const
{
    return info.isRecordable();
}

QIcon CardAudioRecordableTreeView::icon(const CardAudioInfo &) const
{
    return QIcon(QStringLiteral(":/images/wv7.png"));
}

void CardAudioRecordableTreeView::reload(QDir folder)
{
    CardAudioTreeView::reload(folder);
    fixHeight();
}

void CardAudioRecordableTreeView::reload()
{
    CardAudioTreeView::reload();
    fixHeight();
}

void CardAudioRecordableTreeView::changeEvent(QEvent *event)
{
    CardAudioTreeView::changeEvent(event);
    // The font decides the height of rows and header, from which the fixed height is computed.
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::FontChange)
        fixHeight();
}

void CardAudioRecordableTreeView::fixHeight()
{
    // sizeHintForRow() can return -1, which the qMax() below raises to 1 so that the height stays
    // positive.
    const int row = itemModel()->rowCount() > 0 ? sizeHintForRow(0) : iconSize().height();
    // Room for five rows, the header and a margin of 10: rows of 26 and a header of 24 give 130 +
    // 24 + 10 = 164. Equal minimum and maximum keep a layout from stretching the list.
    const int height = 5 * qMax(row, 1) + header()->height() + 10;
    setMinimumHeight(height);
    setMaximumHeight(height);
}

} // namespace gui
} // namespace dman
} // namespace kov
