/*
 * Describes each kind of user data and turns its files into the blocks a transfer sends. Fixed
 * answers come from one constant table row per category, held by reference; answers that vary with
 * the keyboard ask the current model at each call. File work runs through a table of functions
 * that setFileFormat must register first, or the file methods give null or empty results. For a
 * transfer, a file's bodies are put into the order of psIdList and paired by position with the
 * areas from getUserAreaCorresponding. The category objects are created on first use.
 */
#include "dm/source/data/DataCategory.h"

#include "dm/source/data/KeySorter.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/Singleton_p.h"
#include "dm/source/ps/PsUtility.h"

#include <atomic>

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

// Holds only an address, so the registered table has to outlive every later use.
std::atomic<const DataCategory::FileFormat *> g_fileFormat{nullptr};

// Callers must handle null: each call before registration warns again and hands null back.
const DataCategory::FileFormat *fileFormat()
{
    // Pairs with the release store in setFileFormat: a thread that sees the pointer also sees the
    // functions written into the table before it was registered.
    const DataCategory::FileFormat *format = g_fileFormat.load(std::memory_order_acquire);
    if (!format)
        qWarning("DataCategory: no user-data file classes are linked into this program");
    return format;
}

// MatchExtension decides the type from the name alone, so no file x.mid has to exist.
QIcon midiFileIcon()
{
    // The desktop theme's icon for the type of ".mid" files; empty where no
    // theme is installed (offscreen runs).
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.mid"), QMimeDatabase::MatchExtension);
    // The specific icon name is tried first; the icon of the generic name stands in when the theme
    // lacks it.
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
}

} // namespace

// What each category answers without an argument: one row per category.
struct DataCategoryTraits {
    // The text columns are plain Latin-1 literals; the getters below convert them to QString on
    // each call.
    const char *id;
    const char *name;
    const char *fileExtension;
    // The category's own set. It also selects the file class in getFileFormatter. For the tone
    // kinds it is not the whole transfer, since psIdList adds Tone or, for melody, puts Tone in
    // its place.
    Category psId;
    const char *icon;      // empty for a category whose icons depend on more
    const char *iconSmall;
    bool memoryDisplayRequired;
    int psInitialDataSize; // -1: not fixed
    bool deletable;
    bool isFixedUserName;
    // KeyboardInfo::areaSizeLimit checks this flag first; while it is false the category counts as
    // unlimited.
    bool areaSizeLimitCheckingRequired;
    // The same switch for KeyboardInfo::entireDataSizeForPackage, which limits all areas together.
    bool entireDataSizeCheckingRequired;
    // KeyboardInfo::getPresetDataList joins this to a directory named after the model. An empty
    // name yields an empty list without any file being opened.
    const char *presetDataListResourceName;
    DataCategory::SendingOrderGroup sendingOrderGroup;
};

