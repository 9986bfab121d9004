/*
 * Lists the files of one data category found in the data folder, with natural sorting and in-place
 * renaming, and moves data in and out of that folder. Rows are built in the item model from a
 * directory listing, while the view works on a sorting proxy above it, so names are read through
 * proxy indexes and joined to the folder to make paths. A drop is told apart by its source:
 * outside files are copied, package members are extracted, and keyboard areas are queued for
 * receiving. Received data comes back later in onFinishBulkReceive, which saves it and reloads the
 * list. The chosen category is kept between calls and must be set by a reload before the list has
 * content.
 */
#include "dm/source/gui/LocalTreeView.h"

#include "dm/source/comm/BulkReceiveCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/gui/AlphaPixmapCreator.h"
#include "dm/source/gui/DataPackageContentsTreeView.h"
#include "dm/source/gui/ErrorConverter.h"
#include "dm/source/gui/KeyboardEntiretyLabel.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/WaitingNotifierWindow.h"
#include "dm/source/util/AvailableFileName.h"
#include "dm/source/util/DirectoryManager.h"
#include "dm/source/util/PlatformFileHelpers.h"
#include "dm/source/util/SaveFile.h"
#include "dm/source/util/TrashBoxSender.h"

#include <QDate>
#include <QDragEnterEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardItemModel>

