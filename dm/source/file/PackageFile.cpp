/*
 * Reads and writes a zip archive holding a text index and one member for each area with data.
 * load() takes in only the index: title, version and model lines, then one line per category,
 * parsed by fromString(). An area is either stored, named by its member in the archive at m_path,
 * or a computer file named by its path; PackageFileReader fetches the bytes of both kinds. save()
 * builds a new archive in a temporary file and copies it to the target as its last step. Index and
 * members agree because both take their names from getFileNameForArchive().
 */
#include "dm/source/file/PackageFile.h"

#include "dm/source/records/FileLimits.h"
#include "dm/source/util/SaveFile.h"
#include "dm/source/util/ZipHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringConverter>
#include <QTemporaryFile>
#include <QTextStream>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace kov {
namespace dman {
namespace file {

namespace {

// Separates the fields of every index line after the title, so no field may contain it;
// archiveSafeSuffix() and the hex form of the display names see to that for the area fields.
const QChar s_separator = QLatin1Char(':');
const QString s_packageControllerFileName = QStringLiteral("package.dat");
const QString s_packageTitle = QStringLiteral("MORVE KOV DATAMANAGER PACKAGE FILE");
const QString s_packageVersionKey = QStringLiteral("VERSION");
const QString s_packageVersion = QStringLiteral("1");
const QString s_packageModelNameKey = QStringLiteral("MODELNAME");
const QString s_lineFeed = QStringLiteral("\n");

// The name the temporary archive starts with; QTemporaryFile adds a unique
// ending, so two saves never share one file.
QString tempFileTemplate()
{
    static const QString path =
        QDir::temp().absoluteFilePath(QStringLiteral("bc21f100-7d89-44a9-93ea-12da4a2b6b52"));
    return path;
}

// minizip's own values: 2 makes unzLocateFile() ignore case, 8 is the deflate method and -1 leaves
// the compression level to zlib.
constexpr int kCaseInsensitive = 2;
constexpr int kDeflate = 8;
constexpr int kDefaultLevel = -1;

// A suffix goes into a member name and into the index line: keep out what
// would split the line or name a folder.
QString archiveSafeSuffix(const QString &suffix)
{
    // Unwanted characters are dropped, not replaced: "z:tn" becomes "ztn". The result may be
    // empty.
    QString safe;
    for (const QChar c : suffix) {
        if (c == s_separator || c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            continue;
        safe.append(c);
    }
    return safe;
}

// Owns a minizip handle for writing, so that each early return in save() still closes the archive.
// Copying is ruled out because two owners would close the same handle twice.
class ZipWriter
{
public:
    explicit ZipWriter(const QString &path)
        : m_file(zipOpen(etc::ZipHandler::encodeName(path).constData(), APPEND_STATUS_CREATE))
    {
    }
    ~ZipWriter()
    {
        // Covers the paths that give up early; the result of closing is lost here. A caller that
        // needs to know whether the archive is complete has to use close().
        if (m_file)
            zipClose(m_file, nullptr);
    }
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    zipFile handle() const { return m_file; }
    bool close()
    {
        // Closing writes the zip directory, without which the members can't be found, so a failure
        // here means the archive is unusable. The handle is set to null afterwards to keep the
        // destructor from closing it again.
        const bool ok = zipClose(m_file, nullptr) == ZIP_OK;
        m_file = nullptr;
        return ok;
    }

private:
    zipFile m_file;
};

bool copyToTarget(QFile &source, const QString &targetPath)
{
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed over it only when complete, so a
    // failed save keeps the previous package.
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        // read() gives a negative number on an error and 0 at the end. Taking the two for the same
        // would commit a shortened copy as a good package.
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) {
            target.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (target.write(buffer, n) != n) {
            target.cancelWriting();
            return false;
        }
    }
    return etc::commitSaveFile(target);
}

} // namespace

// ---------------------------------------------------------------- PackageFileDataCategory

QString PackageFileDataCategory::toString() const
{
    // Each area adds two fields, the member name and the display name as hex of its UTF-8 bytes.
    // With id "X" and a first area from "A.ZTN" the line is "X:0.ZTN:412e5a544e". An area without
    // data still adds two empty fields, "X::", because the place in the line is the only record of
    // the area's position.
    QString line = categoryId;
    for (int i = 0; i < elements.size(); ++i) {
        line += s_separator;
        line += getFileNameForArchive(i);
        line += s_separator;
        line += QString::fromLatin1(elements.at(i).displayName.toUtf8().toHex());
    }
    return line;
}

bool PackageFileDataCategory::fromString(const QString &line)
{
    // Empty parts must be kept, or an area without data would vanish and those behind it would
    // move up. One id plus two fields per area always gives an odd number of parts: five parts are
    // two areas, four are a damaged line.
    const QStringList parts = line.split(s_separator, Qt::KeepEmptyParts);
    if (parts.isEmpty() || parts.size() % 2 == 0)
        return false;
    const int areaCount = int(parts.size() / 2);
    if (areaCount > kMaxAreaCount)
        return false;
    // Collected in a local list, with the members assigned only at the end, so a refused line
    // leaves the object as it was.
    QList<PackageFileElement> parsed;
    parsed.reserve(areaCount);
    for (qsizetype k = 1; k + 1 < parts.size(); k += 2) {
        PackageFileElement element;
        // An area without data is marked as stored too; its empty member name is what tells it
        // apart.
        element.storedInPackage = true;
        element.memberName = parts.at(k);
        element.displayName = QString::fromUtf8(QByteArray::fromHex(parts.at(k + 1).toLatin1()));
        parsed.append(element);
    }
    categoryId = parts.first();
    elements = parsed;
    return true;
}

QString PackageFileDataCategory::getFileNameForArchive(int position) const
{
    if (position < 0 || position >= elements.size())
        return QString();
    // The name is made from the area's present position and the suffix of its source: "song.zsq"
    // at position 3 gives "3.zsq", and so does a stored member "7.zsq" moved there. An empty
    // result means the area has no data; toString() writes it as an empty field and save() skips
    // the area.
    const PackageFileElement &element = elements.at(position);
    const QString source = element.storedInPackage ? element.memberName : element.localFilePath;
    if (source.isEmpty())
        return QString();
    return QStringLiteral("%1.%2").arg(position).arg(archiveSafeSuffix(QFileInfo(source).suffix()));
}

void PackageFileDataCategory::assign(int position, const PackageFileElement &element)
{
    if (position < 0 || position >= kMaxAreaCount)
        return;
    // Fills the gap with empty areas, since a position is an index into the list: assigning
    // position 5 to a list of two makes it six long. The limit is checked first, so a wild
    // position can't make the list grow without end.
    while (elements.size() <= position)
        elements.append(PackageFileElement());
    elements[position] = element;
}

// ---------------------------------------------------------------- PackageFile

QString PackageFile::packageControllerFileName()
{
    return s_packageControllerFileName;
}

QString PackageFile::packageTitle()
{
    return s_packageTitle;
}

PackageFile PackageFile::createInitialData(const QList<QPair<QString, int>> &categoryAreaCounts,
                                           const QString &modelName)
{
    PackageFile package;
    // Sets up empty areas for each category of the model. A category with no areas gets no entry
    // at all, so getCategoryData() returns null for it; a count above kMaxAreaCount is cut down to
    // that limit.
    for (const auto &entry : categoryAreaCounts) {
        if (entry.second <= 0)
            continue;
        PackageFileDataCategory category;
        category.categoryId = entry.first;
        const int count = qMin(entry.second, PackageFileDataCategory::kMaxAreaCount);
        for (int i = 0; i < count; ++i)
            category.elements.append(PackageFileElement());
        package.m_categories.insert(entry.first, category);
    }
    package.m_modelName = modelName;
    return package;
}

QByteArray PackageFile::loadPackageControllerBinary(void *archive)
{
    // An empty array stands for every failure, a missing index as well as an unreadable one.
    // load() therefore treats an empty index as an error.
    QByteArray data;
    if (unzLocateFile(static_cast<unzFile>(archive),
                      etc::ZipHandler::encodeName(s_packageControllerFileName).constData(),
                      kCaseInsensitive) != UNZ_OK)
        return QByteArray();
    if (!etc::ZipHandler::unzipCurrent(archive, data, kMaxPackageIndexSize))
        return QByteArray();
    return data;
}

QByteArray PackageFile::loadPackageControllerBinary(const QString &path)
{
    unzFile archive = unzOpen(etc::ZipHandler::encodeName(QFileInfo(path).absoluteFilePath()).constData());
    if (!archive)
        return QByteArray();
    QByteArray data = loadPackageControllerBinary(static_cast<void *>(archive));
    // The bytes are dropped when the archive does not close properly, even though they were
    // already read.
    if (unzClose(archive) != UNZ_OK)
        return QByteArray();
    return data;
}

bool PackageFile::load(const QString &path)
{
    const QByteArray index = loadPackageControllerBinary(path);
    if (index.isEmpty())
        return false;
    m_path = path;
    return loadController(index);
}

QStringList PackageFile::byteArrayToStringList(const QByteArray &index)
{
    QStringList lines;
    QTextStream stream(index);
    // Must match toLocal8Bit() in getControlFileByteArray(); with different encodings, text
    // outside ASCII would not come back as it was written.
    stream.setEncoding(QStringConverter::System);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty())
            break; // an empty line ends the index
        lines.append(line);
    }
    return lines;
}

