/*
 * Finds unused file names in a directory, copies files under such names, and manages one temporary
 * directory below the system's own. An instance holds nothing but its directory, and free names
 * are found by testing what exists on disk. The copy functions all end in copyFile, while the
 * temporary files are made in the directory that cleanTemporaryDirectory later empties and
 * removes.
 */
#include "dm/source/util/DirectoryManager.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace kov {
namespace dman {
namespace etc {

// The name is fixed, so later runs find the same directory again and can clear what an earlier one
// left.
const QString DirectoryManager::s_temporaryDirectoryName =
    QStringLiteral("dewq8d_5C1E7A3F90B24D6E8A17C4F2B09D3E61");

DirectoryManager::DirectoryManager(const QString &path)
    : m_dir(path)
{
}

DirectoryManager::DirectoryManager(const QDir &dir)
    : m_dir(dir)
{
}

// Opening with WriteOnly truncates an existing file, so pass only a path that was just found to be
// free.
void DirectoryManager::createEmpty(const QString &path)
{
    // Only reserves the name; the caller reports the failure of its real
    // write later.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

// With "song" and ".mid", tries song.mid, then song(2).mid, song(3).mid and so on. The extension
// must bring its own dot, whereas getRandomUniqueFilePath adds one.
QString DirectoryManager::getUniqueFilePath(const QString &baseName, const QString &extension,
                                            bool createEmptyFile) const
{
    QString path = m_dir.absoluteFilePath(baseName + extension);
    for (qint64 n = 2; QFileInfo::exists(path); ++n)
        path = m_dir.absoluteFilePath(baseName + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension);
    if (createEmptyFile)
        createEmpty(path);
    return path;
}

QString DirectoryManager::getUniqueFileName(const QString &baseName, const QString &extension,
                                            bool createEmptyFile) const
{
    return QFileInfo(getUniqueFilePath(baseName, extension, createEmptyFile)).fileName();
}

// Fills the prefix up to eight characters with hexadecimal digits, but uses at least four: an
// empty prefix gets 8 digits, "abc" gets 5, and one of ten characters gets 4. Upper-casing covers
// the prefix as well, but not the extension.
QString DirectoryManager::getRandomUniqueFilePath(const QString &extension, bool createEmptyFile,
                                                  const QString &prefix) const
{
    // A prefix of eight characters or more would leave no random digit and
    // the search could never end once that name exists; keep a few.
    const int digits = qMax(8 - int(prefix.length()), 4);
    QString path;
    do {
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
        const QString name = (prefix + uuid.left(digits)).toUpper();
        path = m_dir.absoluteFilePath(name + QLatin1Char('.') + extension);
    } while (QFileInfo::exists(path));
    if (createEmptyFile)
        createEmpty(path);
    return path;
}

QString DirectoryManager::getRandomUniqueFileName(const QString &extension, bool createEmptyFile,
                                                  const QString &prefix) const
{
    return QFileInfo(getRandomUniqueFilePath(extension, createEmptyFile, prefix)).fileName();
}

bool DirectoryManager::copyFile(const QString &sourcePath, const QDir &target)
{
    const QFileInfo source(sourcePath);
    if (!source.exists() || source.isDir() || !target.exists())
        return false;
    // The name is split at its first dot, so a second copy of a.tar.gz becomes a(2).tar.gz. No
    // empty file may be created here, because QFile::copy refuses a destination that exists.
    const QString destination = DirectoryManager(target).getUniqueFilePath(
        source.baseName(), QLatin1Char('.') + source.completeSuffix(), false);
    return QFile::copy(source.absoluteFilePath(), destination);
}

bool DirectoryManager::copyFileTo(const QString &fileName, const QDir &target) const
{
    return copyFile(m_dir.absoluteFilePath(fileName), target);
}

bool DirectoryManager::copyFileFrom(const QString &sourcePath) const
{
    return copyFile(sourcePath, m_dir);
}

void DirectoryManager::copyFileFrom(const QStringList &sourcePaths) const
{
    // A copy that fails does not stop the remaining ones, and its result is not reported.
    for (const QString &path : sourcePaths)
        copyFileFrom(path);
}

// Only forms the path; callers that write there create the directory with mkpath first.
QDir DirectoryManager::getTemporaryDirectory()
{
    return QDir(QDir::temp().absoluteFilePath(s_temporaryDirectoryName));
}

QString DirectoryManager::createTemporaryFile(const QString &fileName) const
{
    // Dropping any path part makes the source come from m_dir itself and puts the copy directly in
    // the temporary directory. An empty result means that the directory or the copy could not be
    // made.
    const QString name = QFileInfo(fileName).fileName();
    const QDir temp = getTemporaryDirectory();
    if (!temp.mkpath(QStringLiteral(".")))
        return QString();
    const QString copy = temp.absoluteFilePath(name);
    // A copy left by an earlier run would make QFile::copy refuse.
    if (QFileInfo::exists(copy))
        QFile::remove(copy);
    if (!QFile::copy(m_dir.absoluteFilePath(name), copy))
        return QString();
    return copy;
}

QString DirectoryManager::createTemporaryFile()
{
    const QDir temp = getTemporaryDirectory();
    temp.mkpath(QStringLiteral("."));
    return DirectoryManager(temp).getRandomUniqueFilePath(QStringLiteral("tmp"), true);
}

void DirectoryManager::cleanDirectory(const QDir &dir)
{
    // Hidden and system entries are included because a single leftover makes rmdir fail. Symbolic
    // links are excluded so that the recursion can't empty a directory that a link points to.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden | QDir::System,
        QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            const QDir sub(entry.absoluteFilePath());
            // The contents go first, since rmdir removes only an empty directory.
            cleanDirectory(sub);
            dir.rmdir(entry.fileName());
        } else {
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

void DirectoryManager::cleanTemporaryDirectory()
{
    const QDir temp = getTemporaryDirectory();
    if (!temp.exists())
        return;
    cleanDirectory(temp);
    // If an entry could not be deleted, this rmdir fails and the directory stays for later use.
    QDir::temp().rmdir(s_temporaryDirectoryName);
}

} // namespace etc
} // namespace dman
} // namespace kov
