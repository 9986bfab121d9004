#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

namespace kov {
namespace dman {
namespace etc {
class ZipArchiveReader;
}
namespace file {

// One user area of a package: empty, a member of the package archive, or a
// computer file to be put into the archive at the next save.
class PackageFileElement
{
public:
    QString localFilePath;      // the computer file assigned to the area
    bool storedInPackage = true; // the data are (or stay) a member of the archive
    QString memberName;         // the archive member holding the area's file
    QString displayName;        // the file name shown for the area
    int size = -1;              // bytes of the area's file; -1 when empty or not read

    void copyFrom(const PackageFileElement &other) { *this = other; }
};

// The areas of one data category, position i being user area i.
class PackageFileDataCategory
{
public:
    // No model has more user areas than this in one category; an index line
    // listing more is treated as damaged.
    static constexpr int kMaxAreaCount = 4096;

    QString categoryId;
    QList<PackageFileElement> elements;

    void copyFrom(const PackageFileDataCategory &other) { *this = other; }

    // The category's line of the index, without line end.
    QString toString() const;
    // Parses an index line; false (and nothing changed) when it has an even
    // number of fields or too many areas.
    bool fromString(const QString &line);
    // "<position>.<suffix>", or empty for an empty area or a position
    // outside the list.
    QString getFileNameForArchive(int position) const;
    // Stores a copy at the position, growing the list with empty areas.
    void assign(int position, const PackageFileElement &element);
};

// A package in memory: for every data category a list of areas. The archive
// is a zip whose first member "package.dat" is the index.
class PackageFile
{
public:
    PackageFile() = default;

    static PackageFile createInitialData(const QList<QPair<QString, int>> &categoryAreaCounts,
                                         const QString &modelName);

    // Reads and parses the index; member sizes are not read.
    bool load(const QString &path);
    // Sets every area's size from its member; false when some member is
    // missing (sizes of those stay as they were).
    bool updateFileSizeInfoFromZip();
    // Writes the package as a new archive at the path. Fails, leaving any
    // file at the path as it was, when the current archive does not load or
    // the data of an area listed in the index cannot be obtained. The object
    // itself is not changed.
    bool save(const QString &path) const;

    bool isEmpty() const;
    bool isModelMatched(const QString &modelName) const;
    PackageFileDataCategory *getCategoryData(const QString &categoryId);
    const PackageFileDataCategory *getCategoryData(const QString &categoryId) const;
    PackageFileElement getSamePosElement(const PackageFile *package, const QString &categoryId,
                                         int position) const;
    QString getDisplayFileName(const QString &categoryId, int position) const;
    // 0 with the area's file bytes; 1 for a stored area without member;
    // 2 when the member or the computer file cannot be read whole.
    int getData(const QString &categoryId, int position, QByteArray &data) const;
    void setLocalFileData(const QString &categoryId, int position, const QString &path);
    void cleanInvalidLocalFile();

    void copyFrom(const PackageFile &other) { *this = other; }
    bool verifyData() const { return true; }

    QString path() const { return m_path; }
    QString modelName() const { return m_modelName; }
    const QMap<QString, PackageFileDataCategory> &categories() const { return m_categories; }

    // The index: parsing and writing it.
    bool loadController(const QByteArray &index);
    QByteArray getControlFileByteArray() const;
    static QStringList byteArrayToStringList(const QByteArray &index);

    static QString packageControllerFileName();
    static QString packageTitle();

private:
    friend class PackageFileReader;

    bool checkHeader(const QStringList &lines);
    static QByteArray loadPackageControllerBinary(const QString &path);
    static QByteArray loadPackageControllerBinary(void *archive);
    static bool appendFileToZip(void *archive, const QString &memberName, const QByteArray &data);
    // The whole file, or false when it cannot be read whole (or is larger
    // than any user-data file can be).
    static bool fileToByteArray(const QString &path, QByteArray &data);

    QMap<QString, PackageFileDataCategory> m_categories;
    QString m_path;
    QString m_modelName;
};

// Reads many areas of one package with its archive open for the whole
// batch: the archive's directory is walked once and every stored area's
// member is reached at its recorded position. The package must outlive the
// reader and stay unchanged while it reads.
class PackageFileReader
{
public:
    explicit PackageFileReader(const PackageFile &package);
    ~PackageFileReader();
    PackageFileReader(const PackageFileReader &) = delete;
    PackageFileReader &operator=(const PackageFileReader &) = delete;

    // As PackageFile::getData.
    int getData(const QString &categoryId, int position, QByteArray &data);

private:
    const PackageFile &m_package;
    std::unique_ptr<etc::ZipArchiveReader> m_archive;
};

} // namespace file
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::file::PackageFile)