namespace {

using Group = DataCategory::SendingOrderGroup;
constexpr Group kTone = DataCategory::SendingOrderGroupTone;
constexpr Group kPatch = DataCategory::SendingOrderGroupPatch;
constexpr Group kOther = DataCategory::SendingOrderGroupOther;

// clang-format off
//                                 id           name              ext     psId                    icon                          small                         mem    init  del    fixed  area   whole  preset list                    group
const DataCategoryTraits kMelody    {"MELODY",    "Melody Tone",    ".ZTN", sysex::PS::Melody,      ":/images/tone24.png",        ":/images/tone16.png",        false, -1,   true,  false, false, false, "PresetMelodyNameList.txt",   kTone};
const DataCategoryTraits kLayerTone {"LAYERTONE", "Jix Layer Tone", ".ZLT", sysex::PS::LayerTone,   ":/images/layertone24.png",   ":/images/layertone16.png",   false, -1,   true,  false, false, false, "PresetLayerNameList.txt",    kTone};
const DataCategoryTraits kDrum      {"DRUM",      "Drum Tone",      ".ZDR", sysex::PS::Drum,        ":/images/drum24.png",        ":/images/drum16.png",        false, -1,   true,  false, false, false, "PresetDrumNameList.txt",     kTone};
// Both icon columns are blank because PatchDataCategory builds the paths from the model's number.
const DataCategoryTraits kPatchRow  {"PATCH",     "Stage Setting",  ".ZPF", sysex::PS::Patch,       "",                           "",                           false, -1,   true,  false, false, false, "PresetPatchNameList.txt",    kPatch};
// The empty phrase file's body is 44 bytes.
const DataCategoryTraits kPhrase    {"PHRASE",    "Phrase",         ".ZPH", sysex::PS::PhraseDir,   ":/images/phrase24.png",      ":/images/phrase16.png",      true,  44,   true,  false, true,  true,  "PresetPhraseNameList.txt",   kOther};
const DataCategoryTraits kSong      {"SONG",      "Song Sequencer", ".ZSQ", sysex::PS::SongDir,     ":/images/song24.png",        ":/images/song16.png",        false, -1,   true,  false, false, false, "PresetSongNameList.txt",     kOther};
// Belongs to the patch group, so a sorted run sends arpeggios after the tones and ahead of phrases
// and songs.
const DataCategoryTraits kArpeggio  {"ARPEGGIO",  "Arpeggio",       ".ZAR", sysex::PS::ArpeggioDir, ":/images/arpeggiator24.png", ":/images/arpeggiator16.png", false, -1,   true,  false, false, false, "PresetArpeggioNameList.txt", kPatch};
// This row and the next differ only in id and parameter-set category. Neither the name nor the
// extension .ZST tells the two apart, so compare ids or object pointers.
const DataCategoryTraits kSpec      {"SPEC",      "Setting",        ".ZST", sysex::PS::Spec,        ":/images/setting24.png",     ":/images/setting16.png",     false, -1,   false, true,  false, false, "",                           kOther};
const DataCategoryTraits kDsp       {"DSP",       "Setting",        ".ZST", sysex::PS::Dsp,         ":/images/setting24.png",     ":/images/setting16.png",     false, -1,   false, true,  false, false, "",                           kOther};
// clang-format on

} // namespace

// ---- DataCategory ---------------------------------------------------------

DataCategory::DataCategory(const DataCategoryTraits &traits, QObject *parent)
    : QObject(parent)
    , m_traits(traits)
{
}

// Keeps the address and makes no copy, so pass an object of static lifetime, never a temporary.
void DataCategory::setFileFormat(const FileFormat &format)
{
    // Release order publishes the contents of the table together with its address.
    g_fileFormat.store(&format, std::memory_order_release);
}

QString DataCategory::fileExtension() const { return QString::fromLatin1(m_traits.fileExtension); }
QIcon DataCategory::icon() const { return QIcon(QString::fromLatin1(m_traits.icon)); }
QIcon DataCategory::iconSmall() const { return QIcon(QString::fromLatin1(m_traits.iconSmall)); }
QString DataCategory::name() const { return QString::fromLatin1(m_traits.name); }
QString DataCategory::id() const { return QString::fromLatin1(m_traits.id); }
Category DataCategory::psId() const { return m_traits.psId; }
bool DataCategory::memoryDisplayRequired() const { return m_traits.memoryDisplayRequired; }
int DataCategory::psInitialDataSize() const { return m_traits.psInitialDataSize; }
bool DataCategory::deletable() const { return m_traits.deletable; }
bool DataCategory::isFixedUserName() const { return m_traits.isFixedUserName; }
bool DataCategory::areaSizeLimitCheckingRequired() const { return m_traits.areaSizeLimitCheckingRequired; }
bool DataCategory::entireDataSizeCheckingRequired() const { return m_traits.entireDataSizeCheckingRequired; }
DataCategory::SendingOrderGroup DataCategory::sendingOrderGroup() const { return m_traits.sendingOrderGroup; }