bool PackageFile::checkHeader(const QStringList &lines)
{
    if (lines.size() < 3)
        return false;
    if (lines.at(0) != s_packageTitle)
        return false;
    // Exactly two parts are asked for, so "VERSION:1" passes while "VERSION" and "VERSION:1:2" do
    // not. Any version other than the one written by save() is refused.
    const QStringList version = lines.at(1).split(s_separator, Qt::KeepEmptyParts);
    if (version.size() != 2 || version.at(0) != s_packageVersionKey || version.at(1) != s_packageVersion)
        return false;
    const QStringList model = lines.at(2).split(s_separator, Qt::KeepEmptyParts);
    if (model.size() != 2 || model.at(0) != s_packageModelNameKey || model.at(1).isEmpty())
        return false;
    // Set only after all three lines have passed, so a refused header keeps the earlier model
    // name.
    m_modelName = model.at(1);
    return true;
}

bool PackageFile::loadController(const QByteArray &index)
{
    const QStringList lines = byteArrayToStringList(index);
    if (lines.size() < 3)
        return false;
    if (!checkHeader(lines))
        return false;
    // The old categories go only once the header is accepted; a file of another kind leaves them
    // in place.
    m_categories.clear();
    for (qsizetype i = 3; i < lines.size(); ++i) {
        PackageFileDataCategory category;
        // A damaged category line is skipped and the rest of the package still loads, so true does
        // not mean that every line was taken.
        if (!category.fromString(lines.at(i)))
            continue;
        m_categories.insert(category.categoryId, category);
    }
    return true;
}