namespace kov {
namespace dman {
namespace gui {

namespace PS = sysex::PS;
using comm::CommandErrorCode;
using file::AbstractFile;

namespace {

// These numbers serve both the item model and the proxy. The name cell's text is the file name on
// disk; the size cell shows text and keeps the byte count under SIZE_ROLE.
enum Column { NameColumn = 0, SizeColumn = 1 };
// Digits compared as one 64-bit number at a time.
constexpr int kDigitChunk = 16;

// The part of a name the computer list works with: a received data name or
// a package member's suffix may carry anything, including folder parts.
QString safeSuffix(const QString &suffix)
{
    // Works one character at a time and puts an underscore for a forbidden or control character,
    // so the length stays the same: "mi", a tab and "d" become "mi_d".
    QString safe;
    const QSet<QChar> forbidden = etc::AvailableFileName::unavailableFileNameCharSet();
    for (const QChar c : suffix)
        safe.append(forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char('_') : c);
    return safe;
}

// True when the path names an entry directly inside the folder.
bool isInside(const QDir &folder, const QString &path)
{
    // Compares parent folders, so a path in a subfolder fails too: for the folder /a/b, /a/b/x.mid
    // passes and /a/b/c/x.mid does not.
    return QFileInfo(path).absoluteDir() == QDir(folder.absolutePath());
}

} // namespace

// ---- sorting ------------------------------------------------------------------------

int LocalTreeViewSortFilterProxyModel::fileNameCompare(const QString &left, const QString &right)
{
    // Two names that both start with digits are ordered by the value of those digits first. Text
    // comparison decides when the values are equal or when one of the names has no leading digits.
    static const QRegularExpression leadingDigits(QStringLiteral("^([0-9]+)(.*)"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    // Zeros in front must go before lengths are compared: "007" becomes "7", and "000" becomes an
    // empty string, which is shorter than any non-zero number and so sorts first.
    static const QRegularExpression leadingZeros(QStringLiteral("^0*(.*)"));
    const QRegularExpressionMatch l = leadingDigits.match(left);
    const QRegularExpressionMatch r = leadingDigits.match(right);
    if (l.hasMatch() && r.hasMatch()) {
        const QString ln = leadingZeros.match(l.captured(1)).captured(1);
        const QString rn = leadingZeros.match(r.captured(1)).captured(1);
        // Without leading zeros, more digits means a larger number, so 9 comes before 10 with no
        // conversion, however long the digits are.
        if (ln.size() != rn.size())
            return ln.size() < rn.size() ? -1 : 1;
        // Both numbers have the same length here, so their chunks line up and the first unequal
        // pair decides. Sixteen digits always fit 64 bits, while a whole 20-digit run might not;
        // that one is compared as 16 digits and then 4.
        for (qsizetype at = 0; at < ln.size(); at += kDigitChunk) {
            const qulonglong lv = ln.mid(at, kDigitChunk).toULongLong();
            const qulonglong rv = rn.mid(at, kDigitChunk).toULongLong();
            if (lv != rv)
                return lv < rv ? -1 : 1;
        }
    }
    // "01.mid" and "1.mid" tie as numbers and are told apart here. The base name ends at the first
    // dot, so the rest of the name, as in "b.mid" from "a.b.mid", counts only in the last
    // comparison, where case is ignored by raising both sides.
    const int base = QString::localeAwareCompare(QFileInfo(left).baseName(), QFileInfo(right).baseName());
    if (base != 0)
        return base;
    return QString::localeAwareCompare(QFileInfo(left).completeSuffix().toUpper(),
                                       QFileInfo(right).completeSuffix().toUpper());
}

// Compares instead of subtracting, because the difference of two 64-bit sizes may not fit the int
// that is returned.
int LocalTreeViewSortFilterProxyModel::fileSizeCompare(qint64 left, qint64 right)
{
    return left < right ? -1 : (left > right ? 1 : 0);
}

bool LocalTreeViewSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (left.column() != right.column())
        return QSortFilterProxyModel::lessThan(left, right);
    if (left.column() == NameColumn)
        return fileNameCompare(left.data().toString(), right.data().toString()) < 0;
    // Sorts by the stored byte count, not by the formatted text, in which "10" would come before
    // "9".
    if (left.column() == SizeColumn) {
        return fileSizeCompare(left.data(LocalTreeView::SIZE_ROLE).toLongLong(),
                               right.data(LocalTreeView::SIZE_ROLE).toLongLong())
            < 0;
    }
    return false;
}

// ---- renaming -----------------------------------------------------------------------

LocalTreeViewDelegate::LocalTreeViewDelegate(LocalTreeView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

// Keeps the file's type through a rename. For "song.mid", typing "tune" gives "tune.mid",
// "tune.MID" stays as typed because case is ignored, and "tune.txt" becomes "tune.txt.mid".
QString LocalTreeViewDelegate::keepSuffix(const QString &oldName, const QString &typedName)
{
    const QString oldSuffix = QFileInfo(oldName).suffix();
    if (QFileInfo(typedName).suffix().compare(oldSuffix, Qt::CaseInsensitive) != 0)
        return typedName + QLatin1Char('.') + oldSuffix;
    return typedName;
}

// The file is renamed on disk first and the row changes only if that worked, so a refused rename
// leaves the row with the name the file still has.
void LocalTreeViewDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    const QString oldName = index.data(Qt::EditRole).toString();
    const QString newName = keepSuffix(oldName, line->text());
    if (newName == oldName)
        return;
    const QDir folder = m_view->dataDirecotry();
    const QString oldPath = folder.absoluteFilePath(oldName);
    const QString newPath = folder.absoluteFilePath(newName);
    // A typed name with a folder part, such as "sub/x.mid", would move the file out of this
    // folder. The parent folders then differ and the edit is dropped.
    if (QFileInfo(newPath).absolutePath() != QFileInfo(oldPath).absolutePath())
        return;
    if (!etc::FileRenamer::execute(oldPath, newPath))
        return;
    // The base class takes the text from the editor, so the completed name must be put there
    // first. Otherwise the row would read "tune" while the file is called "tune.mid", and later
    // paths built from the row would miss the file.
    line->setText(newName);
    QStyledItemDelegate::setModelData(editor, model, index);
    Q_EMIT modelDataChanged();
}

// ---- the list -----------------------------------------------------------------------

LocalTreeView::LocalTreeView(QWidget *parent)
    : BaseTreeView(parent)
    , m_proxy(new LocalTreeViewSortFilterProxyModel(this))
{
    // A drop anywhere on a computer list goes to its folder.
    m_rowTargetedDrop = false;
    m_proxy->setSourceModel(itemModel());
    setModel(m_proxy);
    auto *delegate = new LocalTreeViewDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &LocalTreeViewDelegate::modelDataChanged, this, &LocalTreeView::fileRenamed);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would stay with the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &LocalTreeView::emitSelectedFileName);
}

QStringList LocalTreeView::acceptableFileExtensions()
{
    static QMutex mutex;
    static QStringList extensions;
    static bool built = false;
    // The list is built on the first call and kept in statics. The lock covers the building and
    // also the copy made for the caller.
    QMutexLocker locker(&mutex);
    if (!built) {
        if (const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard) {
            for (const data::DataCategory *category : model->dataCategoryInfoList.toDataCategoryList()) {
                for (const QString &extension : category->fileExtensions())
                    extensions.append(extension.toUpper());
            }
        }
        extensions << QStringLiteral(".ZPK") << QStringLiteral(".MID");
        built = true;
    }
    return extensions;
}

bool LocalTreeView::isAcceptableFileExtension(QString extension)
{
    // Entries are held in upper case with their leading dot, so the argument needs the dot as
    // well: ".mid" is found as ".MID", "mid" is not found.
    return acceptableFileExtensions().contains(extension.toUpper());
}

void LocalTreeView::reload()
{
    reload(m_currentCategory);
}

void LocalTreeView::reload(const data::DataCategory *category)
{
    // Before a category has been chosen there is nothing to list, and the rows stay as they are.
    if (!category)
        return;
    m_currentCategory = category;
    QDir folder = dataDirecotry();
    folder.setNameFilters(category->fileNameFilters());
    // Without QDir::CaseSensitive the filters match regardless of case;
    // without QDir::Hidden only visible files are listed.
    folder.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    folder.setSorting(QDir::Unsorted);
    QHash<QString, QIcon> icons;
    const QStringList extensions = category->fileExtensions();
    // Icon i belongs to extension i. The key is upper case with its dot, the same form the row
    // builder makes from a file's suffix.
    for (int i = 0; i < extensions.size(); ++i)
        icons.insert(extensions.at(i).toUpper(), category->icon(i));
    reload(folder.entryInfoList(), icons);
}

void LocalTreeView::reload(const QFileInfoList &files, const QIcon &icon)
{
    // The empty key means one icon for all files. It cannot be confused with a file that has no
    // suffix, since that one is looked up as ".".
    reload(files, QHash<QString, QIcon>{{QString(), icon}});
}

void LocalTreeView::reload(const QFileInfoList &files, const QHash<QString, QIcon> &icons)
{
    // Has to run before the rows are cleared; its counterpart, recallPreviousVisualStatus, runs
    // once the new rows are in place.
    storeCurrentVisualStatus();
    // Clearing also removes the columns and header titles, which is why the titles and resize
    // modes are set again below, after rows have brought the columns back.
    itemModel()->clear();
    for (const QFileInfo &info : files) {
        auto *name = new QStandardItem(info.fileName());
        name->setIcon(icons.contains(QString()) ? icons.value(QString())
                                                : icons.value(QLatin1Char('.') + info.suffix().toUpper()));
        name->setSizeHint(iconSize());
        auto *size = new QStandardItem(dataSizeString(qulonglong(info.size())));
        size->setEditable(false);
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        size->setData(info.size(), SIZE_ROLE);
        itemModel()->appendRow({name, size});
    }
    // The placeholder row is made unselectable, and selectedNames and createMimeData test that
    // flag, so "No File" is not taken for a file name.
    if (files.isEmpty()) {
        auto *none = new QStandardItem(QStringLiteral("No File"));
        auto *dash = new QStandardItem(QStringLiteral("-"));
        for (QStandardItem *item : {none, dash}) {
            item->setSelectable(false);
            item->setEditable(false);
            item->setDragEnabled(false);
        }
        itemModel()->appendRow({none, dash});
    }
    clearSelection();
    // Clearing the model resets the selection without a selectionChanged signal, so listeners are
    // told here that nothing is selected.
    Q_EMIT selected(QStringList());
    setUnselectableToNotDragDropInterfaceColumn(itemModel());
    setHeaderTitles({QStringLiteral("File Name"), QStringLiteral("Size")});
    recallPreviousVisualStatus();
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header()->setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);
}

QStringList LocalTreeView::selectedNames() const
{
    QStringList names;
    // The selection holds an index for each selected cell. Taking the name column alone gives one
    // entry per row and leaves the size text out.
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        if (index.column() == NameColumn && (index.flags() & Qt::ItemIsSelectable))
            names.append(index.data().toString());
    }
    return names;
}

