/*
 * Builds and checks the binary image of user-data files: a little-endian header followed by one
 * body (Jd0File), or by a table and several bodies (Jd1File). save() joins makeCommonHeader(),
 * makeDataHeader() and the body data; load() reads the same fields back by offset and refuses the
 * image at the first one that does not fit. The CRC-32 covers only the body data, not the header
 * or the table. Versions are judged against the keyboard model selected at that moment, so the
 * results of load() and verifyData() depend on KeyboardInfo::sm_nowKeyboard.
 */
#include "dm/source/file/JdFile.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/KeySorter.h"
#include "dm/source/records/FileLimits.h"

#include <QHash>

#include <zlib.h>

namespace kov {
namespace dman {
namespace file {

using sysex::PS::Category;

namespace {

constexpr unsigned int kSingleDataFormat = 0;
constexpr unsigned int kMultiDataFormat = 1;
constexpr unsigned int kOldDataVersion = 3;
constexpr unsigned int kNewDataVersion = 4;

// These offsets serve reading only. The writing side has none: makeCommonHeader() and
// makeDataHeader() append the fields in this same order, so a change here needs the same change
// there. Offsets 20 and 24 have two meanings, and the format field at 8 has to be checked before
// either is read.
constexpr qint64 kHeaderFormatOffset = 8;
constexpr qint64 kCrcOffset = 12;
constexpr qint64 kFileVersionOffset = 16;
constexpr qint64 kCategoryOffset = 20;   // single data
constexpr qint64 kDataSizeOffset = 24;   // single data
constexpr qint64 kDataCountOffset = 20;  // multi data
constexpr qint64 kTableOffset = 24;      // multi data
constexpr qint64 kTableEntrySize = 8;

} // namespace

// ---------------------------------------------------------------- JdFile

QVariant JdFile::version() const
{
    return QVariant::fromValue<unsigned int>(m_fileVersion);
}

void JdFile::setFileVersion(unsigned int version)
{
    m_fileVersion = version;
}

qint64 JdFile::maxImageSize() const
{
    return kMaxUserDataFileSize;
}

QByteArray JdFile::makeFileId() const
{
    // Eight bytes as long as fileExt() gives three letters: a zero, the letters, 'F' and three
    // zeros. For "ZTN" that is 00 'Z' 'T' 'N' 'F' 00 00 00. The format field at offset 8 relies on
    // this length.
    QByteArray id;
    id.append('\0');
    id.append(fileExt().toLatin1());
    id.append('F');
    id.append(3, '\0');
    return id;
}

QByteArray JdFile::makeCommonHeader(const QByteArray &data) const
{
    QByteArray header = makeFileId();
    appendUnsigned(header, headerFormatId());
    appendUnsigned(header, crc32(data));
    return header;
}

AbstractFile::Error::E JdFile::convertVersion()
{
    unsigned int converted = m_fileVersion;
    const Error::E error = convertedVersion(m_fileVersion, &converted);
    // The setter runs only for a real change of version; on an error the object keeps the version
    // it had.
    if (error == Error::None && converted != m_fileVersion)
        setFileVersion(converted);
    return error;
}

AbstractFile::Error::E JdFile::convertedVersion(unsigned int version, unsigned int *converted) const
{
    // With a model of version 4, a file of version 3 or 4 gives 4 and one of version 2 is refused.
    // With a model of version 3, a file of version 4 is refused: there is no way back. Without a
    // model the current version is 0, and only a file of version 0 passes.
    const unsigned int current = currentDataVersion(mainCategory());
    *converted = version;
    if (version == current)
        return Error::None;
    if (version == kOldDataVersion && current == kNewDataVersion) {
        // Version 4 only added to what version 3 holds; the bodies are taken
        // over as they are.
        *converted = kNewDataVersion;
        return Error::None;
    }
    return Error::Format;
}

unsigned int JdFile::extractHeaderFormatId(const QByteArray &image)
{
    return readUnsigned(image, kHeaderFormatOffset);
}

unsigned int JdFile::extractCrc32(const QByteArray &image)
{
    return readUnsigned(image, kCrcOffset);
}

QByteArray JdFile::extractFileId(const QByteArray &image)
{
    return image.left(8);
}

quint32 JdFile::crc32(const QByteArray &data)
{
    // The global zlib function needs the "::", since the member of the same name hides it here.
    // Called with Z_NULL it returns the start value, which is also the result for empty data.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const auto *bytes = reinterpret_cast<const Bytef *>(data.constData());
    qsizetype remaining = data.size();
    // zlib takes the length as uInt; feed large arrays in pieces.
    while (remaining > 0) {
        const uInt chunk = uInt(qMin<qsizetype>(remaining, 1 << 30));
        crc = ::crc32(crc, bytes, chunk);
        bytes += chunk;
        remaining -= chunk;
    }
    return quint32(crc);
}

quint32 JdFile::byteArrayToUnsigned(const QByteArray &data)
{
    // Goes from the highest byte used down to the first, so the first ends up lowest: 34 12 gives
    // 0x12, then 0x1234. Bytes after the fourth are ignored and empty data gives 0. The quint8
    // cast keeps a byte of 0x80 or more from being sign-extended over the higher bits.
    quint32 value = 0;
    for (qsizetype i = qMin<qsizetype>(data.size(), 4) - 1; i >= 0; --i)
        value = (value << 8) | quint8(data.at(i));
    return value;
}

quint32 JdFile::readUnsigned(const QByteArray &image, qint64 offset)
{
    // An offset outside the image reads as 0, the same as a stored zero. Callers can't tell the
    // two apart and have to check the image length themselves.
    if (offset < 0 || offset >= image.size())
        return 0;
    return byteArrayToUnsigned(image.mid(offset, 4));
}

void JdFile::appendUnsigned(QByteArray &out, quint32 value)
{
    // Lowest byte first, the reverse of byteArrayToUnsigned(): 0x1234 is written as 34 12 00 00.
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

unsigned int JdFile::currentDataVersion(Category category)
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    return model ? model->getDataVersion(category) : 0;
}

// ---------------------------------------------------------------- Jd0File

void Jd0File::initialize()
{
    // The concrete classes call this from their own constructors, where category() already
    // resolves to their override; in the constructor of Jd0File it would still be pure virtual.
    // The version is that of the model selected now and does not follow a later change of model.
    m_body.clear();
    m_fileVersion = currentDataVersion(category());
}

AbstractFile::Error::E Jd0File::load(QByteArray image)
{
    // Everything is checked before anything is kept: a file that fails
    // leaves the object as it was.
    if (image.left(8) != makeFileId())
        return Error::Format;
    if (extractHeaderFormatId(image) != kSingleDataFormat)
        return Error::Format;
    if (extractPsCategory(image) != unsigned(category()))
        return Error::Format;
    // The length must match exactly: a body of 100 bytes needs an image of 128. This also catches
    // an image cut off inside the header, whose missing fields read as 0. The sum is made in 64
    // bits so that a huge size field cannot wrap around.
    if (qint64(image.size()) != qint64(extractDataSize(image)) + kHeaderSize)
        return Error::Format;
    const QByteArray body = image.mid(kHeaderSize);
    if (crc32(body) != extractCrc32(image))
        return Error::Format;
    unsigned int version = 0;
    const Error::E error = convertedVersion(extractFileVersion(image), &version);
    if (error != Error::None)
        return error;
    setFileVersion(version);
    setBody(body);
    return Error::None;
}

AbstractFile::Error::E Jd0File::save(QByteArray &image) const
{
    image.clear();
    // 16 bytes of common header and 12 of data header make up kHeaderSize, the point where load()
    // expects the body to begin.
    image.append(makeCommonHeader(m_body));
    image.append(makeDataHeader());
    image.append(m_body);
    return Error::None;
}

bool Jd0File::verifyData()
{
    // Turns false when another model with a different data version is selected after the file was
    // made or loaded.
    return m_fileVersion == currentDataVersion(category());
}

int Jd0File::surplusSize() const
{
    return kHeaderSize;
}

void Jd0File::setDataList(QList<JdFileBody> bodies)
{
    // The category of the one body is not looked at: a single-data file
    // knows its own.
    if (!bodies.isEmpty())
        setBody(bodies.first().data);
}

QList<JdFileBody> Jd0File::dataList() const
{
    return {JdFileBody(category(), m_body)};
}

unsigned int Jd0File::headerFormatId() const
{
    return kSingleDataFormat;
}

Category Jd0File::mainCategory() const
{
    return category();
}

bool Jd0File::isMultiData() const
{
    return false;
}

unsigned int Jd0File::extractFileVersion(const QByteArray &image)
{
    return readUnsigned(image, kFileVersionOffset);
}

unsigned int Jd0File::extractPsCategory(const QByteArray &image)
{
    return readUnsigned(image, kCategoryOffset);
}

unsigned int Jd0File::extractDataSize(const QByteArray &image)
{
    return readUnsigned(image, kDataSizeOffset);
}

QByteArray Jd0File::makeDataHeader() const
{
    QByteArray header;
    appendUnsigned(header, m_fileVersion);
    appendUnsigned(header, quint32(category()));
    appendUnsigned(header, quint32(m_body.size()));
    return header;
}

// ---------------------------------------------------------------- Jd1File

void Jd1File::initialize()
{
    m_body.clear();
    m_dataList.clear();
    m_fileVersion = currentDataVersion(mainCategory());
}

AbstractFile::Error::E Jd1File::load(QByteArray image)
{
    if (image.left(8) != makeFileId())
        return Error::Format;
    if (extractHeaderFormatId(image) != kMultiDataFormat)
        return Error::Format;
    const QList<Category> expected = categories();
    // The count is compared with categories() before it is used to size the table or drive a loop,
    // so a damaged count goes no further.
    const quint32 count = extractDataCount(image);
    if (count != quint32(expected.size()))
        return Error::Format;
    // The count is now small and known; a file too short to hold its own
    // table is damaged.
    const qint64 dataOffset = kTableOffset + kTableEntrySize * qint64(count);
    if (image.size() < dataOffset)
        return Error::Format;

    // The table is compared by how often each category occurs, not by order: a drum file may list
    // Drum before Tone, but Tone twice is refused.
    QList<QPair<quint32, quint32>> table;
    QHash<quint32, int> tableCounts;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 c = extractPsCategory(image, i);
        table.append({c, extractDataSize(image, i)});
        ++tableCounts[c];
    }
    QHash<quint32, int> expectedCounts;
    for (Category c : expected)
        ++expectedCounts[quint32(c)];
    if (tableCounts != expectedCounts)
        return Error::Format;

