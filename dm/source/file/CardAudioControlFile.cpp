/*
 * Reads, edits and writes a card's list of audio records, a run of fixed-size records closed by a
 * sentinel record. Loading cuts the image into records and stops at the sentinel; saving writes
 * the records in list order and puts the sentinel behind them. Play-only and recordable records
 * can each be numbered separately, and such a number is turned into a position in the whole list
 * before the record is used. Positions shift when a record is removed, so an index kept from
 * before must be looked up again.
 */
#include "dm/source/file/CardAudioControlFile.h"

#include "dm/source/util/SdCardServices.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace kov {
namespace dman {
namespace file {

namespace {

constexpr int kFormatByte = 20;
constexpr int kCountByte = 21;

// Cuts blanks at the end only; trimmed() would also drop leading ones, which count when names are
// compared. A text of blanks alone becomes empty.
QString withoutTrailingSpace(const QString &text)
{
    int end = int(text.size());
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

// --- CardAudioInfoSentinel ---

CardAudioInfoSentinel::CardAudioInfoSentinel(Format format, unsigned count)
{
    setFormat(format, count);
}

CardAudioInfoSentinel::CardAudioInfoSentinel(const QByteArray &data)
{
    setFormat(getFormat(data), getRecordableFileCount(data));
}

const QByteArray &CardAudioInfoSentinel::sentinel073()
{
    static const QByteArray constant = [] {
        QByteArray bytes(CardAudioInfo::RecordSize, char(0xFF));
        for (int i = 12; i < 20; ++i)
            bytes[i] = 0;
        return bytes;
    }();
    return constant;
}

bool CardAudioInfoSentinel::isSentinelData(const QByteArray &data)
{
    const QByteArray &constant = sentinel073();
    if (data.size() != constant.size() || data.at(0) != constant.at(0))
        return false;
    QByteArray expected = constant;
    // Bytes 20 and 21 vary between sentinels, so they are copied into the expected record; the
    // comparison then covers the other 30 bytes.
    expected[kFormatByte] = data.at(kFormatByte);
    expected[kCountByte] = data.at(kCountByte);
    if (data != expected)
        return false;
    const quint8 format = quint8(data.at(kFormatByte));
    const quint8 count = quint8(data.at(kCountByte));
    // Format 0 with count 5 passes, format 0 with count 100 does not, and a format byte of 0xFF
    // needs 0xFF as the count too.
    return (format == 0 && count <= MaxRecordableCount) || (format == 0xFF && count == 0xFF);
}

CardAudioInfoSentinel::Format CardAudioInfoSentinel::getFormat(const QByteArray &data)
{
    if (data.size() != CardAudioInfo::RecordSize)
        return Plain;
    return quint8(data.at(kFormatByte)) == 0 ? WithRecordableCount : Plain;
}

unsigned CardAudioInfoSentinel::getRecordableFileCount(const QByteArray &data)
{
    if (data.size() != CardAudioInfo::RecordSize)
        return 0;
    return quint8(data.at(kCountByte));
}

// Both constructors come through here, which keeps the count valid: 150 in format 0 is stored as
// 99, and the 0xFF count byte of a plain record becomes 0.
void CardAudioInfoSentinel::setFormat(Format format, unsigned count)
{
    if (format == WithRecordableCount) {
        m_format = WithRecordableCount;
        m_count = qMin(count, MaxRecordableCount);
    } else {
        m_format = Plain;
        m_count = 0;
    }
}

QByteArray CardAudioInfoSentinel::data() const
{
    QByteArray bytes = sentinel073();
    if (m_format == WithRecordableCount) {
        bytes[kFormatByte] = 0;
        bytes[kCountByte] = char(m_count & 0xFF);
    }
    return bytes;
}

bool CardAudioInfoSentinel::match(const QByteArray &bytes) const
{
    return bytes == data();
}

// --- CardAudioControlFile ---

const QString CardAudioControlFile::FileName = QStringLiteral("MORVEWAV.DIR");

CardAudioControlFile::CardAudioControlFile() = default;
CardAudioControlFile::~CardAudioControlFile() = default;

void CardAudioControlFile::initialize()
{
    m_records.clear();
    m_sentinel.setFormat(CardAudioInfoSentinel::Plain, 0);
}

// An empty image is valid and gives no records. Bytes after the sentinel are not looked at. The
// list is emptied at the start, so after an error it holds at most the records read before the bad
// one.
AbstractFile::Error::E CardAudioControlFile::load(QByteArray image)
{
    // A file without a sentinel keeps the sentinel the object had.
    m_records.clear();
    if (image.size() % CardAudioInfo::RecordSize != 0)
        return Error::Format;
    for (qsizetype offset = 0; offset < image.size(); offset += CardAudioInfo::RecordSize) {
        const QByteArray piece = image.mid(offset, CardAudioInfo::RecordSize);
        if (CardAudioInfoSentinel::isSentinelData(piece)) {
            m_sentinel = CardAudioInfoSentinel(piece);
            return Error::None;
        }
        CardAudioInfo info;
        info.fromByteArray(piece);
        if (!info.verifyData())
            return Error::Format;
        m_records.append(info);
    }
    return Error::None;
}

AbstractFile::Error::E CardAudioControlFile::save(QByteArray &image) const
{
    image.clear();
    for (const CardAudioInfo &info : m_records)
        image.append(info.toByteArray()); // empty for an invalid record
    image.append(m_sentinel.data());
    return Error::None;
}

bool CardAudioControlFile::verifyData()
{
    for (const CardAudioInfo &info : std::as_const(m_records)) {
        if (!info.verifyData())
            return false;
    }
    return true;
}

AbstractFile::Error::E CardAudioControlFile::saveToFileWithPermissionControl(const QString &path) const
{
    etc::SdAudioFileAttribute::detach(path);
    const Error::E result = saveToFile(path);
    // Set again by path, because a successful save has put a new file in place of the old one.
    etc::SdAudioFileAttribute::attach(path);
    return result;
}

void CardAudioControlFile::append(const CardAudioInfo &info)
{
    m_records.append(info);
}

// Walks the list and counts only records of the wanted kind. With play-only, recordable, play-only
// in the list, n = 1 and recordable = false skips index 1 and returns 2; n = 2 runs off the end
// and gives -1.
int CardAudioControlFile::getGlobalIndex(int n, bool recordable) const
{
    if (n < 0)
        return -1;
    int seen = 0;
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).isRecordable() != recordable)
            continue;
        if (seen == n)
            return i;
        ++seen;
    }
    return -1;
}

int CardAudioControlFile::getGlobalIndexFromPlayOnlyDataIndex(int n) const
{
    return getGlobalIndex(n, false);
}

int CardAudioControlFile::getGlobalIndexFromRecordableDataIndex(int n) const
{
    return getGlobalIndex(n, true);
}

std::optional<CardAudioInfo> CardAudioControlFile::getPlayOnlyData(int n) const
{
    const int index = getGlobalIndexFromPlayOnlyDataIndex(n);
    if (index < 0)
        return std::nullopt;
    return m_records.at(index);
}

std::optional<CardAudioInfo> CardAudioControlFile::getRecordableData(int n) const
{
    const int index = getGlobalIndexFromRecordableDataIndex(n);
    if (index < 0)
        return std::nullopt;
    return m_records.at(index);
}

const CardAudioInfo &CardAudioControlFile::getData(int globalIndex) const
{
    return m_records.at(globalIndex);
}

void CardAudioControlFile::replacePlayOnlyData(int n, const CardAudioInfo &info)
{
    // A failed lookup gives -1, which replaceData turns away, so an unknown n changes nothing.
    replaceData(getGlobalIndexFromPlayOnlyDataIndex(n), info);
}

void CardAudioControlFile::replaceData(int globalIndex, const CardAudioInfo &info)
{
    if (globalIndex < 0 || globalIndex >= m_records.size() || m_records.at(globalIndex).isRecordable())
        return;
    m_records[globalIndex] = info;
}

void CardAudioControlFile::removePlayOnlyData(int n)
{
    removeData(getGlobalIndexFromPlayOnlyDataIndex(n));
}

void CardAudioControlFile::removeData(int globalIndex)
{
    if (globalIndex < 0 || globalIndex >= m_records.size() || m_records.at(globalIndex).isRecordable())
        return;
    m_records.removeAt(globalIndex);
}

void CardAudioControlFile::remove(int globalIndex)
{
    removeData(globalIndex);
}

bool CardAudioControlFile::deletePlayOnlyDataFile(const QDir &folder, int n)
{
    const int index = getGlobalIndexFromPlayOnlyDataIndex(n);
    return index >= 0 && deleteDataFile(folder, index);
}

// The record supplies the file name, so the file has to be deleted before its record is removed
// from the list.
bool CardAudioControlFile::deleteDataFile(const QDir &folder, int globalIndex)
{
    if (globalIndex < 0 || globalIndex >= m_records.size() || m_records.at(globalIndex).isRecordable())
        return false;
    const QString path = folder.absoluteFilePath(m_records.at(globalIndex).fullFileName());
    etc::SdAudioFileAttribute::detach(path);
    return QFile::remove(path);
}

void CardAudioControlFile::clearNoExistPlayOnlyFileInfos(const QDir &folder)
{
    int n = 0;
    for (;;) {
        const int index = getGlobalIndexFromPlayOnlyDataIndex(n);
        if (index < 0)
            return;
        // n moves on only past a record that stays. After a removal the next play-only record
        // slides into the same n: with A, B, C and B's file missing, n = 1 removes B and then
        // tests C.
        if (QFileInfo::exists(folder.absoluteFilePath(m_records.at(index).fullFileName())))
            ++n;
        else
            m_records.removeAt(index);
    }
}

bool CardAudioControlFile::isExistSameDisplayName(const QString &name) const
{
    const QString wanted = withoutTrailingSpace(name);
    for (const CardAudioInfo &info : m_records) {
        if (withoutTrailingSpace(info.displayName) == wanted)
            return true;
    }
    return false;
}

// A free name comes back as given, neither trimmed nor shortened. Otherwise (2), (3) and so on are
// tried on the trimmed name: with "Song" and "Song(2)" taken the result is "Song(3)".
QString CardAudioControlFile::getUniqueDisplayName(const QString &name) const
{
    QString candidate = name;
    const QString base = name.trimmed();
    for (int n = 2; isExistSameDisplayName(candidate); ++n) {
        const QString suffix = QStringLiteral("(%1)").arg(n);
        QString head = base;
        // The name gives way, not the number, so that the whole fits DisplayNameLength. If the
        // limit were 10, "LongTitle" and "(2)" would become "LongTit(2)".
        if (head.size() + suffix.size() >= CardAudioInfo::DisplayNameLength)
            head = head.left(CardAudioInfo::DisplayNameLength - suffix.size());
        candidate = head + suffix;
    }
    return candidate;
}

// Splits at the last dot and ignores a leading folder: "take.one.wav" is looked up as "take.one"
// and "wav". Both parts must match in case as well.
int CardAudioControlFile::searchIndexByFileName(const QString &fileName) const
{
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).fileName == base && m_records.at(i).extension == suffix)
            return i;
    }
    return -1;
}

std::optional<CardAudioInfo> CardAudioControlFile::searchByFileName(const QString &fileName) const
{
    const int index = searchIndexByFileName(fileName);
    if (index < 0)
        return std::nullopt;
    return m_records.at(index);
}

} // namespace file
} // namespace dman
} // namespace kov