void LocalTreeView::emitSelectedFileName(const QItemSelection &, const QItemSelection &)
{
    QStringList paths;
    const QDir folder = dataDirecotry();
    for (const QString &name : selectedNames())
        paths.append(folder.absoluteFilePath(name));
    Q_EMIT selected(paths);
}

bool LocalTreeView::deleteSelectedFile()
{
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    const QStringList names = selectedNames();
    if (names.isEmpty())
        return false;
    // At least one name was found, so the index list is not empty. Row and column are copied now
    // because the reload below makes the index invalid.
    const QModelIndex first = indexes.first();
    const int row = first.row();
    const int column = first.column();

    WaitingNotifierWindow waiting(this);
    waiting.display();
    const QDir folder = dataDirecotry();
    bool failed = false;
    // A file that cannot be sent does not stop the others; one message after the loop covers all
    // failures.
    for (const QString &name : names) {
        if (!etc::TrashBoxSender::send(folder.absoluteFilePath(name)))
            failed = true;
    }
    if (failed)
        MessageDialog::request(MessageDialog::Type::FileWriteError);
    reload();
    // The selection stays near the files that went.
    const QModelIndex near = model()->index(qMin(row, model()->rowCount() - 1), column);
    // The row is limited to the last one left: after deleting row 4 of rows 0 to 4, row 3 is
    // selected. The placeholder of an empty folder fails the flag test and stays unselected.
    if (near.isValid() && (near.flags() & Qt::ItemIsSelectable))
        selectionModel()->select(near, QItemSelectionModel::Select);
    return !failed;
}