QByteArray PackageFile::getControlFileByteArray() const
{
    QString text = s_packageTitle + s_lineFeed;
    text += s_packageVersionKey + s_separator + s_packageVersion + s_lineFeed;
    text += s_packageModelNameKey + s_separator + m_modelName + s_lineFeed;
    for (const PackageFileDataCategory &category : m_categories)
        text += category.toString() + s_lineFeed;
    return text.toLocal8Bit();
}

bool PackageFile::updateFileSizeInfoFromZip()
{
    // One pass over the archive's directory instead of one search per area:
    // a package of a thousand phrases would otherwise read the directory a
    // thousand times.
    const etc::ZipArchiveReader archive(m_path);
    if (!archive.isOpen())
        return false;
    bool allFound = true;
    for (PackageFileDataCategory &category : m_categories) {
        for (PackageFileElement &element : category.elements) {
            // An area without a member name counts as not found and keeps the size it had. The
            // loop goes on after a miss so that the other areas still get theirs; the result is
            // true only if every area was found.
            const qint64 size = element.memberName.isEmpty() ? -1 : archive.memberSize(element.memberName);
            if (size < 0) {
                allFound = false;
                continue;
            }
            element.size = int(qMin<qint64>(size, INT_MAX));
        }
    }
    return allFound;
}

bool PackageFile::isEmpty() const
{
    // Goes by the sizes alone: a file of 0 bytes counts as data, a negative size does not. load()
    // sets no sizes, so for a package just read updateFileSizeInfoFromZip() has to run first.
    for (const PackageFileDataCategory &category : m_categories) {
        for (const PackageFileElement &element : category.elements) {
            if (element.size >= 0)
                return false;
        }
    }
    return true;
}

bool PackageFile::isModelMatched(const QString &modelName) const
{
    // Spaces around either name are ignored, but case still counts.
    return m_modelName.trimmed() == modelName.trimmed();
}

PackageFileDataCategory *PackageFile::getCategoryData(const QString &categoryId)
{
    // The pointer leads into m_categories itself, so changes through it take effect at once. Don't
    // hold on to it while categories are added or cleared.
    auto it = m_categories.find(categoryId);
    return it == m_categories.end() ? nullptr : &it.value();
}

const PackageFileDataCategory *PackageFile::getCategoryData(const QString &categoryId) const
{
    auto it = m_categories.constFind(categoryId);
    return it == m_categories.constEnd() ? nullptr : &it.value();
}

PackageFileElement PackageFile::getSamePosElement(const PackageFile *package, const QString &categoryId,
                                                  int position) const
{
    // Searches the package passed in, not this object. A null package, an unknown category and a
    // position out of range all give a default element, so callers need no checks of their own.
    if (!package)
        return PackageFileElement();
    const PackageFileDataCategory *category = package->getCategoryData(categoryId);
    if (!category || position < 0 || position >= category->elements.size())
        return PackageFileElement();
    return category->elements.at(position);
}

