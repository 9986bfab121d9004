#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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
    // Copies the names only: the copy is writable and has no groups, so that
    // a padded or edited copy of a commented list can be saved.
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

    QStringList m_names;
    // Set when the file held a comment, a blank or a group line: saving would
    // lose them, so save() writes nothing.
    bool m_readOnly = false;
    // (index of the group's first name, group name)
    QList<QPair<int, QString>> m_groups;
};

} // namespace data
} // namespace ted
} // namespace kov
