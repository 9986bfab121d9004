// The package loader on arbitrary bytes: the index parser on its own, then
// the bytes as an archive through load, member sizes and every area's data.
#include "dm/source/file/PackageFile.h"
#include "dm/source/util/ZipHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using kov::dman::file::PackageFile;

namespace {

QTemporaryDir *scratch()
{
    static QTemporaryDir dir;
    return &dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    PackageFile index;
    if (index.loadController(bytes)) {
        // What was read is written back as an index that reads the same.
        PackageFile again;
        if (!again.loadController(index.getControlFileByteArray()))
            abort();
    }

    const QString path = scratch()->filePath(QStringLiteral("input.ZPK"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
    }
    PackageFile package;
    if (package.load(path)) {
        package.updateFileSizeInfoFromZip();
        for (auto it = package.categories().cbegin(); it != package.categories().cend(); ++it) {
            for (int i = 0; i < it.value().elements.size(); ++i) {
                QByteArray member;
                package.getData(it.key(), i, member);
            }
        }
    }
    const QDir out(scratch()->filePath(QStringLiteral("out")));
    QDir().mkpath(out.absolutePath());
    kov::dman::etc::ZipHandler::unzipAll(path, out);
    // Nothing may have been written beside the output folder.
    if (QDir(scratch()->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != 2)
        abort();
    return 0;
}
