/*
 * Reads archives through minizip in two ways. unzipOne() and unzipAll() open an archive, find or
 * step through its members and close it, and a failed close turns the result into an error.
 * ZipArchiveReader keeps its archive open and indexes the directory once, so that later reads jump
 * straight to a member. Both rely on the in-memory unzipCurrent(), which checks size and CRC
 * before handing out data. The current member is state of the open archive, so nothing may move it
 * between finding a member and reading it.
 */
#include "dm/source/util/ZipHandler.h"

#include "dm/source/util/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <minizip/unzip.h>

namespace kov {
namespace dman {
namespace etc {

namespace {

// minizip's own default on Unix compares names with case; 2 asks it to
// ignore ASCII letter case, as packages made elsewhere expect.
constexpr int kCaseInsensitive = 2;
constexpr int kNameBufferSize = 600;

// Opens and closes an archive; the close result decides the outcome, since a
// failed close means the archive was not read as it claims to be.
class ArchiveReader
{
public:
    explicit ArchiveReader(const QString &path)
        : m_file(unzOpen(ZipHandler::encodeName(QFileInfo(path).absoluteFilePath()).constData()))
    {
    }
    // Covers the paths that leave before close(), which sets the handle to null so that the
    // archive is not closed twice.
    ~ArchiveReader()
    {
        if (m_file)
            unzClose(m_file);
    }
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    unzFile handle() const { return m_file; }
    bool close()
    {
        const bool ok = unzClose(m_file) == UNZ_OK;
        m_file = nullptr;
        return ok;
    }

private:
    unzFile m_file;
};

int writeFile(const QString &path, const QByteArray &data)
{
    // Written beside the target and renamed over it, so a failed write leaves
    // what was there before.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ZipHandler::Error::TargetWrite;
    return writeAndCommit(file, data) ? ZipHandler::Error::None : ZipHandler::Error::TargetWrite;
}

} // namespace

QByteArray ZipHandler::encodeName(const QString &name)
{
    // getCurrentUnzipInfo() decodes names with the counterpart of this call, so the two must
    // change together.
    return name.toLocal8Bit();
}

// Accepts a single path component only, because the name is joined to the target folder: "a.txt"
// passes, "../a.txt", "dir/a.txt" and a folder entry such as "dir/" do not.
bool ZipHandler::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            return false;
    }
    return true;
}

bool ZipHandler::getCurrentUnzipInfo(void *archive, unz_file_info_s &info, QString &name)
{
    // minizip writes no terminator when a name fills the space it was given. The extra zeroed byte
    // ends the string then, and a longer name arrives cut to 600 bytes.
    char buffer[kNameBufferSize + 1] = {};
    if (unzGetCurrentFileInfo(static_cast<unzFile>(archive), &info, buffer, kNameBufferSize,
                              nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name = QString::fromLocal8Bit(buffer);
    return true;
}

bool ZipHandler::unzipCurrent(void *archive, QByteArray &data, qint64 maxSize)
{
    unzFile file = static_cast<unzFile>(archive);
    unz_file_info info;
    QString name;
    if (!getCurrentUnzipInfo(file, info, name))
        return false;
    // The size comes from the archive: check it before making room for it.
    if (qint64(info.uncompressed_size) > maxSize)
        return false;
    // A local buffer, so that the caller's data stays as it was on every failure.
    QByteArray buffer(qsizetype(info.uncompressed_size), '\0');
    if (unzOpenCurrentFile(file) != UNZ_OK)
        return false;
    bool ok = true;
    // An empty member has nothing to read, but it is still opened and closed, so errors from those
    // calls count.
    if (!buffer.isEmpty()) {
        const int read = unzReadCurrentFile(file, buffer.data(), unsigned(buffer.size()));
        // A short count and a negative error code both differ from the expected size and so fail
        // here.
        ok = read == buffer.size();
    }
    // Closing checks the CRC, but only once the whole member was read.
    if (unzCloseCurrentFile(file) != UNZ_OK)
        ok = false;
    if (!ok)
        return false;
    data = buffer;
    return true;
}

int ZipHandler::unzipCurrent(void *archive, const QString &targetPath)
{
    // The whole member is held in memory, so the target is not touched until size and CRC have
    // been checked.
    QByteArray data;
    if (!unzipCurrent(archive, data))
        return Error::ArchiveRead;
    return writeFile(targetPath, data);
}

int ZipHandler::unzipCurrent(void *archive, const QDir &targetDir)
{
    unz_file_info info;
    QString name;
    if (!getCurrentUnzipInfo(archive, info, name))
        return Error::ArchiveRead;
    // A refused name counts as an archive error, which also ends unzipAll() at that member.
    if (!isPlainFileName(name))
        return Error::ArchiveRead;
    return unzipCurrent(archive, targetDir.absoluteFilePath(name));
}

// Folds only ASCII capitals, in line with the case-insensitive search in unzipOne(): "Data.TXT"
// and "DATA.txt" both become "data.txt", and other bytes stay as they are.
QByteArray ZipHandler::memberKey(const QString &name)
{
    QByteArray key = encodeName(name);
    for (char &c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

int ZipHandler::unzipOne(const QString &archivePath, const QString &memberName, QByteArray &data)
{
    ArchiveReader reader(archivePath);
    if (!reader.handle())
        return Error::ArchiveRead;
    int result = Error::None;
    if (unzLocateFile(reader.handle(), encodeName(memberName).constData(), kCaseInsensitive) != UNZ_OK)
        result = Error::ArchiveRead;
    else if (!unzipCurrent(reader.handle(), data))
        result = Error::ArchiveRead;
    // data may already be filled when the close fails, so the caller must go by the result.
    if (!reader.close())
        result = Error::ArchiveRead;
    return result;
}

int ZipHandler::unzipOne(const QString &archivePath, const QString &memberName, const QString &targetPath)
{
    ArchiveReader reader(archivePath);
    if (!reader.handle())
        return Error::ArchiveRead;
    int result = Error::None;
    if (unzLocateFile(reader.handle(), encodeName(memberName).constData(), kCaseInsensitive) != UNZ_OK)
        result = Error::ArchiveRead;
    else
        result = unzipCurrent(reader.handle(), targetPath);
    // The target may already have been replaced at this point; a failed close is reported all the
    // same.
    if (!reader.close())
        result = Error::ArchiveRead;
    return result;
}

// Stops at the first member that fails; files extracted before it stay in the target folder.
int ZipHandler::unzipAll(const QString &archivePath, const QDir &targetDir)
{
    ArchiveReader reader(archivePath);
    if (!reader.handle())
        return Error::ArchiveRead;
    int result = unzGoToFirstFile(reader.handle()) == UNZ_OK ? int(Error::None) : int(Error::ArchiveRead);
    while (result == Error::None) {
        result = unzipCurrent(reader.handle(), targetDir);
        if (result != Error::None)
            break;
        const int next = unzGoToNextFile(reader.handle());
        // The regular way out, with the result still None; another code than UNZ_OK means the
        // directory could not be followed.
        if (next == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (next != UNZ_OK)
            result = Error::ArchiveRead;
    }
    if (!reader.close())
        result = Error::ArchiveRead;
    return result;
}

// ---- ZipArchiveReader ------------------------------------------------------------

ZipArchiveReader::ZipArchiveReader(const QString &archivePath)
    : m_archive(unzOpen64(ZipHandler::encodeName(QFileInfo(archivePath).absoluteFilePath()).constData()))
{
    unzFile archive = static_cast<unzFile>(m_archive);
    // With no archive the index stays empty: contains() is false, memberSize() gives -1 and read()
    // reports ArchiveRead.
    if (!archive)
        return;
    for (int step = unzGoToFirstFile(archive); step == UNZ_OK; step = unzGoToNextFile(archive)) {
        unz_file_info info;
        QString name;
        unz64_file_pos position;
        if (!ZipHandler::getCurrentUnzipInfo(archive, info, name) || unzGetFilePos64(archive, &position) != UNZ_OK)
            break;
        const QByteArray key = ZipHandler::memberKey(name);
        // The first member wins when names fold to the same key, as in a search from the start: of
        // "A.txt" and a later "a.TXT", only "A.txt" can be reached.
        if (m_entries.contains(key))
            continue;
        Entry entry;
        entry.directoryOffset = position.pos_in_zip_directory;
        entry.fileNumber = position.num_of_file;
        entry.size = info.uncompressed_size;
        m_entries.insert(key, entry);
    }
}

ZipArchiveReader::~ZipArchiveReader()
{
    if (m_archive)
        unzClose(static_cast<unzFile>(m_archive));
}

bool ZipArchiveReader::contains(const QString &memberName) const
{
    return m_entries.contains(ZipHandler::memberKey(memberName));
}

qint64 ZipArchiveReader::memberSize(const QString &memberName) const
{
    const auto found = m_entries.constFind(ZipHandler::memberKey(memberName));
    // The cap keeps a huge declared size from turning negative and passing for the -1 of a missing
    // member.
    return found == m_entries.constEnd() ? -1 : qint64(qMin<quint64>(found->size, quint64(INT64_MAX)));
}

int ZipArchiveReader::read(const QString &memberName, QByteArray &data, qint64 maxSize)
{
    if (!m_archive)
        return ZipHandler::Error::ArchiveRead;
    const auto found = m_entries.constFind(ZipHandler::memberKey(memberName));
    if (found == m_entries.constEnd())
        return ZipHandler::Error::ArchiveRead;
    unz64_file_pos position;
    position.pos_in_zip_directory = found->directoryOffset;
    position.num_of_file = found->fileNumber;
    // This moves the archive's current member, so calls on one reader must not overlap.
    if (unzGoToFilePos64(static_cast<unzFile>(m_archive), &position) != UNZ_OK)
        return ZipHandler::Error::ArchiveRead;
    return ZipHandler::unzipCurrent(m_archive, data, maxSize) ? ZipHandler::Error::None
                                                               : ZipHandler::Error::ArchiveRead;
}

// Reads the member twice, first unpacked to have its size and CRC checked, then as the compressed
// bytes stored in the archive. raw is assigned only at the end and keeps its old content on
// failure.
int ZipArchiveReader::readRaw(const QString &memberName, RawMember &raw, qint64 maxSize)
{
    QByteArray checked;
    const int error = read(memberName, checked, maxSize);
    if (error != ZipHandler::Error::None)
        return error;
    // read() left the member current.
    unzFile file = static_cast<unzFile>(m_archive);
    unz_file_info64 info;
    // Data that does not compress can grow a little when packed, so the limit has some slack: a
    // maxSize of 1000000 allows 1000000 + 1000 + 64 = 1001064 bytes. The sum is unsigned and
    // cannot overflow even for the largest qint64.
    if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.uncompressed_size != quint64(checked.size())
        || info.compressed_size > quint64(maxSize) + quint64(maxSize / 1000) + 64)
        return ZipHandler::Error::ArchiveRead;
    RawMember member;
    member.crc = quint32(info.crc);
    member.uncompressedSize = info.uncompressed_size;
    member.compressed = QByteArray(qsizetype(info.compressed_size), '\0');
    // The final 1 asks for raw mode, in which the reads below deliver the stored bytes without
    // unpacking; the call also fills in method and level.
    if (unzOpenCurrentFile2(file, &member.method, &member.level, 1) != UNZ_OK)
        return ZipHandler::Error::ArchiveRead;
    bool ok = true;
    if (!member.compressed.isEmpty())
        ok = unzReadCurrentFile(file, member.compressed.data(), unsigned(member.compressed.size()))
             == member.compressed.size();
    // Raw reads have no CRC to check at the close; the read above checked it.
    unzCloseCurrentFile(file);
    if (!ok)
        return ZipHandler::Error::ArchiveRead;
    raw = std::move(member);
    return ZipHandler::Error::None;
}

} // namespace etc
} // namespace dman
} // namespace kov
