// Writes the empty ("Untitled") user-data files of every model folder below
// the given resources folder:  emptyfiles <resources dir>
#include "tools/emptyfiles/EmptyFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: emptyfiles <resources dir>\n";
        return 2;
    }
    // A relative argument is resolved against the working folder by absoluteFilePath below, so
    // "resources" with "empty/586/Untitled.ZPF" becomes <working
    // folder>/resources/empty/586/Untitled.ZPF.
    const QDir root(args.at(1));
    for (const kov::tools::EmptyFile &entry : kov::tools::makeEmptyFiles()) {
        const QString path = root.absoluteFilePath(entry.relativePath);
        // mkpath also succeeds when the folder is already there, so a rerun gets past this step.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            err << "cannot create the folder of " << path << "\n";
            return 1;
        }
        const auto result = entry.file->saveToFile(path);
        // The first failure ends the run with 1, and files saved in earlier passes stay on disk.
        if (result != kov::dman::file::AbstractFile::Error::None) {
            err << "cannot write " << path << " (error " << int(result) << ")\n";
            return 1;
        }
    }
    return 0;
}