void LocalTreeView::sendToTrash()
{
    deleteSelectedFile();
    Q_EMIT fileDeleted();
}

// ---- drag and drop -------------------------------------------------------------------

QMimeData *LocalTreeView::createMimeData(QList<QModelIndex> indexes)
{
    QStringList paths;
    const QDir folder = dataDirecotry();
    for (const QModelIndex &index : indexes) {
        if (index.column() == NameColumn && (index.flags() & Qt::ItemIsSelectable))
            paths.append(folder.absoluteFilePath(index.data().toString()));
    }
    if (paths.isEmpty())
        return nullptr;
    // Carries the paths twice: as a plain list with the category for drops inside this program,
    // and as standard URLs that other programs understand.
    auto *payload = new data::MimeData(this);
    payload->filePathList = paths;
    payload->setUrls(makeUrlList(paths));
    payload->category = m_currentCategory;
    return payload;
}

QPixmap LocalTreeView::getDragPixmap(QList<QModelIndex>)
{
    if (!m_currentCategory)
        return QPixmap();
    return etc::AlphaPixmapCreator::execute(m_currentCategory->icon().pixmap(24, 24), 1.0, 0.5);
}

void LocalTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    BaseTreeView::dragEnterEvent(event);
    // A drag from within the program keeps the answer of the base class. For outside data that
    // answer is replaced below: refused, unless a local file with an acceptable extension is
    // found.
    if (qobject_cast<const data::MimeData *>(event->mimeData()))
        return;
    event->ignore();
    for (const QUrl &url : event->mimeData()->urls()) {
        // One fitting file is enough to accept the whole drag; copyDroppedFiles sorts out the
        // others after the drop.
        if (url.isLocalFile() && isAcceptableFileExtension(QLatin1Char('.') + QFileInfo(url.toLocalFile()).suffix())) {
            event->accept();
            return;
        }
    }
}

void LocalTreeView::dropEventProc(QModelIndex, const QMimeData *data)
{
    const auto *payload = qobject_cast<const data::MimeData *>(data);
    if (!payload) {
        copyDroppedFiles(getFilePathListFromExternalMimeData(data, QStringList()));
    } else if (qobject_cast<KeyboardEntiretyLabel *>(payload->sourceWidget)) {
        Q_EMIT entiretyKeyboardDropped();
    } else if (qobject_cast<DataPackageContentsTreeView *>(payload->sourceWidget)) {
        packageInsideDataDropped(payload);
    } else {
        // Areas of the keyboard list: the category travels with them.
        const data::DataCategory *category = payload->category ? payload->category : m_currentCategory;
        // An area without a compare record in the payload is skipped, as the receive needs that
        // record.
        for (int area : payload->areaNumList) {
            const auto record = payload->compareInfoMap.constFind(area);
            if (record != payload->compareInfoMap.constEnd())
                receiveFromKeyboard(category, area, record.value());
        }
    }
    // Shows copied and extracted files at once. Data queued from the keyboard appears later, when
    // onFinishBulkReceive reloads the list.
    reload();
}