QString PackageFile::getDisplayFileName(const QString &categoryId, int position) const
{
    const PackageFileElement element = getSamePosElement(this, categoryId, position);
    // A stored area shows the name kept in the index, while a computer file shows its path as it
    // was given.
    return element.storedInPackage ? element.displayName : element.localFilePath;
}

bool PackageFile::fileToByteArray(const QString &path, QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The limit is tested before reading, so an oversized file never gets into memory. A short
    // read is refused as well, and the caller's data changes only on success.
    if (file.size() > kMaxUserDataFileSize)
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return false;
    data = bytes;
    return true;
}

int PackageFile::getData(const QString &categoryId, int position, QByteArray &data) const
{
    // Makes a new reader for each call, which opens the archive again for a stored area. Code that
    // reads many areas should keep one PackageFileReader, as save() does.
    return PackageFileReader(*this).getData(categoryId, position, data);
}

// ---------------------------------------------------------------- PackageFileReader

PackageFileReader::PackageFileReader(const PackageFile &package)
    : m_package(package)
{
}

// Defined here, where ZipArchiveReader is a complete type; the unique_ptr that owns it needs that
// to delete it.
PackageFileReader::~PackageFileReader() = default;

// Returns 0 on success; save() takes any other value as a failure. A stored area without a member
// name gives 1, whereas a computer-file area without a path succeeds with empty data.
int PackageFileReader::getData(const QString &categoryId, int position, QByteArray &data)
{
    const PackageFileElement element = m_package.getSamePosElement(&m_package, categoryId, position);
    if (element.storedInPackage) {
        if (element.memberName.isEmpty())
            return 1;
        // Opened with the first stored area: a package of computer files
        // alone has no archive to read.
        if (!m_archive)
            m_archive = std::make_unique<etc::ZipArchiveReader>(m_package.path());
        return m_archive->read(element.memberName, data);
    }
    if (element.localFilePath.isEmpty()) {
        data.clear(); // an area without data
        return 0;
    }
    // A computer file that has become unreadable is a failure, not an empty area.
    return PackageFile::fileToByteArray(element.localFilePath, data) ? 0 : int(etc::ZipHandler::Error::ArchiveRead);
}

void PackageFile::setLocalFileData(const QString &categoryId, int position, const QString &path)
{
    if (position < 0 || position >= PackageFileDataCategory::kMaxAreaCount)
        return;
    PackageFileElement element;
    const QFileInfo info(path);
    // An empty path or a missing file leaves the element at its defaults, and assigning that
    // clears the area. This is how cleanInvalidLocalFile() empties areas.
    const bool exists = !path.isEmpty() && info.exists();
    if (exists) {
        element.localFilePath = path;
        element.storedInPackage = false;
        element.displayName = info.fileName();
        element.size = int(qMin<qint64>(info.size(), INT_MAX));
    }
    if (PackageFileDataCategory *category = getCategoryData(categoryId)) {
        category->assign(position, element);
        return;
    }
    // There is nothing to clear in a category that does not exist, so none is created for an empty
    // area.
    if (!exists)
        return;
    PackageFileDataCategory category;
    category.categoryId = categoryId;
    category.assign(position, element);
    m_categories.insert(categoryId, category);
}

void PackageFile::cleanInvalidLocalFile()
{
    // The areas are noted first and cleared afterwards, because setLocalFileData() changes the
    // very lists this loop walks through. Stored areas are left alone: they don't depend on a file
    // on the computer.
    QList<QPair<QString, int>> invalid;
    for (const PackageFileDataCategory &category : std::as_const(m_categories)) {
        for (int i = 0; i < category.elements.size(); ++i) {
            const PackageFileElement &element = category.elements.at(i);
            if (!element.storedInPackage
                && (element.localFilePath.isEmpty() || !QFile::exists(element.localFilePath)))
                invalid.append({category.categoryId, i});
        }
    }
    for (const auto &area : invalid)
        setLocalFileData(area.first, area.second, QString());
}

bool PackageFile::appendFileToZip(void *archive, const QString &memberName, const QByteArray &data)
{
    zip_fileinfo info = {};
    if (zipOpenNewFileInZip(static_cast<zipFile>(archive), etc::ZipHandler::encodeName(memberName).constData(),
                            &info, nullptr, 0, nullptr, 0, nullptr, kDeflate, kDefaultLevel)
        != ZIP_OK)
        return false;
    bool ok = zipWriteInFileInZip(static_cast<zipFile>(archive), data.constData(), unsigned(data.size()))
        == ZIP_OK;
    // The member is closed even after a failed write, since it was opened above; either failure
    // makes the result false.
    if (zipCloseFileInZip(static_cast<zipFile>(archive)) != ZIP_OK)
        ok = false;
    return ok;
}

