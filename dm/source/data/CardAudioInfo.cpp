/*
 * Converts the description of an audio file on a card to and from a record of fixed size. Text
 * fields sit at offsets 0, 8 and 20, the type is one byte at 11, and size and play time are
 * little-endian 32-bit values at 12 and 16. Writing and reading must keep the same offsets.
 */
#include "dm/source/data/CardAudioInfo.h"

#include <QtEndian>

namespace kov {
namespace dman {
namespace file {

namespace {

// Characters outside Latin-1 become "?": the card keeps 8-bit text.
void putText(QByteArray &record, int offset, int length, const QString &text)
{
    // Shorter text leaves the filler bytes already in the record.
    const QByteArray bytes = text.toLatin1();
    for (int i = 0; i < length && i < bytes.size(); ++i)
        record[offset + i] = bytes.at(i);
}

QString takeText(const QByteArray &record, int offset, int length)
{
    const QByteArray field = record.mid(offset, length);
    // A field that is filled completely has no terminator, so its full length is taken.
    const int end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}

} // namespace

CardAudioInfo::CardAudioInfo(const QString &f, const QString &e, int t, quint32 size, quint32 time,
                             const QString &name)
    : fileName(f)
    , extension(e)
    , type(t)
    , dataSize(size)
    , playTime(time)
    , displayName(name)
{
}

QString CardAudioInfo::fullFileName() const
{
    return fileName + QLatin1Char('.') + extension;
}

bool CardAudioInfo::verifyData() const
{
    // The cast turns a negative type into a huge number, so one comparison refuses both ends: -1
    // becomes 4294967295.
    return fileName.size() <= FileNameLength && extension.size() <= ExtensionLength
        && displayName.size() <= DisplayNameLength && unsigned(type) <= PlayOnly441;
}

QByteArray CardAudioInfo::toByteArray() const
{
    if (!verifyData())
        return QByteArray();
    QByteArray record(RecordSize, '\0');
    putText(record, 0, FileNameLength, fileName);
    putText(record, 8, ExtensionLength, extension);
    record[11] = char(type);
    qToLittleEndian<quint32>(dataSize, record.data() + 12);
    qToLittleEndian<quint32>(playTime, record.data() + 16);
    // The other text fields are padded with zero bytes, this one with spaces, which must be laid
    // down before the text.
    record.replace(20, DisplayNameLength, QByteArray(DisplayNameLength, ' '));
    putText(record, 20, DisplayNameLength, displayName);
    return record;
}

bool CardAudioInfo::fromByteArray(const QByteArray &data)
{
    // Checked before any member is assigned, so a refused record leaves the object unchanged.
    if (data.size() != RecordSize)
        return false;
    fileName = takeText(data, 0, FileNameLength);
    extension = takeText(data, 8, ExtensionLength);
    // Read as unsigned: a byte of 200 stays 200 even where char is signed.
    type = quint8(data.at(11));
    dataSize = qFromLittleEndian<quint32>(data.constData() + 12);
    playTime = qFromLittleEndian<quint32>(data.constData() + 16);
    displayName = takeText(data, 20, DisplayNameLength);
    return true;
}

} // namespace file
} // namespace dman
} // namespace kov
