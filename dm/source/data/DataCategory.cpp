#include "dm/source/data/DataCategory.h"

#include "dm/source/data/KeySorter.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/Singleton_p.h"
#include "dm/source/ps/PsUtility.h"

#include "dm/source/file/JdFile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMimeDatabase>
#include <QMutexLocker>

namespace kov {
namespace dman {
namespace data {

using sysex::PS::Category;
using sysex::PS::MemType;
using sysex::PS::PsUtility;

namespace {

using detail::currentModel;

template <class F>
QSharedPointer<file::JdFile> makeFile()
{
    return QSharedPointer<file::JdFile>(new F());
}

QIcon midiFileIcon()
{
    // The desktop theme's icon for the type of ".mid" files; empty where no
    // theme is installed (offscreen runs).
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.mid"), QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
}

} // namespace

// ---- DataCategory ---------------------------------------------------------

DataCategory::DataCategory(QObject *parent)
    : QObject(parent)
{
}

DataCategory *DataCategory::fromPsId(Category category, int area)
{
    switch (category) {
    case sysex::PS::Patch: return patchDataCategory();
    case sysex::PS::Melody: return melodyDataCategory();
    case sysex::PS::Drum: return drumDataCategory();
    case sysex::PS::LayerTone: return layerToneDataCategory();
    case sysex::PS::Dsp: return dspDataCategory();
    case sysex::PS::ArpeggioDir: return arpeggioDataCategory();
    case sysex::PS::PhraseDir: return phraseDataCategory();
    case sysex::PS::SongDir: return songDataCategory();
    case sysex::PS::Spec: return specDataCategory();
    case sysex::PS::Tone: {
        const int toneNumber = area + PsUtility::categoryInfo(sysex::PS::Tone).preset.count;
        const Category timbre = currentModel()->toneAreaToTimbreCategory(toneNumber);
        // The table's timbre categories are never Tone itself; anything else
        // it might hold must not lead back here.
        if (timbre == sysex::PS::Tone)
            return nullptr;
        return fromPsId(timbre, 0);
    }
    default:
        return nullptr;
    }
}

QStringList DataCategory::fileExtensions() const
{
    return {fileExtension()};
}

QIcon DataCategory::icon(int) const
{
    return icon();
}

QList<Category> DataCategory::psIdList() const
{
    return {psId()};
}

int DataCategory::basePsIdIndex() const
{
    return 0;
}

int DataCategory::uiPsIdIndex() const
{
    return 0;
}

QList<int> DataCategory::getUserAreaCorresponding(int area) const
{
    return getUserAreaCorresponding(0, area);
}

QList<int> DataCategory::getUserAreaCorresponding(int, int area) const
{
    return {area};
}

Category DataCategory::areaDataCategory() const
{
    return psId();
}

bool DataCategory::entireDataSizeCheckingRequired() const
{
    return false;
}

MemType DataCategory::transferModeTargetMemType() const
{
    return sysex::PS::User;
}

bool DataCategory::existAreaDistinction() const
{
    return true;
}

bool DataCategory::isCompareUserDataAtTransferMode() const
{
    return true;
}

QString DataCategory::emptyDataResourcePath(int) const
{
    return QStringLiteral(":/empty/") + currentModel()->emptyDataDirName() + QStringLiteral("/Untitled")
        + fileExtension();
}

QStringList DataCategory::fileNameFilters() const
{
    QStringList filters;
    for (const QString &extension : fileExtensions())
        filters.append(QLatin1Char('*') + extension);
    return filters;
}

int DataCategory::baseUserAreaToUiArea(int area) const
{
    return getUserAreaCorresponding(basePsIdIndex(), area).value(uiPsIdIndex(), -1);
}

int DataCategory::uiUserAreaToBaseArea(int area) const
{
    return getUserAreaCorresponding(uiPsIdIndex(), area).value(basePsIdIndex(), -1);
}

QByteArray DataCategory::emptyData(int area) const
{
    QFile file(emptyDataResourcePath(area));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<comm::BulkDumpData> DataCategory::jdFileToBulkDumpDataList(file::JdFile *file, int area) const
{
    return makeBulkDumpDataList(jdFileToBulkDumpOrderBinaries(file), area);
}

QList<QByteArray> DataCategory::jdFileToBulkDumpOrderBinaries(file::JdFile *file) const
{
    QList<QByteArray> result;
    if (!file)
        return result;
    using Sorter = KeySorter<Category, QByteArray>;
    QList<Sorter::Data> pairs;
    const QList<file::JdFileBody> bodies = file->dataList();
    for (const file::JdFileBody &body : bodies)
        pairs.append({body.category, body.data});
    for (const Sorter::Data &sorted : Sorter::sort(pairs, psIdList()))
        result.append(sorted.value);
    return result;
}

QList<comm::BulkDumpData> DataCategory::makeBulkDumpDataList(QList<QByteArray> bodies, int area) const
{
    const QList<Category> categories = psIdList();
    const QList<int> areas = getUserAreaCorresponding(uiPsIdIndex(), area);
    QList<comm::BulkDumpData> result;
    // A caller may hand more bodies than the category has sets; those have
    // no set to go to and are left out rather than read past the lists.
    const qsizetype count = std::min({bodies.size(), categories.size(), areas.size()});
    for (qsizetype i = 0; i < count; ++i) {
        result.append(comm::BulkDumpData(categories.at(i), transferModeTargetMemType(),
                                         static_cast<unsigned int>(areas.at(i)), bodies.at(i)));
    }
    return result;
}

// ---- ToneDataCategory -----------------------------------------------------

ToneDataCategory::ToneDataCategory(QObject *parent)
    : DataCategory(parent)
{
}

bool ToneDataCategory::isFamily(Category category)
{
    return qobject_cast<ToneDataCategory *>(fromPsId(category, 0)) != nullptr;
}

QList<Category> ToneDataCategory::psIdList() const
{
    return {psId(), sysex::PS::Tone};
}

int ToneDataCategory::basePsIdIndex() const
{
    return int(psIdList().size()) - 1;
}

int ToneDataCategory::uiPsIdIndex() const
{
    return int(psIdList().size()) - 2;
}

QList<int> ToneDataCategory::getUserAreaCorresponding(int area) const
{
    return getUserAreaCorresponding(basePsIdIndex(), area);
}

Category ToneDataCategory::areaDataCategory() const
{
    return sysex::PS::Tone;
}

QString ToneDataCategory::initialToneDataResourcePath() const
{
    return {};
}

int ToneDataCategory::normalizedIndex(int index) const
{
    return index < psIdList().size() ? index : 1;
}

int ToneDataCategory::userDataTotalSize() const
{
    // The cache is read and filled under one lock: a QHash must not be read
    // while another thread inserts into it.
    static QMutex mutex;
    static QHash<const ToneDataCategory *, int> cache;
    QMutexLocker locker(&mutex);
    const auto found = cache.constFind(this);
    if (found != cache.constEnd())
        return found.value();

    int size = 0;
    const QSharedPointer<file::JdFile> file = getFileFormatter();
    if (file && file->load(emptyData(0)) == file::AbstractFile::Error::None) {
        for (const file::JdFileBody &body : file->dataList())
            size += int(body.data.size());
    }
    cache.insert(this, size);
    return size;
}

// ---- Melody ----------------------------------------------------------------

MelodyDataCategory::MelodyDataCategory(QObject *parent) : ToneDataCategory(parent) {}
QString MelodyDataCategory::fileExtension() const { return QStringLiteral(".ZTN"); }
QIcon MelodyDataCategory::icon() const { return QIcon(QStringLiteral(":/images/tone24.png")); }
QIcon MelodyDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/tone16.png")); }
QString MelodyDataCategory::name() const { return QStringLiteral("Melody Tone"); }
QString MelodyDataCategory::id() const { return QStringLiteral("MELODY"); }
Category MelodyDataCategory::psId() const { return sysex::PS::Melody; }
// A melody tone's user area is exactly one Tone user area.
QList<Category> MelodyDataCategory::psIdList() const { return {sysex::PS::Tone}; }
int MelodyDataCategory::basePsIdIndex() const { return 0; }
int MelodyDataCategory::uiPsIdIndex() const { return 0; }

QList<int> MelodyDataCategory::getUserAreaCorresponding(int index, int area) const
{
    const int i = normalizedIndex(index);
    const KeyboardInfo *model = currentModel();
    if (i == 0)
        return {area, model->melodyUserAreaToToneUserArea(area)};
    if (i == 1)
        return {model->toneUserAreaToMelodyUserArea(area), area};
    return {};
}

bool MelodyDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> MelodyDataCategory::getFileFormatter() const
{
    return makeFile<file::JdMelodyDataFile>();
}
int MelodyDataCategory::psInitialDataSize() const { return -1; }
bool MelodyDataCategory::deletable() const { return true; }
bool MelodyDataCategory::isFixedUserName() const { return false; }
bool MelodyDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString MelodyDataCategory::presetDataListResourceName() const { return QStringLiteral("PresetMelodyNameList.txt"); }
DataCategory::SendingOrderGroup MelodyDataCategory::sendingOrderGroup() const { return SendingOrderGroupTone; }
QString MelodyDataCategory::emptyDataResourcePath(int area) const
{
    return currentModel()->melodyEmptyDataResourcePath(area);
}
int MelodyDataCategory::uiPresetDataCount() const { return 300; }

// ---- LayerTone -------------------------------------------------------------

LayerToneDataCategory::LayerToneDataCategory(QObject *parent) : ToneDataCategory(parent) {}
QString LayerToneDataCategory::fileExtension() const { return QStringLiteral(".ZLT"); }
QIcon LayerToneDataCategory::icon() const { return QIcon(QStringLiteral(":/images/layertone24.png")); }
QIcon LayerToneDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/layertone16.png")); }
QString LayerToneDataCategory::name() const { return QStringLiteral("Jix Layer Tone"); }
QString LayerToneDataCategory::id() const { return QStringLiteral("LAYERTONE"); }
Category LayerToneDataCategory::psId() const { return sysex::PS::LayerTone; }

QList<int> LayerToneDataCategory::getUserAreaCorresponding(int index, int area) const
{
    const int i = normalizedIndex(index);
    if (i == 0)
        return {area, area + kToneAreaOffset};
    if (i == 1)
        return {area - kToneAreaOffset, area};
    return {};
}

bool LayerToneDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> LayerToneDataCategory::getFileFormatter() const
{
    return makeFile<file::JdLayerToneDataFile>();
}
int LayerToneDataCategory::psInitialDataSize() const { return -1; }
bool LayerToneDataCategory::deletable() const { return true; }
bool LayerToneDataCategory::isFixedUserName() const { return false; }
bool LayerToneDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString LayerToneDataCategory::presetDataListResourceName() const { return QStringLiteral("PresetLayerNameList.txt"); }
DataCategory::SendingOrderGroup LayerToneDataCategory::sendingOrderGroup() const { return SendingOrderGroupTone; }
int LayerToneDataCategory::uiPresetDataCount() const { return 50; }

// ---- Drum ------------------------------------------------------------------

DrumDataCategory::DrumDataCategory(QObject *parent) : ToneDataCategory(parent) {}
QString DrumDataCategory::fileExtension() const { return QStringLiteral(".ZDR"); }
QIcon DrumDataCategory::icon() const { return QIcon(QStringLiteral(":/images/drum24.png")); }
QIcon DrumDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/drum16.png")); }
QString DrumDataCategory::name() const { return QStringLiteral("Drum Tone"); }
QString DrumDataCategory::id() const { return QStringLiteral("DRUM"); }
Category DrumDataCategory::psId() const { return sysex::PS::Drum; }

QList<int> DrumDataCategory::getUserAreaCorresponding(int index, int area) const
{
    const int i = normalizedIndex(index);
    const int offset = currentModel()->drumUserAreaOffsetForTone();
    if (i == 0)
        return {area, area + offset};
    if (i == 1)
        return {area - offset, area};
    return {};
}

bool DrumDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> DrumDataCategory::getFileFormatter() const
{
    return makeFile<file::JdDrumDataFile>();
}
int DrumDataCategory::psInitialDataSize() const { return -1; }
bool DrumDataCategory::deletable() const { return true; }
bool DrumDataCategory::isFixedUserName() const { return false; }
bool DrumDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString DrumDataCategory::presetDataListResourceName() const { return QStringLiteral("PresetDrumNameList.txt"); }
DataCategory::SendingOrderGroup DrumDataCategory::sendingOrderGroup() const { return SendingOrderGroupTone; }
int DrumDataCategory::uiPresetDataCount() const { return 20; }

// ---- Patch (stage setting) -------------------------------------------------

PatchDataCategory::PatchDataCategory(QObject *parent) : DataCategory(parent) {}
QString PatchDataCategory::fileExtension() const { return QStringLiteral(".ZPF"); }
QIcon PatchDataCategory::icon() const
{
    return QIcon(QStringLiteral(":/images/performance24_") + currentModel()->rkNumber() + QStringLiteral(".png"));
}
QIcon PatchDataCategory::iconSmall() const
{
    return QIcon(QStringLiteral(":/images/performance16_") + currentModel()->rkNumber() + QStringLiteral(".png"));
}
QString PatchDataCategory::name() const { return QStringLiteral("Stage Setting"); }
QString PatchDataCategory::id() const { return QStringLiteral("PATCH"); }
Category PatchDataCategory::psId() const { return sysex::PS::Patch; }
bool PatchDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> PatchDataCategory::getFileFormatter() const
{
    return makeFile<file::JdPerformanceDataFile>();
}
int PatchDataCategory::psInitialDataSize() const { return -1; }
bool PatchDataCategory::deletable() const { return true; }
bool PatchDataCategory::isFixedUserName() const { return false; }
bool PatchDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString PatchDataCategory::presetDataListResourceName() const { return QStringLiteral("PresetPatchNameList.txt"); }
DataCategory::SendingOrderGroup PatchDataCategory::sendingOrderGroup() const { return SendingOrderGroupPatch; }

// ---- Phrase ----------------------------------------------------------------

PhraseDataCategory::PhraseDataCategory(QObject *parent) : DataCategory(parent) {}
QStringList PhraseDataCategory::fileExtensions() const { return {fileExtension()}; }
QString PhraseDataCategory::fileExtension() const { return QStringLiteral(".ZPH"); }
QIcon PhraseDataCategory::icon() const { return QIcon(QStringLiteral(":/images/phrase24.png")); }
QIcon PhraseDataCategory::icon(int extensionIndex) const
{
    return extensionIndex == 0 ? icon() : midiFileIcon();
}
QIcon PhraseDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/phrase16.png")); }
QString PhraseDataCategory::name() const { return QStringLiteral("Phrase"); }
QString PhraseDataCategory::id() const { return QStringLiteral("PHRASE"); }
Category PhraseDataCategory::psId() const { return sysex::PS::PhraseDir; }
bool PhraseDataCategory::memoryDisplayRequired() const { return true; }
QSharedPointer<file::JdFile> PhraseDataCategory::getFileFormatter() const
{
    return makeFile<file::JdPhraseDataFile>();
}
// The body of the empty phrase file.
int PhraseDataCategory::psInitialDataSize() const { return 44; }
bool PhraseDataCategory::deletable() const { return true; }
bool PhraseDataCategory::isFixedUserName() const { return false; }
bool PhraseDataCategory::areaSizeLimitCheckingRequired() const { return true; }
bool PhraseDataCategory::entireDataSizeCheckingRequired() const { return true; }
QString PhraseDataCategory::presetDataListResourceName() const { return QStringLiteral("PresetPhraseNameList.txt"); }
DataCategory::SendingOrderGroup PhraseDataCategory::sendingOrderGroup() const { return SendingOrderGroupOther; }

// ---- Song ------------------------------------------------------------------

SongDataCategory::SongDataCategory(QObject *parent) : DataCategory(parent) {}
QString SongDataCategory::fileExtension() const { return QStringLiteral(".ZSQ"); }
QIcon SongDataCategory::icon() const { return QIcon(QStringLiteral(":/images/song24.png")); }
QIcon SongDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/song16.png")); }
QString SongDataCategory::name() const { return QStringLiteral("Song Sequencer"); }
QString SongDataCategory::id() const { return QStringLiteral("SONG"); }
Category SongDataCategory::psId() const { return sysex::PS::SongDir; }
bool SongDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> SongDataCategory::getFileFormatter() const
{
    return makeFile<file::JdSongDataFile>();
}
int SongDataCategory::psInitialDataSize() const { return -1; }
bool SongDataCategory::deletable() const { return true; }
bool SongDataCategory::isFixedUserName() const { return false; }
bool SongDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString SongDataCategory::presetDataListResourceName() const { return QStringLiteral("PresetSongNameList.txt"); }
DataCategory::SendingOrderGroup SongDataCategory::sendingOrderGroup() const { return SendingOrderGroupOther; }

// ---- Arpeggio --------------------------------------------------------------

ArpeggioDataCategory::ArpeggioDataCategory(QObject *parent) : DataCategory(parent) {}
QString ArpeggioDataCategory::fileExtension() const { return QStringLiteral(".ZAR"); }
QIcon ArpeggioDataCategory::icon() const { return QIcon(QStringLiteral(":/images/arpeggiator24.png")); }
QIcon ArpeggioDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/arpeggiator16.png")); }
QString ArpeggioDataCategory::name() const { return QStringLiteral("Arpeggio"); }
QString ArpeggioDataCategory::id() const { return QStringLiteral("ARPEGGIO"); }
Category ArpeggioDataCategory::psId() const { return sysex::PS::ArpeggioDir; }
bool ArpeggioDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> ArpeggioDataCategory::getFileFormatter() const
{
    return makeFile<file::JdArpeggioDataFile>();
}
int ArpeggioDataCategory::psInitialDataSize() const { return -1; }
bool ArpeggioDataCategory::deletable() const { return true; }
bool ArpeggioDataCategory::isFixedUserName() const { return false; }
bool ArpeggioDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString ArpeggioDataCategory::presetDataListResourceName() const { return QStringLiteral("PresetArpeggioNameList.txt"); }
DataCategory::SendingOrderGroup ArpeggioDataCategory::sendingOrderGroup() const { return SendingOrderGroupPatch; }

// ---- Spec (setting) --------------------------------------------------------

SpecDataCategory::SpecDataCategory(QObject *parent) : DataCategory(parent) {}
QString SpecDataCategory::fileExtension() const { return QStringLiteral(".ZST"); }
QIcon SpecDataCategory::icon() const { return QIcon(QStringLiteral(":/images/setting24.png")); }
QIcon SpecDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/setting16.png")); }
QString SpecDataCategory::name() const { return QStringLiteral("Setting"); }
QString SpecDataCategory::id() const { return QStringLiteral("SPEC"); }
Category SpecDataCategory::psId() const { return sysex::PS::Spec; }
bool SpecDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> SpecDataCategory::getFileFormatter() const
{
    return makeFile<file::JdSettingDataFile>();
}
int SpecDataCategory::psInitialDataSize() const { return -1; }
bool SpecDataCategory::deletable() const { return false; }
bool SpecDataCategory::isFixedUserName() const { return true; }
bool SpecDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString SpecDataCategory::presetDataListResourceName() const { return {}; }
DataCategory::SendingOrderGroup SpecDataCategory::sendingOrderGroup() const { return SendingOrderGroupOther; }

// ---- Dsp (setting) ---------------------------------------------------------

DspDataCategory::DspDataCategory(QObject *parent) : DataCategory(parent) {}
QString DspDataCategory::fileExtension() const { return QStringLiteral(".ZST"); }
QIcon DspDataCategory::icon() const { return QIcon(QStringLiteral(":/images/setting24.png")); }
QIcon DspDataCategory::iconSmall() const { return QIcon(QStringLiteral(":/images/setting16.png")); }
QString DspDataCategory::name() const { return QStringLiteral("Setting"); }
QString DspDataCategory::id() const { return QStringLiteral("DSP"); }
Category DspDataCategory::psId() const { return sysex::PS::Dsp; }
bool DspDataCategory::memoryDisplayRequired() const { return false; }
QSharedPointer<file::JdFile> DspDataCategory::getFileFormatter() const
{
    return makeFile<file::JdSettingDataFile>();
}
int DspDataCategory::psInitialDataSize() const { return -1; }
bool DspDataCategory::deletable() const { return false; }
bool DspDataCategory::isFixedUserName() const { return true; }
bool DspDataCategory::areaSizeLimitCheckingRequired() const { return false; }
QString DspDataCategory::presetDataListResourceName() const { return {}; }
DataCategory::SendingOrderGroup DspDataCategory::sendingOrderGroup() const { return SendingOrderGroupOther; }

// ---- singletons ------------------------------------------------------------

MelodyDataCategory *melodyDataCategory()
{
    static MelodyDataCategory *const instance = detail::makeAppOwned<MelodyDataCategory>();
    return instance;
}

LayerToneDataCategory *layerToneDataCategory()
{
    static LayerToneDataCategory *const instance = detail::makeAppOwned<LayerToneDataCategory>();
    return instance;
}

DrumDataCategory *drumDataCategory()
{
    static DrumDataCategory *const instance = detail::makeAppOwned<DrumDataCategory>();
    return instance;
}

PatchDataCategory *patchDataCategory()
{
    static PatchDataCategory *const instance = detail::makeAppOwned<PatchDataCategory>();
    return instance;
}

PhraseDataCategory *phraseDataCategory()
{
    static PhraseDataCategory *const instance = detail::makeAppOwned<PhraseDataCategory>();
    return instance;
}

SongDataCategory *songDataCategory()
{
    static SongDataCategory *const instance = detail::makeAppOwned<SongDataCategory>();
    return instance;
}

ArpeggioDataCategory *arpeggioDataCategory()
{
    static ArpeggioDataCategory *const instance = detail::makeAppOwned<ArpeggioDataCategory>();
    return instance;
}

SpecDataCategory *specDataCategory()
{
    static SpecDataCategory *const instance = detail::makeAppOwned<SpecDataCategory>();
    return instance;
}

DspDataCategory *dspDataCategory()
{
    static DspDataCategory *const instance = detail::makeAppOwned<DspDataCategory>();
    return instance;
}

} // namespace data
} // namespace dman
} // namespace kov