namespace {

// A member copied as it is stored in another archive, neither inflated nor
// deflated again.
bool appendRawToZip(void *archive, const QString &memberName, const etc::ZipArchiveReader::RawMember &raw)
{
    zip_fileinfo info = {};
    // The last argument, 1, selects raw mode: minizip writes the bytes as they come and only
    // records method and level. The method must be the one the bytes were packed with, or they
    // can't be inflated later.
    if (zipOpenNewFileInZip2(static_cast<zipFile>(archive), etc::ZipHandler::encodeName(memberName).constData(),
                             &info, nullptr, 0, nullptr, 0, nullptr, raw.method, raw.level, 1)
        != ZIP_OK)
        return false;
    bool ok = raw.compressed.isEmpty()
              || zipWriteInFileInZip(static_cast<zipFile>(archive), raw.compressed.constData(),
                                     unsigned(raw.compressed.size()))
                     == ZIP_OK;
    // In raw mode minizip sees only packed bytes and can't work out the original size and CRC
    // itself, so both are handed over from the source archive.
    if (zipCloseFileInZipRaw64(static_cast<zipFile>(archive), raw.uncompressedSize, raw.crc) != ZIP_OK)
        ok = false;
    return ok;
}

} // namespace

bool PackageFile::save(const QString &path) const
{
    // A package that came from an archive must still have a readable index there before anything
    // is written, because its stored areas will be copied from that file. A package without a path
    // skips this.
    PackageFile oldState;
    if (!m_path.isEmpty() && !oldState.load(m_path))
        return false;

    // Opening creates the file and fixes its unique name; it is then closed so that minizip can
    // open it by that name. The object has to live until the copy at the end, as its destructor
    // removes the file.
    QTemporaryFile temp(tempFileTemplate());
    if (!temp.open())
        return false;
    temp.close();

    {
        ZipWriter zip(temp.fileName());
        if (!zip.handle())
            return false;
        if (!appendFileToZip(zip.handle(), s_packageControllerFileName, getControlFileByteArray()))
            return false;
        // The old archive stays open for the whole save.
        PackageFileReader reader(*this);
        std::unique_ptr<etc::ZipArchiveReader> archive;
        for (const PackageFileDataCategory &category : m_categories) {
            for (int i = 0; i < category.elements.size(); ++i) {
                // Whether an area holds data is decided by what the index
                // writes for it (getFileNameForArchive), never by the name
                // shown: an area listed without its member would fail to
                // read after the save.
                if (category.getFileNameForArchive(i).isEmpty())
                    continue;
                // A stored area is read by its own member's name, wherever the
                // area now stands: the package editor moves stored areas
                // between positions, so the member at the same position in
                // the archive may hold another area's data. Its member is
                // copied as stored, once it was read and checked whole.
                const PackageFileElement element = getSamePosElement(this, category.categoryId, i);
                // A member keeps its bytes but may change its name: "2.ztn" moved to position 5 is
                // read as "2.ztn" and written as "5.ztn", the name the index gives for that
                // position.
                if (element.storedInPackage && !element.memberName.isEmpty()) {
                    if (!archive)
                        archive = std::make_unique<etc::ZipArchiveReader>(m_path);
                    etc::ZipArchiveReader::RawMember raw;
                    if (archive->readRaw(element.memberName, raw) != etc::ZipHandler::Error::None
                        || !appendRawToZip(zip.handle(), category.getFileNameForArchive(i), raw))
                        return false;
                    continue;
                }
                // Only computer files get this far, as stored areas without a member were skipped
                // above. One file that can't be read ends the whole save, and the target has not
                // been touched yet.
                QByteArray data;
                if (reader.getData(category.categoryId, i, data) != 0)
                    return false;
                if (!appendFileToZip(zip.handle(), category.getFileNameForArchive(i), data))
                    return false;
            }
        }
        // Closed explicitly to learn whether the directory was written; the destructor would hide
        // a failure.
        if (!zip.close())
            return false;
    }

    // The writer and both readers ended with the block above, so the finished archive can be read
    // from the start and the target may be the very package the stored areas came from.
    QFile built(temp.fileName());
    return copyToTarget(built, path);
}

} // namespace file
} // namespace dman
} // namespace kov
