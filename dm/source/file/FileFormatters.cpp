#include "dm/source/data/DataCategory.h"
#include "dm/source/file/JdFile.h"

// The file classes of the data categories. The data model hands out file
// objects and reads their bodies but sits below this library, so this file
// gives it these operations when the program starts. The library's link
// options make every program that links it load this file.

namespace kov {
namespace dman {
namespace file {
namespace {

using sysex::PS::Category;

template <class F>
QSharedPointer<JdFile> make()
{
    return QSharedPointer<JdFile>(new F());
}

QSharedPointer<JdFile> create(Category psId)
{
    switch (psId) {
    case sysex::PS::Melody: return make<JdMelodyDataFile>();
    case sysex::PS::LayerTone: return make<JdLayerToneDataFile>();
    case sysex::PS::Drum: return make<JdDrumDataFile>();
    case sysex::PS::Patch: return make<JdPerformanceDataFile>();
    case sysex::PS::PhraseDir: return make<JdPhraseDataFile>();
    case sysex::PS::SongDir: return make<JdSongDataFile>();
    case sysex::PS::ArpeggioDir: return make<JdArpeggioDataFile>();
    case sysex::PS::Spec:
    case sysex::PS::Dsp: return make<JdSettingDataFile>();
    default: return {};
    }
}

bool load(JdFile &file, const QByteArray &image)
{
    return file.load(image) == AbstractFile::Error::None;
}

QList<JdFileBody> bodies(const JdFile &file)
{
    return file.dataList();
}

const data::DataCategory::FileFormat kFormat{&create, &load, &bodies};

const bool kInstalled = (data::DataCategory::setFileFormat(kFormat), true);

} // namespace
} // namespace file
} // namespace dman
} // namespace kov

// Named in the library's link options so that the linker always takes this
// file from the archive.
extern "C" {
const bool *kov_file_formatters = &kov::dman::file::kInstalled;
}
