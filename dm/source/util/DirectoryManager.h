#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace kov {
namespace dman {
namespace etc {

// Works on one folder: free file names (numbered or random), copies, a
// temporary folder of the program's own and a recursive clean. Holds no
// shared state but a constant, so any thread may use it.
class DirectoryManager
{
public:
    explicit DirectoryManager(const QString &path);
    explicit DirectoryManager(const QDir &dir);

    // The first free of baseName + extension, baseName(2) + extension, ...
    // (the extension with its dot). With createEmptyFile the name is taken
    // at once by an empty file, so that a later writer on another thread
    // cannot lose it to someone else.
    QString getUniqueFilePath(const QString &baseName, const QString &extension, bool createEmptyFile) const;
    QString getUniqueFileName(const QString &baseName, const QString &extension, bool createEmptyFile) const;

    // prefix + random upper-case hexadecimal digits, eight characters in all,
    // + "." + extension (the extension without its dot).
    QString getRandomUniqueFilePath(const QString &extension, bool createEmptyFile,
                                    const QString &prefix = QString()) const;
    QString getRandomUniqueFileName(const QString &extension, bool createEmptyFile,
                                    const QString &prefix = QString()) const;

    // Copies a file into target under a free numbered name; false when the
    // source is a folder or missing, the target folder is missing, or the
    // copy fails.
    static bool copyFile(const QString &sourcePath, const QDir &target);
    bool copyFileTo(const QString &fileName, const QDir &target) const;
    bool copyFileFrom(const QString &sourcePath) const;
    void copyFileFrom(const QStringList &sourcePaths) const;

    // The program's own folder inside the system's temporary folder.
    static QDir getTemporaryDirectory();
    // Copies the file of that name from this folder into the temporary
    // folder; the copy's path, or empty when the copy fails.
    QString createTemporaryFile(const QString &fileName) const;
    // An empty file with a random name and the extension "tmp" in the
    // temporary folder; its path.
    static QString createTemporaryFile();

    // Removes everything inside the folder, depth first; symbolic links are
    // neither followed nor removed. The folder itself stays.
    static void cleanDirectory(const QDir &dir);
    static void cleanTemporaryDirectory();

    static const QString s_temporaryDirectoryName;

private:
    static void createEmpty(const QString &path);

    QDir m_dir;
};

} // namespace etc
} // namespace dman
} // namespace kov
