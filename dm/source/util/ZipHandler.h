#pragma once

#include "dm/source/records/FileLimits.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QString>

struct unz_file_info_s;

namespace kov {
namespace dman {
namespace etc {

// Reads members of zip archives through minizip. Packages write their own
// archives; see PackageFile.
class ZipHandler
{
public:
    class Error
    {
    public:
        enum T {
            None = 0,
            // The archive cannot be opened, lacks the member, or the member
            // cannot be read whole and intact.
            ArchiveRead = 2,
            // The target file cannot be written whole.
            TargetWrite = 3
        };
    };

    ZipHandler() = delete;

    // Member names are looked up with ASCII letter case ignored.
    static int unzipOne(const QString &archivePath, const QString &memberName, QByteArray &data);
    static int unzipOne(const QString &archivePath, const QString &memberName, const QString &targetPath);
    // Every member into the folder, each under its own name. A member whose
    // name is not a plain file name is refused, so nothing is written outside
    // the folder.
    static int unzipAll(const QString &archivePath, const QDir &targetDir);

    // On the current member of an archive opened by the caller (an unzFile).
    // A member larger than maxSize is refused before any buffer is made; on
    // failure data is left as it was.
    static bool unzipCurrent(void *archive, QByteArray &data,
                             qint64 maxSize = file::kMaxUserDataFileSize);
    static int unzipCurrent(void *archive, const QString &targetPath);
    static int unzipCurrent(void *archive, const QDir &targetDir);
    static bool getCurrentUnzipInfo(void *archive, unz_file_info_s &info, QString &name);

    // The archive-side form of a path or member name (minizip takes bytes).
    static QByteArray encodeName(const QString &name);
    // True for a name that stays inside any folder it is joined to: not
    // empty, not "." or "..", no folder separator, no NUL.
    static bool isPlainFileName(const QString &name);
    // How member names are matched: their archive bytes with ASCII letter
    // case ignored.
    static QByteArray memberKey(const QString &name);
};

// An archive open for a batch of reads. Its directory is walked once when it
// opens; every member is then reached at its recorded position, where a
// search by name would walk the directory from the start for each one.
class ZipArchiveReader
{
public:
    explicit ZipArchiveReader(const QString &archivePath);
    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader &) = delete;
    ZipArchiveReader &operator=(const ZipArchiveReader &) = delete;

    bool isOpen() const { return m_archive != nullptr; }
    bool contains(const QString &memberName) const;
    // The uncompressed size the directory gives, or -1 for no such member.
    qint64 memberSize(const QString &memberName) const;
    // ZipHandler's result codes. Where a name occurs twice the first member
    // counts, as a search would find it. A member larger than maxSize is
    // refused before any buffer is made.
    int read(const QString &memberName, QByteArray &data, qint64 maxSize = file::kMaxUserDataFileSize);

    // A member as it is stored: its compressed bytes and what another archive
    // needs to hold them unchanged.
    struct RawMember {
        QByteArray compressed;
        int method = 0;
        int level = 0;
        quint32 crc = 0;
        quint64 uncompressedSize = 0;
    };
    // The member's stored bytes, once it was read whole and its CRC checked
    // (what read() refuses, this refuses too). Copying them into another
    // archive spares inflating and deflating again.
    int readRaw(const QString &memberName, RawMember &raw, qint64 maxSize = file::kMaxUserDataFileSize);

private:
    struct Entry {
        quint64 directoryOffset = 0;
        quint64 fileNumber = 0;
        quint64 size = 0;
    };
    void *m_archive = nullptr;
    QHash<QByteArray, Entry> m_entries;
};

} // namespace etc
} // namespace dman
} // namespace kov
