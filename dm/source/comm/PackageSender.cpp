/*
 * Checks a package against the connected keyboard and queues its contents as bulk sends. A package
 * given by path is first copied to a temporary file and loaded from there. Unless the caller has
 * marked it as already checked, its model name, area counts and memory need are then compared with
 * the keyboard. After that, each stored area is read, converted to records and handed to the
 * communicator. Files that cannot be read or converted are noted by name and skipped, while a
 * failed queueing ends the run. Receiver, canceler and suspender must be set before send(), which
 * copies them once.
 */
#include "dm/source/comm/PackageSender.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/file/SendDataChecker.h"

#include <QFile>


namespace kov {
namespace dman {
namespace comm {

namespace PS = sysex::PS;

namespace {

const char *const kLoadingImage = ":/lcd/loading.lcd";

} // namespace

PackageSender::PackageSender(KeyboardCommunicator *communicator, QObject *parent)
    : QObject(parent)
    , m_communicator(communicator)
{
}

// The slot names are kept as pointers, not copied, so the strings must stay valid until the sends
// are queued; string literals do. Only newCommandRegistered() is connected here, and each call
// with a target adds another connection.
bool PackageSender::setSignalReceiver(const QObject *receiver, const char *startedSlot, const char *finishedSlot,
                                      const char *progressSlot, const char *newCommandRegisteredTarget)
{
    m_receiver = receiver;
    m_startedSlot = startedSlot;
    m_finishedSlot = finishedSlot;
    m_progressSlot = progressSlot;
    if (receiver && newCommandRegisteredTarget)
        return bool(connect(this, SIGNAL(newCommandRegistered()), receiver, newCommandRegisteredTarget));
    return true;
}

void PackageSender::setCanceler(const QObject *sender, const char *signal)
{
    m_cancelSender = sender;
    m_cancelSignal = signal;
}

void PackageSender::setSuspender(const QObject *sender, const char *signal)
{
    m_suspendSender = sender;
    m_suspendSignal = signal;
}

KeyboardCommunicator::ConnectInfo PackageSender::connectInfo() const
{
    KeyboardCommunicator::ConnectInfo info;
    info.receiver = m_receiver;
    info.startedSlot = m_startedSlot;
    info.finishedSlot = m_finishedSlot;
    info.progressSlot = m_progressSlot;
    info.cancelSender = m_cancelSender;
    info.cancelSignal = m_cancelSignal;
    info.suspendSender = m_suspendSender;
    info.suspendSignal = m_suspendSignal;
    return info;
}

int PackageSender::loadPackageFile(const QString &path, file::PackageFile &package)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return FileOpenError;
    const QByteArray bytes = source.readAll();
    source.close();