    // Starts behind the table, at 24 + 8 * 2 = 40 for two bodies. save() computes the CRC over the
    // same stretch, the output of concatData().
    const QByteArray region = image.mid(dataOffset);
    if (crc32(region) != extractCrc32(image))
        return Error::Format;

    QList<JdFileBody> bodies;
    qint64 offset = 0;
    for (const auto &entry : table) {
        // The size is compared with what is left instead of being added to the offset first. In a
        // region of 50 bytes with 30 already taken, a second body of up to 20 bytes passes and one
        // of 21 is refused.
        if (qint64(entry.second) > region.size() - offset)
            return Error::Format;
        bodies.append(JdFileBody(Category(entry.first), region.mid(offset, entry.second)));
        offset += entry.second;
    }
    // The bodies wait in a local list until the version has passed too, so a refused image leaves
    // the object untouched. They keep the order of the table.
    unsigned int version = 0;
    const Error::E error = convertedVersion(extractFileVersion(image), &version);
    if (error != Error::None)
        return error;
    setFileVersion(version);
    m_dataList = bodies;
    return Error::None;
}

AbstractFile::Error::E Jd1File::save(QByteArray &image) const
{
    // Cleared before the check, so a refused save hands back an empty image and not the caller's
    // old bytes.
    image.clear();
    QHash<Category, int> stored;
    for (const JdFileBody &body : m_dataList)
        ++stored[body.category];
    QHash<Category, int> expected;
    for (Category c : categories())
        ++expected[c];
    if (stored != expected)
        return Error::Format;
    const QByteArray data = concatData();
    image.append(makeCommonHeader(data));
    image.append(makeDataHeader());
    image.append(data);
    return Error::None;
}

bool Jd1File::verifyData()
{
    return m_fileVersion == currentDataVersion(mainCategory());
}

int Jd1File::surplusSize() const
{
    return int(kTableOffset + kTableEntrySize * categories().size());
}

void Jd1File::setDataList(QList<JdFileBody> bodies)
{
    using Sorter = KeySorter<Category, JdFileBody>;
    // Sorted by categories(): for a drum file given Drum, Tone, Drum, the list becomes Tone and
    // the first Drum. If a category is missing the list stays short, and save() then refuses it.
    QList<Sorter::Data> pairs;
    for (const JdFileBody &body : bodies)
        pairs.append({body.category, body});
    m_dataList.clear();
    for (const Sorter::Data &d : Sorter::sort(pairs, categories()))
        m_dataList.append(d.value);
}

QList<JdFileBody> Jd1File::dataList() const
{
    return m_dataList;
}

unsigned int Jd1File::headerFormatId() const
{
    return kMultiDataFormat;
}

bool Jd1File::isMultiData() const
{
    return true;
}

unsigned int Jd1File::extractFileVersion(const QByteArray &image)
{
    return readUnsigned(image, kFileVersionOffset);
}

unsigned int Jd1File::extractDataCount(const QByteArray &image)
{
    return readUnsigned(image, kDataCountOffset);
}

unsigned int Jd1File::extractPsCategory(const QByteArray &image, unsigned int index)
{
    return readUnsigned(image, kTableOffset + kTableEntrySize * qint64(index));
}

unsigned int Jd1File::extractDataSize(const QByteArray &image, unsigned int index)
{
    return readUnsigned(image, kTableOffset + 4 + kTableEntrySize * qint64(index));
}

QByteArray Jd1File::makeDataHeader() const
{
    // The count comes from categories() but the entries from m_dataList. They agree only after the
    // comparison in save(), so that has to come first.
    QByteArray header;
    appendUnsigned(header, m_fileVersion);
    appendUnsigned(header, quint32(categories().size()));
    for (const JdFileBody &body : m_dataList) {
        appendUnsigned(header, quint32(body.category));
        appendUnsigned(header, quint32(body.data.size()));
    }
    return header;
}

QByteArray Jd1File::concatData() const
{
    // Joined in the order of m_dataList, as in the table of makeDataHeader(). load() finds each
    // body only by adding up the sizes before it, so the two orders must stay the same.
    QByteArray data;
    for (const JdFileBody &body : m_dataList)
        data.append(body.data);
    return data;
}

} // namespace file
} // namespace dman
} // namespace kov
