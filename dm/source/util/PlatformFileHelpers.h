#pragma once

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

namespace kov {
namespace dman {
namespace etc {

// Copies files dropped from outside into a data folder, each under a name that
// does not exist there yet: the file name up to its first dot, then "(2)",
// "(3)", ... when needed, then the suffix after its last dot.
class ShellFileCopy
{
public:
    // False for an empty list and when a file could not be copied (the
    // others are still copied); true when every file was copied.
    static bool execute(const QList<QFileInfo> &files, const QDir &destination);
};

// Renames a file within its folder, also when only the letter case of its
// name changes.
class FileRenamer
{
public:
    // True when the file now has the new name. False, and nothing moved, for
    // a target in another folder, a name that begins with "." (a rename never
    // makes a hidden file), an empty or unchanged name, and a failed move.
    static bool execute(const QString &from, const QString &to);
};

// The folder below which the user's data folder lies by default.
class DefaultDataRootPath
{
public:
    // The folder "Music" in the user's home folder.
    static QString get();
};

} // namespace etc
} // namespace dman
} // namespace kov