QString DataCategory::presetDataListResourceName() const
{
    return QString::fromLatin1(m_traits.presetDataListResourceName);
}

// The file class follows psId(), so a tone category gets a file of its own timbre kind and not one
// of Tone. The result can be null.
QSharedPointer<file::JdFile> DataCategory::getFileFormatter() const
{
    const FileFormat *format = fileFormat();
    return format ? format->create(psId()) : QSharedPointer<file::JdFile>();
}

// For every category but Tone the area is ignored. Callers need a null check on the result.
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
        // The tone table numbers the presets first and the user areas after them, so a user area
        // is moved up by the preset count before the lookup. User area 0 becomes the first number
        // behind the presets.
        const int toneNumber = area + PsUtility::categoryInfo(sysex::PS::Tone).preset.count;
        const Category timbre = currentModel()->toneAreaToTimbreCategory(toneNumber);
        // The table's timbre categories are never Tone itself; anything else
        // it might hold must not lead back here.
        if (timbre == sysex::PS::Tone)
            return nullptr;
        // Once the category is a timbre the area no longer matters, so 0 will do. The check above
        // keeps this to a single further call.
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

// Ignores the index but calls the virtual icon(), so a stage setting asked for by index still
// shows its model's icon.
QIcon DataCategory::icon(int) const
{
    return icon();
}

// The order is a contract: entry i here, area i of getUserAreaCorresponding and body i of a
// transfer belong together.
QList<Category> DataCategory::psIdList() const
{
    return {psId()};
}

// Index of the set whose area numbers are the base numbering; uiPsIdIndex names the one for the
// user interface. With a single set both are 0, and the conversions between them change nothing.
int DataCategory::basePsIdIndex() const
{
    return 0;
}

int DataCategory::uiPsIdIndex() const
{
    return 0;
}

// Reads the area as a number of the first set. The tone family overrides this to read it as a Tone
// area.
QList<int> DataCategory::getUserAreaCorresponding(int area) const
{
    return getUserAreaCorresponding(0, area);
}

// Returns one area for each numbering the category has. A plain category has one, so the index
// makes no difference.
QList<int> DataCategory::getUserAreaCorresponding(int, int area) const
{
    return {area};
}

Category DataCategory::areaDataCategory() const
{
    return psId();
}

// makeBulkDumpDataList stamps this on each block, so an override redirects the whole transfer of a
// category.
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

// On a model whose directory name is "586" a phrase gives ":/empty/586/Untitled.ZPH". The area is
// unused here; melody tones override this because their empty files differ by area.
QString DataCategory::emptyDataResourcePath(int) const
{
    return QStringLiteral(":/empty/") + currentModel()->emptyDataDirName() + QStringLiteral("/Untitled")
        + fileExtension();
}

// Makes one wildcard per extension: ".ZTN" becomes "*.ZTN". The list comes from the virtual
// fileExtensions, so an override with several extensions gets a filter for each.
QStringList DataCategory::fileNameFilters() const
{
    QStringList filters;
    for (const QString &extension : fileExtensions())
        filters.append(QLatin1Char('*') + extension);
    return filters;
}

// Looks up all numbers of the base area and picks the one for the user interface. For a layer
// tone, Tone area 205 gives {5, 205} and so 5. An index without an entry gives -1.
int DataCategory::baseUserAreaToUiArea(int area) const
{
    return getUserAreaCorresponding(basePsIdIndex(), area).value(uiPsIdIndex(), -1);
}

// The way back: layer tone 5 gives {5, 205} and so 205, again with -1 when there is no entry.
int DataCategory::uiUserAreaToBaseArea(int area) const
{
    return getUserAreaCorresponding(uiPsIdIndex(), area).value(basePsIdIndex(), -1);
}

