#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QIODevice;

namespace kov {
namespace ted {
namespace data {

// A list of parameter-set names kept in a text file, one name a line, with
// optional "$group " lines that divide it. A plain value: users read and
// append to the fields directly.
class PsDataList
{
public:
    PsDataList() = default;
    // Copies the names (with the bytes they were read as) only: the copy is
    // writable and has no groups, so that a padded or edited copy of a
    // commented list can be saved.
    PsDataList(const PsDataList &other);
    PsDataList &operator=(const PsDataList &other) = default;

    // Throws QFile::FileError 1 (read error) when the file cannot be opened,
    // leaving the list as it was.
    void load(const QString &path);
    // Writes the names; nothing for a read-only list. Throws QFile::FileError
    // 2 (write error) when the file cannot be written; the old file then
    // stays as it was.
    void save(const QString &path) const;
    void appendNa(int count);
    // Whether a list holding this name reads it back as that one name, not
    // as a comment, a blank or a group line and not split over lines: a
    // name that fails would drop out of the list on the next read and move
    // every later row to the area above.
    static bool holdsAsName(const QString &name);

    QStringList m_names;
    // Set when the file held a comment, a blank or a group line: saving would
    // lose them, so save() writes nothing.
    bool m_readOnly = false;
    // (index of the group's first name, group name)
    QList<QPair<int, QString>> m_groups;

private:
    // The list file's reading and writing, shared by the files and by
    // holdsAsName. The device is open. The file is UTF-8, or UTF-16 or
    // UTF-32 behind a byte order mark; lines end with LF or CR LF.
    static PsDataList read(QIODevice &device);
    bool write(QIODevice &device) const;
    static QString nameOfLine(QByteArrayView line);
    void takeLine(const QString &line, QByteArrayView bytes);

    // By row as read, the bytes of a name whose line is not its UTF-8 (a
    // Latin-1 letter, say), else empty: a save writes them for each row
    // that still holds that name, so that the list goes on naming the
    // file it named.
    QList<QByteArray> m_nameBytes;
};

} // namespace data
} // namespace ted
} // namespace kov
