#include "dm/source/util/PlatformFileHelpers.h"

#include "dm/source/util/DirectoryManager.h"

#include <QFile>
#include <QTemporaryFile>

namespace kov {
namespace dman {
namespace etc {

namespace {

// A name in folder that no file has at this moment. Moving onto it cannot
// replace a file that appears meanwhile: a move never overwrites.
QString freeTemporaryPath(const QString &folder)
{
    QTemporaryFile reserve(QDir(folder).filePath(QStringLiteral(".morve_tmp_XXXXXX")));
    if (!reserve.open())
        return QString();
    const QString path = reserve.fileName();
    reserve.close();
    reserve.remove();
    return path;
}

} // namespace

bool ShellFileCopy::execute(const QList<QFileInfo> &files, const QDir &destination)
{
    if (files.isEmpty())
        return false;
    const DirectoryManager target(destination);
    bool allCopied = true;
    for (const QFileInfo &file : files) {
        // The name up to its first dot, the suffix after its last one.
        const QString base = file.fileName().section(QLatin1Char('.'), 0, 0);
        const QString extension = QLatin1Char('.') + file.suffix();
        const QString path = target.getUniqueFilePath(base, extension, false);
        // The copy never replaces a file: one that appeared meanwhile makes
        // it fail, and the failure is reported.
        if (!QFile::copy(file.absoluteFilePath(), path))
            allCopied = false;
    }
    return allCopied;
}

bool FileRenamer::execute(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (QDir::cleanPath(source.absolutePath()) != QDir::cleanPath(target.absolutePath()))
        return false;
    const QString oldName = source.fileName();
    const QString newName = target.fileName();
    if (newName.isEmpty() || newName.startsWith(QLatin1Char('.')))
        return false;
    if (oldName.compare(newName, Qt::CaseInsensitive) != 0)
        return QFile::rename(from, to);
    if (oldName == newName)
        return false;

    // Only the letter case changes. On a file system that ignores case the
    // target "exists" already (it is the file itself), so the file moves
    // through a free name of the same folder, and back when the second move
    // fails.
    const QString temporary = freeTemporaryPath(source.absolutePath());
    if (temporary.isEmpty() || !QFile::rename(from, temporary))
        return false;
    if (QFile::rename(temporary, to))
        return true;
    QFile::rename(temporary, from);
    return false;
}

QString DefaultDataRootPath::get()
{
    return QDir::home().absoluteFilePath(QStringLiteral("Music"));
}

} // namespace etc
} // namespace dman
} // namespace kov