// An empty array means the resource did not open; a resource without content looks the same to the
// caller.
QByteArray DataCategory::emptyData(int area) const
{
    QFile file(emptyDataResourcePath(area));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The area is in the user interface's numbering, for example layer tone 5 and not Tone area 205. A
// null file gives an empty list.
QList<comm::BulkDumpData> DataCategory::jdFileToBulkDumpDataList(file::JdFile *file, int area) const
{
    return makeBulkDumpDataList(jdFileToBulkDumpOrderBinaries(file), area);
}

QList<QByteArray> DataCategory::jdFileToBulkDumpOrderBinaries(file::JdFile *file) const
{
    QList<QByteArray> result;
    // With a null file the lookup is skipped, so that case ends quietly, while a missing
    // registration also logs a warning.
    const FileFormat *format = file ? fileFormat() : nullptr;
    if (!format)
        return result;
    using Sorter = KeySorter<Category, QByteArray>;
    QList<Sorter::Data> pairs;
    const QList<file::JdFileBody> bodies = format->bodies(*file);
    for (const file::JdFileBody &body : bodies)
        pairs.append({body.category, body.data});
    // At most one body is kept per entry of psIdList, in that order. A drum file holding Tone,
    // then Drum, comes out as Drum, then Tone; bodies of other categories are dropped.
    for (const Sorter::Data &sorted : Sorter::sort(pairs, psIdList()))
        result.append(sorted.value);
    return result;
}

// Pairs the lists by position, so the bodies must already be in psIdList order. With a drum offset
// of 180, drum area 3 sends the first body to Drum 3 and the second to Tone 183.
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

ToneDataCategory::ToneDataCategory(const DataCategoryTraits &traits, QObject *parent)
    : DataCategory(traits, parent)
{
}

// A category without a data category gives null, which qobject_cast passes on, so the answer is
// false. Tone is judged by its user area 0.
bool ToneDataCategory::isFamily(Category category)
{
    return qobject_cast<ToneDataCategory *>(fromPsId(category, 0)) != nullptr;
}

// The timbre set comes first and Tone last; the two index methods below count from the end and
// rely on this.
QList<Category> ToneDataCategory::psIdList() const
{
    return {psId(), sysex::PS::Tone};
}

int ToneDataCategory::basePsIdIndex() const
{
    return int(psIdList().size()) - 1;
}

// Two sets give 2 - 2 = 0, the timbre set. A list of one would give -1, so a category with a
// single set has to override this, as melody does.
int ToneDataCategory::uiPsIdIndex() const
{
    return int(psIdList().size()) - 2;
}

QList<int> ToneDataCategory::getUserAreaCorresponding(int area) const
{
    return getUserAreaCorresponding(basePsIdIndex(), area);
}

// The tone kinds share one range of Tone user areas, so the areas are counted there and not in the
// timbre's own numbering.
Category ToneDataCategory::areaDataCategory() const
{
    return sysex::PS::Tone;
}

QString ToneDataCategory::initialToneDataResourcePath() const
{
    return {};
}

// For melody, whose list has one set, index 1 still reaches the Tone case this way. A negative
// index passes through, matches no case in the overrides and ends in an empty list.
int ToneDataCategory::normalizedIndex(int index) const
{
    return index < psIdList().size() ? index : 1;
}

// The lock is held during the whole load and is not recursive, so nothing called from here may ask
// for a total size again.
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
    const FileFormat *format = fileFormat();
    const QSharedPointer<file::JdFile> file = getFileFormatter();
    // The order of the tests matters: the file object is dereferenced only after both pointers are
    // known to be set.
    if (format && file && format->load(*file, emptyData(0))) {
        for (const file::JdFileBody &body : format->bodies(*file))
            size += int(body.data.size());
    }
    cache.insert(this, size);
    return size;
}

// ---- Melody ----------------------------------------------------------------

MelodyDataCategory::MelodyDataCategory(QObject *parent) : ToneDataCategory(kMelody, parent) {}
// A melody tone's user area is exactly one Tone user area.
QList<Category> MelodyDataCategory::psIdList() const { return {sysex::PS::Tone}; }
int MelodyDataCategory::basePsIdIndex() const { return 0; }
int MelodyDataCategory::uiPsIdIndex() const { return 0; }