void LocalTreeView::copyDroppedFiles(const QStringList &paths)
{
    QList<QFileInfo> files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Folders are left out even when their name ends in an acceptable extension.
        if (info.isFile() && isAcceptableFileExtension(QLatin1Char('.') + info.suffix()))
            files.append(info);
    }
    if (!files.isEmpty())
        etc::ShellFileCopy::execute(files, dataDirecotry());
}

void LocalTreeView::packageInsideDataDropped(const data::MimeData *payload)
{
    // The package may have gone with its editor while the drag ran.
    const QSharedPointer<file::PackageFile> package = payload ? payload->packageFile.toStrongRef() : nullptr;
    // The strong reference taken above also keeps the package alive while the reader works on it.
    if (!package || !payload->category)
        return;
    const QDir folder = dataDirecotry();
    const etc::DirectoryManager manager(folder);
    const QString id = payload->category->id();
    // One open archive for all the areas dragged out.
    file::PackageFileReader reader(*package);
    for (int index : payload->areaNumList) {
        // The member's name comes from the package: only its last part, made
        // safe, becomes a file name in this folder.
        const QFileInfo display(QFileInfo(package->getDisplayFileName(id, index)).fileName());
        const QString base = etc::AvailableFileName::get(display.baseName());
        const QString suffix = safeSuffix(display.completeSuffix());
        const QString path = manager.getUniqueFilePath(base, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix,
                                                       false);
        QByteArray bytes;
        // Zero means the read succeeded. An empty member is treated as a failed read, so no empty
        // file is made, and the loop goes on with the next area.
        if (reader.getData(id, index, bytes) != 0 || bytes.isEmpty()) {
            MessageDialog::errorFileRead(display.fileName());
            continue;
        }
        // Last test before writing: the final path must lie directly in the folder, whatever the
        // package named its member.
        if (!isInside(folder, path)) {
            MessageDialog::errorFileWrite(display.fileName());
            continue;
        }
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
        // leaves no half-written file under the final name.
        QSaveFile target(path);
        if (!target.open(QIODevice::WriteOnly) || !etc::writeAndCommit(target, bytes))
            MessageDialog::errorFileWrite(QVariant());
    }
}

// ---- receiving -----------------------------------------------------------------------

void LocalTreeView::receiveFromKeyboard(const data::DataCategory *category, int area,
                                        const comm::UserDataCompareInfo &record)
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    if (!m_communicator || !category || !model)
        return;
    QString title;
    // The label takes the area's offset from the category's first area: with a first area of 5,
    // area 7 is passed on as 2.
    if (category->existAreaDistinction()) {
        title = QStringLiteral("Receiving from ") + category->name() + QStringLiteral(" Area ")
            + model->areaNumberToUiString(category->psId(), PS::User, area - model->getAreaMinNum(category));
    } else {
        title = QStringLiteral("Receiving ") + category->name() + QStringLiteral(" Data");
    }

    // Nothing is received into a folder that cannot take the file.
    const QString probe = etc::DirectoryManager(dataDirecotry()).getRandomUniqueFilePath(QStringLiteral("dummy"), false);
    // Creates and removes a randomly named file to learn whether the folder can be written to,
    // before the keyboard is asked for anything.
    QFile test(probe);
    if (!test.open(QIODevice::WriteOnly)) {
        MessageDialog::request(CommandErrorCode::FileWrite);
        return;
    }
    test.close();
    test.remove();

    // One area may consist of several blocks. Categories and numbers belong together by position,
    // and the loop ends with the shorter list.
    QList<comm::BulkDumpData> blocks;
    const QList<PS::Category> categories = category->psIdList();
    const QList<int> numbers = category->getUserAreaCorresponding(category->uiPsIdIndex(), area);
    for (int i = 0; i < categories.size() && i < numbers.size(); ++i)
        blocks.append(comm::BulkDumpData(categories.at(i), category->transferModeTargetMemType(),
                                         unsigned(numbers.at(i))));
    if (!m_communicator->beginBulkReceive(blocks, title, record,
                                          connectInfo(this, SLOT(emitCommandTitle(QVariant)),
                                                      SLOT(onFinishBulkReceive(QVariant)),
                                                      SLOT(emitCommandProgress(int,int)))))
        return;
    // Counted only once the receive has been accepted, because onFinishBulkReceive takes one off
    // per result and uses zero to recognise the end of a batch.
    ++m_pendingReceives;
    Q_EMIT newCommandRegistered();
}