    // One temporary file serves every load, so a later load replaces the content an earlier
    // package was loaded from.
    if (!m_temporaryFile.open())
        return FileOpenError;
    // Emptying and rewinding keeps the tail of a longer earlier package out of this one. The flush
    // is needed because the package is loaded by file name and would miss bytes still buffered
    // here.
    if (!m_temporaryFile.resize(0) || !m_temporaryFile.seek(0) || m_temporaryFile.write(bytes) != bytes.size()
        || !m_temporaryFile.flush()) {
        return FileOpenError;
    }
    if (!package.load(m_temporaryFile.fileName()))
        return FileFormatError;
    package.updateFileSizeInfoFromZip();
    return Done;
}

int PackageSender::checkPackageFile(const QString &path)
{
    file::PackageFile package;
    const int loaded = loadPackageFile(path, package);
    if (loaded != Done)
        return loaded;
    return checkPackageFile(package);
}

int PackageSender::send(const QString &path)
{
    file::PackageFile package;
    const int loaded = loadPackageFile(path, package);
    if (loaded != Done)
        return loaded;
    return send(package);
}

// Adds up what the keyboard would hold after the send: the package's size for an area it stores,
// the keyboard's present size for the others. With sizes 100 and 200, a stored file of 150 for the
// first area and a surplus of 30, the sum is 120 + 200 = 320, which fits a capacity of 400.
bool PackageSender::checkMemoryFull(const file::PackageFileDataCategory *category, const QList<unsigned int> &sizes,
                                    unsigned int capacity, int surplus) const
{
    quint64 sum = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const int stored = category && i < category->elements.size() ? category->elements.at(i).size : -1;
        // The inner limits keep a file smaller than the surplus at 0 instead of wrapping to a huge
        // unsigned number.
        if (stored >= 0)
            sum += quint64(std::max(0, stored - std::max(0, surplus)));
        else
            sum += sizes.at(i);
    }
    // True means that it fits; a sum equal to the capacity already counts as full.
    return sum < capacity;
}

int PackageSender::checkPackageFile(file::PackageFile &package)
{
    if (!m_communicator)
        return NoCommunicator;
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    if (!model || !package.isModelMatched(model->modelName()))
        return ModelNameMismatch;

    for (const data::KeyboardDataCategoryInfo &row : model->dataCategoryInfoList) {
        const data::DataCategory *category = row.category;
        if (!category || !category->entireDataSizeCheckingRequired())
            continue;
        bool answered = false;
        // The flag tells a missing answer apart from an answer without sizes.
        const QList<unsigned int> sizes = m_communicator->getDataSizes(category->psId(), &answered);
        if (!answered)
            return CommunicationError;
        // checkMemoryFull pairs sizes and stored files by index, so the counts must agree first.
        if (sizes.size() != model->getAreaCount(category))
            return AreaCountMismatch;
        const QSharedPointer<file::JdFile> format = category->getFileFormatter();
        const int surplus = format ? format->surplusSize() : 0;
        const unsigned int capacity = model->entireDataSizeForPackage(category);
        if (!checkMemoryFull(package.getCategoryData(category->id()), sizes, capacity, surplus))
            return MemoryFull;
    }
    return Done;
}

int PackageSender::send(file::PackageFile &package)
{
    if (!m_communicator)
        return NoCommunicator;
    if (!m_alreadyChecked) {
        const int checked = checkPackageFile(package);
        if (checked != Done)
            return checked;
    }
    // Tested again because the check above may have been skipped.
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    if (!model)
        return ModelNameMismatch;

    // Cleared only after the checks, so a send refused by them leaves the lists of the previous
    // one in place.
    m_unreadableFiles.clear();
    m_checkFailedFiles.clear();
    const KeyboardCommunicator::ConnectInfo info = connectInfo();
    // Every stored area is read from one open archive.
    file::PackageFileReader reader(package);

    for (const data::KeyboardDataCategoryInfo &row : model->dataCategoryInfoList.getSendingOrderGroupSorted()) {
        const data::DataCategory *category = row.category;
        if (!category)
            continue;
        for (int i = 0; i < row.areaCount; ++i) {
            QByteArray bytes;
            const int read = reader.getData(category->id(), i, bytes);
            // This result skips the area silently; any other nonzero one puts the file on the
            // unreadable list.
            if (read == 1)
                continue;
            const QString displayName = package.getDisplayFileName(category->id(), i);
            if (read != 0) {
                m_unreadableFiles.append(displayName);
                continue;
            }
            QString dataName = QStringLiteral("Sending \"%1\"").arg(displayName);
            // The area text is formatted on its own and then appended, so a file name containing
            // %1 is not taken for a placeholder.
            if (category->existAreaDistinction()) {
                dataName += QStringLiteral(" to %1 %2")
                                .arg(category->name(), model->areaNumberToUiString(category->psId(), PS::User, i));
            }

            file::AbstractFile::Error::E error = file::AbstractFile::Error::None;
            const QSharedPointer<file::JdFile> jd =
                gui::SendDataChecker::execute(category, model->modelName(), bytes, &error);
            if (!jd || error != file::AbstractFile::Error::None) {
                m_checkFailedFiles.append(displayName);
                continue;
            }
            // Areas count from 0 in the package but from areaMinNum on the keyboard: with a
            // minimum of 1, index 0 goes to number 1.
            const QList<BulkDumpData> records = category->jdFileToBulkDumpDataList(jd.data(), i + row.areaMinNum);
            if (records.isEmpty()) {
                m_checkFailedFiles.append(displayName);
                continue;
            }
            UserDataCompareInfo compare;
            compare.compareRequested = false;
            // A send that cannot be queued means the communication thread
            // has stopped: the later ones would fail the same way.
            if (!m_communicator->beginBulkSend(records, dataName, etc::AlwaysYesChecker::shared(), compare,
                                               QString::fromLatin1(kLoadingImage), info))
                return CommunicationError;
            Q_EMIT newCommandRegistered();
        }
    }
    // Done also covers a run that skipped files, so the caller has to look at both lists to learn
    // of them.
    return Done;
}

} // namespace comm
} // namespace dman
} // namespace kov