// Returns two numbers although psIdList has one set. makeBulkDumpDataList stops at the shorter
// list, so a transfer uses just the first.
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

// The model chooses the file by the area's tone group, such as piano or organ.
QString MelodyDataCategory::emptyDataResourcePath(int area) const
{
    return currentModel()->melodyEmptyDataResourcePath(area);
}
// Matches areas 0 to 299 of the preset tone groups in KeyboardInfo.cpp; keep the two in step.
int MelodyDataCategory::uiPresetDataCount() const { return 300; }

// ---- LayerTone -------------------------------------------------------------

LayerToneDataCategory::LayerToneDataCategory(QObject *parent) : ToneDataCategory(kLayerTone, parent) {}

// With the offset of 200, layer tone 12 is Tone area 212: index 0 with 12 and index 1 with 212
// both give {12, 212}.
QList<int> LayerToneDataCategory::getUserAreaCorresponding(int index, int area) const
{
    const int i = normalizedIndex(index);
    if (i == 0)
        return {area, area + kToneAreaOffset};
    if (i == 1)
        return {area - kToneAreaOffset, area};
    return {};
}

// Rk586Info::areaNumberToUiString adds the same 50 to number user layer tones on after the
// presets.
int LayerToneDataCategory::uiPresetDataCount() const { return 50; }

// ---- Drum ------------------------------------------------------------------

DrumDataCategory::DrumDataCategory(QObject *parent) : ToneDataCategory(kDrum, parent) {}

// Works like the layer tones, but the offset is asked of the current model. With 180, drum 3 and
// Tone area 183 name the same place.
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

// The same 20 is added to user drum numbers in Rk586Info::areaNumberToUiString.
int DrumDataCategory::uiPresetDataCount() const { return 20; }

// ---- Patch (stage setting) -------------------------------------------------

PatchDataCategory::PatchDataCategory(QObject *parent) : DataCategory(kPatchRow, parent) {}
// The path carries the model's number, as in ":/images/performance24_586.png", and is rebuilt on
// each call because the current model can change.
QIcon PatchDataCategory::icon() const
{
    return QIcon(QStringLiteral(":/images/performance24_") + currentModel()->rkNumber() + QStringLiteral(".png"));
}
QIcon PatchDataCategory::iconSmall() const
{
    return QIcon(QStringLiteral(":/images/performance16_") + currentModel()->rkNumber() + QStringLiteral(".png"));
}

// ---- Phrase ----------------------------------------------------------------

PhraseDataCategory::PhraseDataCategory(QObject *parent) : DataCategory(kPhrase, parent) {}
// Index 0 is the phrase file's own extension; any other index gets the desktop's MIDI icon.
QIcon PhraseDataCategory::icon(int extensionIndex) const
{
    return extensionIndex == 0 ? icon() : midiFileIcon();
}

// ---- Song ------------------------------------------------------------------

SongDataCategory::SongDataCategory(QObject *parent) : DataCategory(kSong, parent) {}

// ---- Arpeggio --------------------------------------------------------------

ArpeggioDataCategory::ArpeggioDataCategory(QObject *parent) : DataCategory(kArpeggio, parent) {}

// ---- Spec (setting) --------------------------------------------------------

SpecDataCategory::SpecDataCategory(QObject *parent) : DataCategory(kSpec, parent) {}

// ---- Dsp (setting) ---------------------------------------------------------

DspDataCategory::DspDataCategory(QObject *parent) : DataCategory(kDsp, parent) {}

// ---- singletons ------------------------------------------------------------

MelodyDataCategory *melodyDataCategory()
{
    // The first call creates the object, once even if several threads arrive together, and later
    // calls return the same pointer. The application object owns it, so call this and the
    // functions below only while that object exists.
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

// Rk586Info keeps no row for this category or for the Dsp one, so its area and version queries
// answer for them with a default row.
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