void LocalTreeView::emitCommandTitle(QVariant title)
{
    Q_EMIT commandStarted(title);
}

void LocalTreeView::emitCommandProgress(int current, int maximum)
{
    Q_EMIT commandProgress(current, maximum);
}

void LocalTreeView::onFinishBulkReceive(QVariant result)
{
    // Passed on before any check, so listeners hear of the end even when the method returns early.
    Q_EMIT commandFinished(result);
    // Must come before the zero test below. With two areas queued, the first result leaves 1 and
    // the second leaves 0, which lets the end command go out. The count does not fall below zero.
    m_pendingReceives = qMax(0, m_pendingReceives - 1);
    if (!m_communicator || !result.canConvert<comm::BulkReceiveCommandResult>())
        return;
    const comm::BulkReceiveCommandResult received = result.value<comm::BulkReceiveCommandResult>();
    // The refusal is registered with the category and number of the failed data, and nothing is
    // saved.
    if (!received.succeeded) {
        m_communicator->registerRejectCommand(received.category, received.number);
        MessageDialog::request(received.errorCode);
        return;
    }

    const comm::BulkDumpData main(received.category, received.memType, received.number, received.data);
    const comm::BulkDumpData &last = received.others.isEmpty() ? main : received.others.last();
    // The end command names the last block of the result, or the main one if there are no others.
    // It is registered before saving, so the retry question does not hold it back.
    if (m_pendingReceives == 0 && m_communicator->registerMultipleBulkSendEndCommand(last.category, last.number))
        Q_EMIT multipleBulkSendEndCommandStarted();

    // The category comes from the result, not from the list, which may have been switched to
    // another one since the receive was queued.
    const data::DataCategory *category = data::DataCategory::fromPsId(received.category, int(received.number));
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    if (!category || !model)
        return;
    // Categories with a fixed user name get the model name and six date digits; others use the
    // received name without its surrounding spaces. Both pass through AvailableFileName before
    // they become a file name.
    QString base;
    if (category->isFixedUserName())
        base = model->modelName() + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    else
        base = received.name.trimmed();
    // The main block goes first and the others keep their order, which is the order in which they
    // are handed to the file formatter.
    QList<comm::BulkDumpData> bodies{main};
    bodies += received.others;
    saveReceivedFile(category, bodies, etc::AvailableFileName::get(base));
    reload();
}

void LocalTreeView::saveReceivedFile(const data::DataCategory *category, const QList<comm::BulkDumpData> &bodies,
                                     const QString &baseName)
{
    const QSharedPointer<file::JdFile> file = category->getFileFormatter();
    if (!file)
        return;
    QList<file::JdFileBody> list;
    for (const comm::BulkDumpData &body : bodies)
        list.append(file::JdFileBody(body.category, body.data));
    file->setDataList(list);

    // Repeats until the file is saved or the user declines. The unique path is worked out again on
    // each try, so a name taken in the meantime is not reused.
    for (;;) {
        const QString path =
            etc::DirectoryManager(dataDirecotry()).getUniqueFilePath(baseName, category->fileExtension(), false);
        const AbstractFile::Error::E error = file->saveToFile(path);
        if (error == AbstractFile::Error::None)
            return;
        // The data exist nowhere else: ask before letting them go.
        const QString text = MessageDialog::messageText(
                                 etc::ErrorConverter::AbstractFileErrorToMessageDialogType(error),
                                 QFileInfo(path).fileName())
            + QStringLiteral("\nRetry?");
        if (!MessageDialog::confirm(text))
            return;
    }
}

} // namespace gui
} // namespace dman
} // namespace kov
