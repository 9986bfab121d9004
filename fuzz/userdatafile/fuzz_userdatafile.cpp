// The user-data file loader on arbitrary bytes. The first byte picks the
// file class (and the model's data version), the rest is the file image.
// Whatever loads must save back to an image that loads to the same content.
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"

#include <QCoreApplication>
#include <QSharedPointer>

#include <cstdlib>

using namespace kov::dman;

namespace {

QSharedPointer<file::JdFile> makeFile(int which)
{
    switch (which % 8) {
    case 0: return QSharedPointer<file::JdFile>(new file::JdMelodyDataFile);
    case 1: return QSharedPointer<file::JdFile>(new file::JdPerformanceDataFile);
    case 2: return QSharedPointer<file::JdFile>(new file::JdPhraseDataFile);
    case 3: return QSharedPointer<file::JdFile>(new file::JdSongDataFile);
    case 4: return QSharedPointer<file::JdFile>(new file::JdArpeggioDataFile);
    case 5: return QSharedPointer<file::JdFile>(new file::JdSettingDataFile);
    case 6: return QSharedPointer<file::JdFile>(new file::JdLayerToneDataFile);
    default: return QSharedPointer<file::JdFile>(new file::JdDrumDataFile);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    data::KeyboardInfo::sm_nowKeyboard = (data[0] & 0x8) ? static_cast<data::KeyboardInfo *>(data::rk586v0110Info())
                                                          : static_cast<data::KeyboardInfo *>(data::rk586Info());
    const QByteArray image(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    auto f = makeFile(data[0]);
    if (f->load(image) != file::AbstractFile::Error::None)
        return 0;
    QByteArray saved;
    if (f->save(saved) != file::AbstractFile::Error::None)
        abort();
    auto g = makeFile(data[0]);
    if (g->load(saved) != file::AbstractFile::Error::None || g->dataList() != f->dataList()
        || g->version() != f->version())
        abort();
    return 0;
}
