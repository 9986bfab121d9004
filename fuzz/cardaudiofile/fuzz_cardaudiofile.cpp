// The SD card's audio control file on arbitrary bytes. A file that loads
// saves to an image that loads and saves to the same bytes (text fields are
// cut at their first NUL, so the first save may differ from the input); the
// display-name search always ends.
#include "dm/source/file/CardAudioControlFile.h"

#include <cstdlib>

using kov::dman::file::AbstractFile;
using kov::dman::file::CardAudioControlFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray image(reinterpret_cast<const char *>(data), int(size));
    CardAudioControlFile file;
    if (file.load(image) != AbstractFile::Error::None)
        return 0;
    if (!file.verifyData())
        std::abort();
    QByteArray saved;
    file.save(saved);
    CardAudioControlFile again;
    QByteArray savedAgain;
    if (again.load(saved) != AbstractFile::Error::None || again.count() != file.count()
        || again.sentinel().format() != file.sentinel().format()
        || again.sentinel().recordableFileCount() != file.sentinel().recordableFileCount())
        std::abort();
    again.save(savedAgain);
    if (savedAgain != saved)
        std::abort();
    for (int n = 0; n < file.count(); ++n) {
        (void)file.getPlayOnlyData(n);
        (void)file.getRecordableData(n);
    }
    if (file.count() > 0) {
        const QString unique = file.getUniqueDisplayName(file.records().first().displayName);
        if (file.isExistSameDisplayName(unique))
            std::abort();
    }
    return 0;
}
