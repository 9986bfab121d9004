/*
 * Keeps one package in memory and shows the areas of the chosen category as rows. Drops and clears
 * write to the package through setLocalFileDataToPackage, which also forgets the measured size of
 * the area, and then reload() rebuilds the rows, the label and the memory bar from the package.
 * Opening a file loads the package from a temporary copy of it, and saving writes the package and
 * opens the written file again. Sizes in m_dataSizes are measured on demand, with -1 for an area
 * not measured yet.
 */
#include "dm/source/gui/DataPackageContentsTreeView.h"

#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/SendDataChecker.h"
#include "dm/source/gui/AlphaPixmapCreator.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/gui/WaitingNotifierWindow.h"
#include "dm/source/util/DirectoryManager.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardItemModel>

namespace kov {
namespace dman {
namespace gui {

namespace PS = sysex::PS;
using file::AbstractFile;

const QString DataPackageContentsTreeView::s_packageFileFilter = QStringLiteral("Package Files (*.ZPK)");

namespace {

enum Column { AreaColumn = 0, NameColumn = 1, SizeColumn = 2 };
// A longer package file name is cut to this many characters on the label.
constexpr int kShownNameLength = 20;

// One lock guards both choosers. Code that touches openChooser() or saveChooser() must hold it,
// because those functions return references to shared objects.
QMutex &chooserMutex()
{
    static QMutex mutex;
    return mutex;
}

DataPackageContentsTreeView::FileChooser &openChooser()
{
    static DataPackageContentsTreeView::FileChooser chooser;
    return chooser;
}

DataPackageContentsTreeView::FileChooser &saveChooser()
{
    static DataPackageContentsTreeView::FileChooser chooser;
    return chooser;
}

} // namespace

// An empty function brings the normal file dialog back, since openFile() tests the chooser before
// calling it.
void DataPackageContentsTreeView::setOpenFileChooser(FileChooser chooser)
{
    QMutexLocker locker(&chooserMutex());
    openChooser() = std::move(chooser);
}

void DataPackageContentsTreeView::setSaveFileChooser(FileChooser chooser)
{
    QMutexLocker locker(&chooserMutex());
    saveChooser() = std::move(chooser);
}

DataPackageContentsTreeView::DataPackageContentsTreeView(QWidget *parent)
    : RemoteTreeView(parent)
    , m_package(QSharedPointer<file::PackageFile>::create())
{
}

int DataPackageContentsTreeView::memoryPercent(qint64 used, qint64 limit)
{
    // The used size can be negative when the areas hold less than their own empty sizes. This test
    // also keeps a zero limit out of the division.
    if (limit <= 0 || used <= 0)
        return 0;
    // Multiplying first keeps the fraction: 250 of 1000 gives 25, while 5 of 1000 gives 0 and is
    // raised to 1. Nothing caps the result, so use above the limit gives more than 100.
    const qint64 percent = used * 100 / limit;
    return int(percent == 0 ? 1 : percent);
}

const data::KeyboardInfo *DataPackageContentsTreeView::packageModel(bool reportError)
{
    const data::KeyboardInfo *model = data::KeyboardInfo::fromName(m_package->modelName());
    if (!model && reportError)
        MessageDialog::errorFileFormat(packageFileName());
    return model;
}

QString DataPackageContentsTreeView::packageFileName() const
{
    return QFileInfo(m_packageFilePath).fileName();
}

// ---- rows ----------------------------------------------------------------------------

void DataPackageContentsTreeView::reload(const data::DataCategory *category)
{
    // The old category must be kept before the new one is stored, because reload() compares the
    // two to notice a change of category.
    m_previousPackageCategory = m_packageCategory;
    m_packageCategory = category;
    reload();
}

void DataPackageContentsTreeView::reload()
{
    // Only a change of category scrolls to the top; a reload after a drop or a clear stays where
    // the user was. Making both equal afterwards keeps the next plain reload from scrolling.
    if (m_packageCategory != m_previousPackageCategory)
        scrollToTop();
    m_previousPackageCategory = m_packageCategory;
    m_currentCategory = m_packageCategory;

    storeCurrentVisualStatus();
    Q_EMIT notifyPackageFileName(QStringLiteral("Package File"));
    itemModel()->clear();

    const data::DataCategory *category = m_packageCategory;
    // With no category, or one the package has no entry for, the tree stays empty and disabled,
    // and listeners of reloaded() get an invalid QVariant.
    if (!category || !m_package->getCategoryData(category->id())) {
        setEnabled(false);
        Q_EMIT reloaded(QVariant());
        return;
    }
    setEnabled(true);
    const data::KeyboardInfo *model = packageModel(true);
    if (!model)
        return;

    const QString id = category->id();
    const int count = int(m_package->getCategoryData(id)->elements.size());
    for (int i = 0; i < count; ++i) {
        // Taken as a copy, and read again below, because setLocalFileDataToPackage may change this
        // very element in between.
        const file::PackageFileElement before = m_package->getCategoryData(id)->elements.at(i);
        // A file that was placed but not yet saved into the package may have vanished from the
        // disk since; its area is then emptied.
        if (!before.storedInPackage && !before.localFilePath.isEmpty() && !QFileInfo::exists(before.localFilePath))
            setLocalFileDataToPackage(category, i, QString());
        const file::PackageFileElement element = m_package->getCategoryData(id)->elements.at(i);
        // A negative size marks an empty area, while size 0 still counts as data. Empty areas get
        // a row too, so that the row number equals the area index, on which drops, drags and
        // clears rely.
        const bool holdsData = element.size >= 0;
        auto *name = readOnlyItem(holdsData ? element.displayName : QString(), false);
        name->setIcon(holdsData ? category->icon() : dummyCategoryIcon());
        auto *size = readOnlyItem(holdsData ? dataSizeString(qulonglong(element.size)) : QString(), true);
        size->setData(element.size, SIZE_ROLE);
        itemModel()->appendRow({readOnlyItem(model->areaNumberToUiString(category->psId(), PS::User, i), true), name, size});
    }
    if (QStandardItem *first = itemModel()->item(0, AreaColumn))
        first->setSizeHint(iconSize());
    setUnselectableToNotDragDropInterfaceColumn(itemModel());
    setHeaderTitles({QStringLiteral("Area"), QStringLiteral("File Name"), QStringLiteral("Size")});

    const QVariant copy = QVariant::fromValue(*m_package);
    reloadMemoryBar(category);
    Q_EMIT reloaded(copy);

    const QString fileName = packageFileName();
    if (!fileName.isEmpty()) {
        // A name of 20 characters is shown whole; one of 21 becomes its first 20 and three dots.
        Q_EMIT notifyPackageFileName(fileName.size() > kShownNameLength
                                         ? fileName.left(kShownNameLength) + QStringLiteral("...")
                                         : fileName);
    }

    // clear() removed the columns, so the resize modes are set anew, and only here, where the
    // model has its three columns again.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(AreaColumn, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header()->setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);
    recallPreviousVisualStatus();
}

// ---- sizes and the memory bar ------------------------------------------------------------

void DataPackageContentsTreeView::setDataSize(const data::DataCategory *category, int area, int size)
{
    if (area < 0)
        return;
    // The list grows as needed, with -1 for the gaps: setting area 3 in a new list leaves -1 for
    // areas 0 to 2.
    QList<int> &sizes = m_dataSizes[category];
    while (sizes.size() <= area)
        sizes.append(-1);
    sizes[area] = size;
}

void DataPackageContentsTreeView::allocDataSizeList(const data::DataCategory *category, int count)
{
    QList<int> &sizes = m_dataSizes[category];
    while (sizes.size() < count)
        sizes.append(-1);
}

int DataPackageContentsTreeView::getCurrentMemory(const data::DataCategory *category, int area)
{
    return getCurrentMemory(category, area, nullptr);
}

int DataPackageContentsTreeView::getCurrentMemory(const data::DataCategory *category, int area,
                                                  file::PackageFileReader *reader)
{
    if (!category || area < 0)
        return 0;
    // Makes the index valid for the reference taken next. That reference points into the list, so
    // nothing before the return may grow the list or add a category to m_dataSizes.
    allocDataSizeList(category, area + 1);
    int &cached = m_dataSizes[category][area];
    if (cached >= 0)
        return cached;
    QByteArray bytes;
    const int read = reader ? reader->getData(category->id(), area, bytes)
                            : m_package->getData(category->id(), area, bytes);
    if (read != 0) {
        // An empty area still takes its own fixed size on the keyboard.
        cached = category->psInitialDataSize();
    } else {
        // What counts is the body the category's format finds in the bytes, not the length of the
        // stored file.
        const QSharedPointer<file::JdFile> file = category->getFileFormatter();
        file->load(bytes);
        cached = int(file->body().size());
    }
    return cached;
}

qint64 DataPackageContentsTreeView::getCurrentMemory(const data::DataCategory *category)
{
    if (!category || !category->memoryDisplayRequired())
        return 0;
    const data::KeyboardInfo *model = packageModel(true);
    if (!model)
        return 0;
    // Every area is read: one pass over the archive, not one per area.
    file::PackageFileReader reader(*m_package);
    qint64 total = 0;
    for (int area = model->getAreaMinNum(category); area <= model->getAreaMaxNum(category); ++area)
        total += getCurrentMemory(category, area, &reader);
    return total;
}

void DataPackageContentsTreeView::reloadMemoryBar(const data::DataCategory *category)
{
    // The bar is hidden first, so that each early return leaves it hidden, and shown again only
    // after its values are set.
    Q_EMIT notifyMemoryDisplayRequired(false);
    if (!category || !category->memoryDisplayRequired())
        return;
    const data::KeyboardInfo *model = packageModel(true);
    if (!model)
        return;
    // These values stand for categories without a check of the entire size and give 0 percent.
    qint64 limit = 1;
    qint64 used = 0;
    if (category->entireDataSizeCheckingRequired()) {
        // The empty areas' own size is taken off both sides. With 10 areas of 100 each and 5000 in
        // all, the limit is 4000; a measured total of 2000 leaves 1000 used, which shows as 25
        // percent.
        const qint64 empty = qint64(model->getAreaCount(category)) * category->psInitialDataSize();
        limit = qint64(model->entireDataSizeForPackage(category)) - empty;
        used = getCurrentMemory(category) - empty;
    }
    Q_EMIT notifyCategoryTotalMemory(100);
    Q_EMIT notifyCategoryCurrentMemory(memoryPercent(used, limit));
    Q_EMIT notifyMemoryDisplayRequired(true);
}

// ---- drag and drop ---------------------------------------------------------------------

bool DataPackageContentsTreeView::isDroppableFileName(QString fileName)
{
    // The list must hold upper-case extensions with their dot, as only the file's suffix is
    // converted. Only the part after the last dot counts.
    return m_packageCategory
        && m_packageCategory->fileExtensions().contains(QLatin1Char('.') + QFileInfo(fileName).suffix().toUpper());
}

void DataPackageContentsTreeView::setLocalFileDataToPackage(const data::DataCategory *category, int area,
                                                           const QString &path)
{
    if (!category)
        return;
    m_package->setLocalFileData(category->id(), area, path);
    // Forgets the measured size, so that the next getCurrentMemory reads the new content.
    // Otherwise the memory bar and the drop check would go on using the old size.
    setDataSize(category, area, -1);
}

void DataPackageContentsTreeView::dropEventProc(QModelIndex target, const QMimeData *data)
{
    const data::DataCategory *category = m_packageCategory;
    if (!target.isValid() || !category)
        return;
    QStringList paths;
    // A drag that carries the application's own payload brings its paths along; other data are
    // searched for files with the category's extensions.
    if (const auto *payload = qobject_cast<const data::MimeData *>(data))
        paths = payload->filePathList;
    else
        paths = getFilePathListFromExternalMimeData(data, category->fileExtensions());
    if (paths.isEmpty())
        return;
    const data::KeyboardInfo *model = packageModel(true);
    if (!model)
        return;

    bool memoryFull = false;
    // Files go to consecutive rows from the target: three files dropped on row 5 fill rows 5, 6
    // and 7. The first one that fails or does not fit ends the loop, and those placed before it
    // stay.
    for (int i = 0; i < paths.size(); ++i) {
        AbstractFile::Error::E error = AbstractFile::Error::None;
        const QSharedPointer<file::JdFile> checked =
            SendDataChecker::execute(category, m_package->modelName(), paths.at(i), &error);
        if (!checked || error != AbstractFile::Error::None) {
            MessageDialog::request(error, QVariant(QFileInfo(paths.at(i)).fileName()));
            break;
        }
        const int area = target.row() + i;
        if (area >= itemModel()->rowCount())
            break;
        if (category->entireDataSizeCheckingRequired()) {
            // The new file replaces the area's present content, so that size is taken off first:
            // 900 in all, less 100, plus 250 makes 1050, too much for a limit of 1000. Reaching
            // the limit exactly is allowed. Files placed earlier in the same drop are already
            // counted.
            const qint64 total =
                getCurrentMemory(category) - getCurrentMemory(category, area) + checked->body().size();
            if (total > qint64(model->entireDataSizeForPackage(category))) {
                memoryFull = true;
                break;
            }
        }
        setLocalFileDataToPackage(category, area, paths.at(i));
        m_modified = true;
    }
    reload();
    if (memoryFull)
        MessageDialog::request(MessageDialog::Type::MemoryFull);
}

QMimeData *DataPackageContentsTreeView::createMimeData(QList<QModelIndex> indexes)
{
    const data::DataCategory *category = m_packageCategory;
    const file::PackageFileDataCategory *entry = category ? m_package->getCategoryData(category->id()) : nullptr;
    if (!entry)
        return nullptr;
    QList<int> rows;
    for (int row : getRowsFromIndices(indexes)) {
        // Empty areas are left out of the drag; a selection of nothing else gives null.
        if (row < entry->elements.size() && entry->elements.at(row).size >= 0)
            rows.append(row);
    }
    if (rows.isEmpty())
        return nullptr;
    auto *payload = new data::MimeData(this);
    payload->setAreaNumList(rows);
    payload->category = category;
    // The payload shares the package instead of holding a copy, so edits made later show through
    // it.
    payload->packageFile = m_package;
    return payload;
}

QPixmap DataPackageContentsTreeView::getDragPixmap(QList<QModelIndex>)
{
    if (!m_packageCategory)
        return QPixmap();
    return etc::AlphaPixmapCreator::execute(m_packageCategory->icon().pixmap(24, 24), 1.0, 0.5);
}

void DataPackageContentsTreeView::clearSelectedArea()
{
    // The rows are collected and emptied before reload(), which clears the model and the selection
    // with it.
    for (int row : getRowsFromIndices(selectedIndexes())) {
        setLocalFileDataToPackage(m_packageCategory, row, QString());
        m_modified = true;
    }
    reload();
}

void DataPackageContentsTreeView::sendToTrash()
{
    clearSelectedArea();
}

// ---- the package as a whole --------------------------------------------------------------

void DataPackageContentsTreeView::initialize()
{
    // Without a path, save() proposes a new file name instead of the last opened one.
    m_packageFilePath.clear();
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    *m_package = model ? file::PackageFile::createInitialData(model->getCategoryNameAndAreaNumList(),
                                                               model->modelName())
                       : file::PackageFile();
    m_modified = false;
    m_dataSizes.clear();
    Q_EMIT allReloadRequired();
}

void DataPackageContentsTreeView::initializeWithConfirm()
{
    if (confirmModifiedPackageSave())
        initialize();
}

bool DataPackageContentsTreeView::confirmModifiedPackageSave()
{
    // True means that the caller may discard the package. An empty package is not worth a
    // question. After Yes the result of save() decides, so a canceled file dialog or a failed
    // write also stops New or Open.
    if (!m_modified || m_package->isEmpty())
        return true;
    switch (MessageDialog::confirmModifiedPackageSave()) {
    case QMessageBox::Yes:
        return save();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void DataPackageContentsTreeView::openFile()
{
    FileChooser chooser;
    {
        QMutexLocker locker(&chooserMutex());
        // The chooser is copied so that the lock is free again before it runs. Held during the
        // dialog, the lock would block setOpenFileChooser until the user had answered.
        chooser = openChooser();
    }
    const QString title = QStringLiteral("Open Package File");
    const QString folder = etc::Settings::get()->mainDataDirectory();
    const QString path = chooser ? chooser(this, title, folder, s_packageFileFilter)
                                 : QFileDialog::getOpenFileName(this, title, folder, s_packageFileFilter);
    if (path.isEmpty())
        return;
    openSpecifiedFile(path);
    m_modified = false;
}

void DataPackageContentsTreeView::openFileWithConfirm()
{
    if (confirmModifiedPackageSave())
        openFile();
}

void DataPackageContentsTreeView::openSpecifiedFile(const QString &path)
{
    // reload(path) makes it the package's file only when it loaded.
    reload(path);
}

void DataPackageContentsTreeView::reload(QString path)
{
    WaitingNotifierWindow waiting(this);
    waiting.display();

    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        MessageDialog::errorFileRead(QFileInfo(path).fileName());
        return;
    }
    // A package is read from a copy, so that a later save may replace the
    // file the user opened. The shown package keeps reading its own copy
    // until the new one is whole: a copy that fails halfway (a full temporary
    // folder) leaves it as it was.
    auto copy = std::make_unique<QTemporaryFile>();
    if (!copy->open()) {
        MessageDialog::errorFileWrite(QVariant());
        return;
    }
    bool readFailed = false;
    bool writeFailed = false;
    char buffer[64 * 1024];
    for (;;) {
        // Both 0, the end of the file, and a negative value, an error, end the loop; only the
        // error counts as a failed read.
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n <= 0) {
            readFailed = n < 0;
            break;
        }
        if (copy->write(buffer, n) != n) {
            writeFailed = true;
            break;
        }
    }
    // The package opens the copy by its name, so buffered bytes must reach the file first. A full
    // disk may also show only at this point.
    writeFailed = writeFailed || (!readFailed && !copy->flush());
    source.close();
    if (readFailed) {
        MessageDialog::errorFileRead(QFileInfo(path).fileName());
        return;
    }
    if (writeFailed) {
        MessageDialog::errorFileWrite(QVariant());
        return;
    }
    // This deletes the former copy, from which the package read its stored areas, so the package
    // has to be loaded or initialized right after it.
    m_packageCopy = std::move(copy);

    m_packageFilePath = path;
    if (m_package->load(QFileInfo(m_packageCopy->fileName()).absoluteFilePath())) {
        m_package->updateFileSizeInfoFromZip();
    } else {
        // initialize() clears the path set above, which is why the message takes the name from the
        // argument.
        initialize();
        MessageDialog::errorFileFormat(QFileInfo(path).fileName());
    }
    // The sizes belong to the former content and must go before reload() draws the memory bar from
    // them.
    m_dataSizes.clear();
    reload();
    Q_EMIT allReloadRequired();
}

bool DataPackageContentsTreeView::save()
{
    QString proposed = m_packageFilePath;
    // A package that was never opened or saved gets a name from its model and the current date,
    // made unique in the data folder.
    if (proposed.isEmpty()) {
        const QString base =
            m_package->modelName() + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        proposed = etc::DirectoryManager(etc::Settings::get()->mainDataDirectory())
                       .getUniqueFilePath(base, QStringLiteral(".ZPK"), false);
    }
    FileChooser chooser;
    {
        QMutexLocker locker(&chooserMutex());
        chooser = saveChooser();
    }
    const QString title = QStringLiteral("Save Package File");
    const QString path = chooser ? chooser(this, title, proposed, s_packageFileFilter)
                                 : QFileDialog::getSaveFileName(this, title, proposed, s_packageFileFilter);
    if (path.isEmpty())
        return false;
    m_package->cleanInvalidLocalFile();
    if (!m_package->save(path)) {
        MessageDialog::errorFileWrite(QVariant());
        return false;
    }
    // Loading the written file makes the package read from a fresh copy of it, no longer from the
    // local files placed before, and makes the chosen path the current one.
    openSpecifiedFile(path);
    m_modified = false;
    return true;
}

void DataPackageContentsTreeView::onFinishCommand(QVariant result)
{
    // The result goes out whether or not the command succeeded; an error is reported in addition.
    Q_EMIT commandFinished(result);
    const comm::CommandErrorCode::T code = result.value<comm::BulkSendCommandResult>().errorCode;
    if (code != comm::CommandErrorCode::NoError)
        Q_EMIT notifyError(code, QString());
}

} // namespace gui
} // namespace dman
} // namespace kov
