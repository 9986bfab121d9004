/*
 * Describes the supported keyboard models: their user areas, data versions, size limits, resource
 * paths and the features of each firmware range. KeyboardInfo holds the shared logic and asks
 * virtual methods for the facts; Rk586Info supplies them, and two subclasses override what differs
 * in their revisions. A connected keyboard is matched by name and revision against the list of
 * known models. The area questions all go through the rows of dataCategoryInfoList, which the
 * constructors fill. currentModel gives the rest of the data code the selected model, or the first
 * known one while none is selected.
 */
#include "dm/source/data/KeyboardInfo.h"

#include "dm/source/data/Singleton_p.h"
#include "dm/source/data/ToneAreaConverter.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <limits>

namespace kov {
namespace dman {
namespace data {

using sysex::PS::Category;
using sysex::PS::MemType;

namespace {

// The largest value stands for no limit, so a plain test of size against limit works without a
// special case.
constexpr unsigned int kNoLimit = std::numeric_limits<unsigned int>::max();

// The whole phrase memory, less four bytes of bookkeeping per area.
constexpr unsigned int kPhraseMemoryBytes = 1048572;

// Where a whole-keyboard transfer stands when its progress image changes,
// out of this many steps.
constexpr double kLcdProgressSteps = 70.0;

// The tone groups of the keyboard's panel, with the area range of each in
// the preset and in the user numbering, and what a user area's number shows.
struct ToneGroup {
    // Both ends of a range are inclusive, and the ranges of a table join without gaps.
    const char *name;
    int first;
    int last;
    int shownOffset; // added to the area to give the number shown
};

// Here each offset is minus the start of the group, so numbers begin at 0: area 25 shows as 25 -
// 20 = 5. In the user table the offset is the group's preset count minus its first user area, for
// EPN 60 - 20 = 40. User area 20 therefore shows as 60, right after presets 0 to 59. Resizing a
// preset group changes the offset of its user group too.
constexpr ToneGroup kPresetToneGroups[] = {
    {"PNO", 0, 19, 0},
    {"EPN", 20, 79, -20},
    {"ORG", 80, 109, -80},
    {"STR", 110, 179, -110},
    {"GTR", 180, 219, -180},
    {"VAR", 220, 299, -220},
};

// User tones are numbered on after the presets of their group.
constexpr ToneGroup kUserToneGroups[] = {
    {"PNO", 0, 19, 20},
    {"EPN", 20, 69, 40},
    {"ORG", 70, 89, -40},
    {"STR", 90, 109, -20},
    {"GTR", 110, 129, -70},
    {"VAR", 130, 179, -50},
};

// Picks the empty file for a new melody tone. The ranges are the same as in kUserToneGroups and
// have to change with them.
struct MelodyType {
    int first;
    int last;
    const char *name;
};

constexpr MelodyType kMelodyTypes[] = {
    {0, 19, "Piano"},
    {20, 69, "EPiano"},
    {70, 89, "Organ"},
    {90, 109, "Strings"},
    {110, 129, "Guitar"},
    {130, 179, "Various"},
};

// Builds texts such as "PNO:P:05". Every memory type other than Preset is shown as "U".
QString toneText(const QString &group, MemType memType, int number)
{
    const QString letter = memType == sysex::PS::Preset ? QStringLiteral("P") : QStringLiteral("U");
    // The width is a minimum and cuts nothing off: user area 69 of EPN becomes "EPN:U:109" in
    // spite of the width 2.
    const int width = group == QLatin1String("VAR") ? 3 : 2;
    return group + QLatin1Char(':') + letter + QLatin1Char(':')
        + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Takes the array by reference so that its length comes along and the loop can cover either table.
// User area 130 falls into VAR and gives 130 - 50 = 80, shown as "VAR:U:080".
template <std::size_t N>
QString toneGroupText(const ToneGroup (&groups)[N], MemType memType, int area)
{
    for (const ToneGroup &group : groups) {
        if (area >= group.first && area <= group.last)
            return toneText(QLatin1String(group.name), memType, area + group.shownOffset);
    }
    // An area outside all groups keeps its raw number: user area 180 becomes "---:U:180".
    return toneText(QStringLiteral("---"), memType, area);
}

} // namespace

// ---- KeyboardDataCategoryInfoList -----------------------------------------

DataCategoryList KeyboardDataCategoryInfoList::toDataCategoryList() const
{
    // Keeps the order of the rows, and a row without a category stays in as a null pointer.
    DataCategoryList list;
    for (const KeyboardDataCategoryInfo &row : *this)
        list.append(row.category);
    return list;
}

// One pass per group keeps the rows of a group in their old order. The rows of Rk586Info come out
// as melody, layer tone, drum, patch, arpeggio, phrase, song. Rows without a category are dropped.
QList<KeyboardDataCategoryInfo> KeyboardDataCategoryInfoList::getSendingOrderGroupSorted() const
{
    QList<KeyboardDataCategoryInfo> sorted;
    const DataCategory::SendingOrderGroup groups[] = {
        DataCategory::SendingOrderGroupTone,
        DataCategory::SendingOrderGroupPatch,
        DataCategory::SendingOrderGroupOther,
    };
    for (DataCategory::SendingOrderGroup group : groups) {
        for (const KeyboardDataCategoryInfo &row : *this) {
            if (row.category && row.category->sendingOrderGroup() == group)
                sorted.append(row);
        }
    }
    return sorted;
}

// ---- KeyboardInfo ----------------------------------------------------------

std::atomic<KeyboardInfo *> KeyboardInfo::sm_nowKeyboard{nullptr};

KeyboardInfo::KeyboardInfo(QObject *parent)
    : QObject(parent)
{
}

// Builds the list once and returns an implicitly shared copy. The order counts: the first entry is
// the fallback of currentModel and the answer of firstKnown.
QList<KeyboardInfo *> KeyboardInfo::keyboardInfoList()
{
    static QList<KeyboardInfo *> kl;
    static std::atomic<bool> initialized{false};
    static QMutex m;
    // The acquire load lets later calls skip the lock and still see the finished list.
    if (!initialized.load(std::memory_order_acquire)) {
        QMutexLocker locker(&m);
        // Checked again under the lock, because another thread may have filled the list while this
        // one waited; otherwise the models would be added twice.
        if (!initialized.load(std::memory_order_relaxed)) {
            // The model constructors run while the lock is held, and it is not recursive, so they
            // must not call keyboardInfoList, not even by way of currentModel.
            kl.append(rk586Info());
            kl.append(rk586v0100Info());
            kl.append(rk586v0110Info());
            // Set last, so no thread can take the unlocked path to a half-filled list.
            initialized.store(true, std::memory_order_release);
        }
    }
    return kl;
}

// Both names are compared without surrounding blanks. The three models share one name, so the
// revision decides: 35516 finds Rk586Info, 35517 Rk586v0100Info and 35520 Rk586v0110Info. Revision
// 0 lies in no range and gives null.
KeyboardInfo *KeyboardInfo::fromNameAndRevision(const QString &name, unsigned int revision)
{
    const QString trimmed = name.trimmed();
    for (KeyboardInfo *info : keyboardInfoList()) {
        const QPair<unsigned int, unsigned int> range = info->revisionRange();
        if (info->modelName() == trimmed && range.first <= revision && revision <= range.second)
            return info;
    }
    return nullptr;
}

KeyboardInfo *KeyboardInfo::firstKnown()
{
    const QList<KeyboardInfo *> known = keyboardInfoList();
    return known.isEmpty() ? nullptr : known.constFirst();
}

// Revision 1 lies in the range of Rk586Info, so the shared model name finds that model here.
KeyboardInfo *KeyboardInfo::fromName(const QString &name)
{
    return fromNameAndRevision(name, 1);
}

// 0 is the default for models without such an address. Rk586v0100Info overrides it together with
// existDrumInstUiNumberBug, so ask that flag before using the address.
unsigned int KeyboardInfo::drumInstUiNumberMemAddress() const
{
    return 0;
}

unsigned int KeyboardInfo::currentZoneNumberMemAddress() const
{
    return 0;
}

// With 1000 phrase areas this is 1048572 - 4000 = 1044572 bytes.
unsigned int KeyboardInfo::phraseEntireDataSizeForPackage() const
{
    const int areas = getAreaCount(phraseDataCategory());
    // The clamp keeps a negative count from turning into a huge number in the unsigned cast.
    return kPhraseMemoryBytes - 4u * static_cast<unsigned int>(std::max(areas, 0));
}

// Kept apart from rkNumber so that a revision can have empty files of its own while sharing the
// other resources.
QString KeyboardInfo::emptyDataDirName() const
{
    return rkNumber();
}

QString KeyboardInfo::modelName() const
{
    return unifiedModelName().trimmed();
}

// Returns a copy, so changes to it do not reach the list; setDataVersion walks the rows itself for
// that reason. An unknown or null category gives a default-constructed row.
KeyboardDataCategoryInfo KeyboardInfo::getDci(const DataCategory *category) const
{
    for (const KeyboardDataCategoryInfo &row : dataCategoryInfoList) {
        if (category && row.category == category)
            return row;
    }
    return {};
}

int KeyboardInfo::getAreaMinNum(const DataCategory *category) const
{
    return getDci(category).areaMinNum;
}

int KeyboardInfo::getAreaCount(const DataCategory *category) const
{
    return getDci(category).areaCount;
}

// The highest area is inclusive: 100 patches starting at 0 end at 0 + 100 - 1 = 99.
int KeyboardInfo::getAreaMaxNum(const DataCategory *category) const
{
    const KeyboardDataCategoryInfo row = getDci(category);
    return row.areaMinNum + row.areaCount - 1;
}

unsigned int KeyboardInfo::getDataVersion(const DataCategory *category) const
{
    return getDci(category).dataVersion;
}

// A Tone category is resolved through user area 0 of the current model. A category without a data
// category gives 0.
unsigned int KeyboardInfo::getDataVersion(Category category) const
{
    const DataCategory *dataCategory = DataCategory::fromPsId(category, 0);
    return dataCategory ? getDataVersion(dataCategory) : 0;
}

// Changes the row in place, and the model object is shared by the whole process, so every later
// reader gets the new version. A category without a row is ignored.
void KeyboardInfo::setDataVersion(const DataCategory *category, unsigned int version)
{
    for (KeyboardDataCategoryInfo &row : dataCategoryInfoList) {
        if (category && row.category == category)
            row.dataVersion = version;
    }
}

QList<QPair<QString, int>> KeyboardInfo::getCategoryNameAndAreaNumList() const
{
    QList<QPair<QString, int>> list;
    // A row without a category still gets its entry, with an empty id, so positions match the
    // rows.
    for (const KeyboardDataCategoryInfo &row : dataCategoryInfoList)
        list.append(qMakePair(row.category ? row.category->id() : QString(), row.areaCount));
    return list;
}

// Reads one name per line, so the position in the list is the line's position in the file. Blank
// lines stay in as empty names and keep later positions right.
QStringList KeyboardInfo::getPresetDataList(const DataCategory *category) const
{
    QStringList names;
    if (!category || category->presetDataListResourceName().isEmpty())
        return names;
    // For drums on Rk586Info this is ":/586/PresetDrumNameList.txt". Its two subclasses do not
    // override rkNumber and so read the same lists.
    QFile file(QStringLiteral(":/") + rkNumber() + QLatin1Char('/') + category->presetDataListResourceName());
    if (!file.open(QIODevice::ReadOnly))
        return names;
    while (!file.atEnd())
        names.append(QString::fromLatin1(file.readLine()).trimmed());
    return names;
}

QString KeyboardInfo::initByWaveResourcePath() const
{
    return QStringLiteral(":/") + rkNumber() + QStringLiteral("/InitByWave.csv");
}

// The converter is keyed by rkNumber, so models with the same number share one tone table. The
// argument counts the presets in; it is not a bare user area.
int KeyboardInfo::toneAreaToTimbreArea(int toneNumber) const
{
    return ToneAreaConverter::toneAreaToTimbreArea(rkNumber(), toneNumber);
}

Category KeyboardInfo::toneAreaToTimbreCategory(int toneNumber) const
{
    return ToneAreaConverter::toneAreaToTimbreCategory(rkNumber(), toneNumber);
}

int KeyboardInfo::timbreAreaToToneArea(Category category, int area) const
{
    return ToneAreaConverter::timbreAreaToToneArea(rkNumber(), category, area);
}

// Only Tone is translated; other categories pass through unchanged. For Tone the area must already
// be a tone number, since no preset count is added here as DataCategory::fromPsId does.
void KeyboardInfo::convertToUiCategory(Category category, int area, Category *outCategory, int *outArea) const
{
    Category uiCategory = category;
    int uiArea = area;
    if (category == sysex::PS::Tone) {
        uiCategory = toneAreaToTimbreCategory(area);
        uiArea = toneAreaToTimbreArea(area);
    }
    // Either output may be null when the caller wants just the other.
    if (outCategory)
        *outCategory = uiCategory;
    if (outArea)
        *outArea = uiArea;
}

// Asked for the Tone set, it turns the category's own area into the matching Tone area; the other
// sets use the area as it is.
int KeyboardInfo::correspondingArea(const DataCategory *dataCategory, int area, Category category) const
{
    if (category == sysex::PS::Tone && dataCategory)
        return timbreAreaToToneArea(dataCategory->psId(), area);
    return area;
}

// The flag alone is not enough: another category that sets it still gets no limit until a size for
// it is added here.
unsigned int KeyboardInfo::entireDataSizeForPackage(const DataCategory *category) const
{
    if (category && category->entireDataSizeCheckingRequired() && category == phraseDataCategory())
        return phraseEntireDataSizeForPackage();
    return kNoLimit;
}

// The limit for a single area, under the same two conditions as the one for the whole memory.
unsigned int KeyboardInfo::areaSizeLimit(const DataCategory *category) const
{
    if (category && category->areaSizeLimitCheckingRequired() && category == phraseDataCategory())
        return phraseAreaSizeLimit();
    return kNoLimit;
}

// Gives the progress step at the start of each block, then the final step, so the list is one
// longer than the block list. Seven equal blocks give 0, 10, 20, 30, 40, 50, 60 and 70.
QList<unsigned int> KeyboardInfo::allDataLcdProgresses() const
{
    const QList<unsigned int> sizes = allDataBlockSizes();
    // Summed as double, so large block sizes cannot wrap around as they could in an unsigned int.
    double total = 0;
    for (unsigned int size : sizes)
        total += size;
    QList<unsigned int> progresses;
    double before = 0;
    for (unsigned int size : sizes) {
        // Blocks of no bytes at all would divide by zero; they show the start.
        const double fraction = total > 0 ? before / total : 0.0;
        // Adding 0.5 before the cast rounds to the nearest step; the cast alone would cut 9.99
        // down to 9.
        progresses.append(static_cast<unsigned int>(fraction * kLcdProgressSteps + 0.5));
        // Added after the step is stored, since each image shows the state before its block is
        // sent.
        before += size;
    }
    progresses.append(static_cast<unsigned int>(kLcdProgressSteps));
    return progresses;
}

// The step is part of the file name, as in ":/lcd/all_save_10.lcd". Changing the block sizes or
// the step count changes which image resources must exist.
QStringList KeyboardInfo::lcdResourcePathList(bool save) const
{
    QStringList paths;
    const QString direction = save ? QStringLiteral("save") : QStringLiteral("load");
    for (unsigned int progress : allDataLcdProgresses())
        paths.append(QStringLiteral(":/lcd/all_%1_%2.lcd").arg(direction).arg(progress));
    return paths;
}

QList<QByteArray> KeyboardInfo::lcdResouceList(bool save) const
{
    QList<QByteArray> images;
    for (const QString &path : lcdResourcePathList(save)) {
        QFile file(path);
        // An image that does not open becomes an empty entry and is not skipped, so that image i
        // still belongs to progress step i.
        images.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return images;
}

// ---- Rk586Info -------------------------------------------------------------

Rk586Info::Rk586Info(QObject *parent)
    : KeyboardInfo(parent)
{
    // The version for every row of this model; Rk586v0110Info replaces it once this constructor
    // has run.
    constexpr unsigned int kDataVersion = 3;
    // Each row gives the category, its first area number, its number of areas and its data
    // version.
    dataCategoryInfoList.append({patchDataCategory(), 0, 100, kDataVersion});
    // The 180 melody, 20 drum and 150 layer tone areas lie one after another in the Tone
    // numbering: 0 to 179, 180 to 199 and 200 to 349. A new count here means new offsets for the
    // kinds behind it.
    dataCategoryInfoList.append({melodyDataCategory(), 0, 180, kDataVersion});
    dataCategoryInfoList.append({layerToneDataCategory(), 0, 150, kDataVersion});
    dataCategoryInfoList.append({drumDataCategory(), 0, 20, kDataVersion});
    dataCategoryInfoList.append({arpeggioDataCategory(), 0, 100, kDataVersion});
    dataCategoryInfoList.append({phraseDataCategory(), 0, 1000, kDataVersion});
    dataCategoryInfoList.append({songDataCategory(), 0, 10, kDataVersion});
}

// Turns an area into the number the user sees. User areas of tones and arpeggios are numbered on
// after the presets, so the memory type changes the result.
QString Rk586Info::areaNumberToUiString(Category category, MemType memType, int area) const
{
    const bool tone = category == sysex::PS::Tone || category == sysex::PS::Melody || category == sysex::PS::Drum
        || category == sysex::PS::LayerTone;
    // A tone number no area of the tone table stands for is named by itself.
    if (tone && memType == sysex::PS::MemTypeNone)
        return QString::number(area);
    switch (category) {
    case sysex::PS::Tone:
    case sysex::PS::Melody:
        if (memType == sysex::PS::Preset)
            return toneGroupText(kPresetToneGroups, memType, area);
        if (memType == sysex::PS::User)
            return toneGroupText(kUserToneGroups, memType, area);
        return toneText(QStringLiteral("---"), memType, area);
    case sysex::PS::Drum:
        // User drums follow the 20 presets: user area 3 becomes "DRM:U:23".
        return toneText(QStringLiteral("DRM"), memType, memType == sysex::PS::User ? area + 20 : area);
    case sysex::PS::LayerTone:
        // User layer tones follow the 50 presets: user area 5 becomes "JIX:U:55".
        return toneText(QStringLiteral("JIX"), memType, memType == sysex::PS::User ? area + 50 : area);
    case sysex::PS::Patch:
        // Tens and units are shown as bank and place: area 37 becomes "3-7".
        return QStringLiteral("%1-%2").arg(area / 10).arg(area % 10);
    case sysex::PS::ArpeggioDir:
        // User arpeggio 5 becomes "105", while preset 5 stays "005".
        return QStringLiteral("%1").arg(memType == sysex::PS::User ? area + 100 : area, 3, 10, QLatin1Char('0'));
    case sysex::PS::PhraseDir:
        // Three digits are enough for the 1000 user areas, 0 to 999; area 7 becomes "007".
        if (memType == sysex::PS::User)
            return QStringLiteral("%1").arg(area, 3, 10, QLatin1Char('0'));
        return QString::number(area);
    default:
        return QString::number(area);
    }
}

// The drum areas start right behind the 180 melody areas, so this value has to follow the melody
// count.
int Rk586Info::drumUserAreaOffsetForTone() const { return 180; }
// Melody tones come first in the Tone numbering, so both directions leave the number as it is.
int Rk586Info::melodyUserAreaToToneUserArea(int area) const { return area; }
int Rk586Info::toneUserAreaToMelodyUserArea(int area) const { return area; }

// Area 75 lies in 70 to 89 and gives ":/empty/586/Untitled_Organ.ZTN" on this model. The directory
// comes from a virtual method, so Rk586v0110Info uses its own. An area outside the ranges gets the
// type "Unknown".
QString Rk586Info::melodyEmptyDataResourcePath(int area) const
{
    QString type = QStringLiteral("Unknown");
    for (const MelodyType &range : kMelodyTypes) {
        if (area >= range.first && area <= range.last) {
            type = QLatin1String(range.name);
            break;
        }
    }
    return QStringLiteral(":/empty/") + emptyDataDirName() + QStringLiteral("/Untitled_") + type
        + melodyDataCategory()->fileExtension();
}

QString Rk586Info::panelStyleSheet(const QString &selector) const
{
    static const QString sheet = QStringLiteral(
        "%1 {    background-color: qlineargradient(        x1: 0, y1: 0, x2: 0.2, y2: 1,        stop: 0 #F7F7F7, "
        "stop: 1 #E7E7E7);    color: black;    border: 2px solid #191970;    border-radius: 3px;    font: bold;    "
        "padding-top: 10px;   margin-top: 3px;   border-bottom-width: 3px;   border-top-width: 5px;}%1::title {    "
        "margin-top: 3px;    background-color: #191970;    subcontrol-origin: margin;    color: #ffffff;    }");
    // Replaced literally: a selector may itself hold "%2" and the like, which
    // QString::arg would take as further place markers.
    QString text = sheet;
    // Replaces both places of the marker, the box and its title. It works on a copy, so the static
    // sheet keeps its markers for the next call.
    return text.replace(QStringLiteral("%1"), selector);
}

// These answers hold for revisions 1 to 35516 and are the defaults for both subclasses, so a
// change here reaches each subclass that does not override the method.
bool Rk586Info::uimAccessAvailable() const { return false; }
bool Rk586Info::zoneMidiOutExist() const { return false; }
bool Rk586Info::syncVcExtended() const { return false; }
bool Rk586Info::existDrumInstUiNumberBug() const { return false; }
bool Rk586Info::existPcLinkEnterExitApoAutoResumeBug() const { return true; }
bool Rk586Info::existRenewArpeggioParameter() const { return false; }
bool Rk586Info::existCurrentZoneNumberBug() const { return false; }
bool Rk586Info::existLayerToneFilterAmpKeyRangeHigh() const { return true; }
bool Rk586Info::existSpecAudioVolume() const { return true; }
bool Rk586Info::existTonePortamento() const { return true; }
bool Rk586Info::existExtendedPatchMasEqFreq() const { return true; }
bool Rk586Info::existPatchDamperNoiseLevel() const { return true; }
bool Rk586Info::existPatchPedalToggleMode() const { return true; }
bool Rk586Info::existExtendedPatchAssignableParam() const { return true; }
bool Rk586Info::existSpecRxMidiFilter() const { return true; }
bool Rk586Info::existEditFlagSystemParameter() const { return false; }
bool Rk586Info::existMidiRxFilterParameter() const { return false; }
// Both ends are inclusive. The three ranges join at 35517 and 35520 and must not overlap, or the
// earlier model in the list would win.
QPair<unsigned int, unsigned int> Rk586Info::revisionRange() const { return {1u, 35516u}; }
// Padded with blanks to eight characters; use modelName for the trimmed form.
QString Rk586Info::unifiedModelName() const { return QStringLiteral("WQ-8D   "); }
QString Rk586Info::rkNumber() const { return QStringLiteral("586"); }

QList<unsigned int> Rk586Info::allDataBlockSizes() const
{
    // Seven blocks of equal size, 917476 bytes in all, which is why the progress images advance in
    // steps of ten.
    return QList<unsigned int>(7, 131068u);
}

// Applies to one phrase area and is reached through areaSizeLimit.
unsigned int Rk586Info::phraseAreaSizeLimit() const { return 8226; }
QString Rk586Info::mainWindowIconResourcePath() const { return QStringLiteral(":/images/windowicon_586.png"); }
QString Rk586Info::smallKeyboardIconResourcePath() const { return QStringLiteral(":/images/keyboard_586.png"); }
QString Rk586Info::bigKeyboardIconResourcePath() const { return QStringLiteral(":/images/kbdbig_586.png"); }

// ---- Rk586v0100Info --------------------------------------------------------

Rk586v0100Info::Rk586v0100Info(QObject *parent)
    : Rk586Info(parent)
{
}

// This flag and the address below belong together, as do the flag and address for the current zone
// number. The base class pairs false with 0.
bool Rk586v0100Info::existDrumInstUiNumberBug() const { return true; }
unsigned int Rk586v0100Info::drumInstUiNumberMemAddress() const { return 0x27DC79E0u; }
bool Rk586v0100Info::existCurrentZoneNumberBug() const { return true; }
unsigned int Rk586v0100Info::currentZoneNumberMemAddress() const { return 0x27DC7AECu; }
// From here through existSpecRxMidiFilter, each feature that Rk586Info reports as present is
// switched off for these revisions.
bool Rk586v0100Info::existLayerToneFilterAmpKeyRangeHigh() const { return false; }
bool Rk586v0100Info::existSpecAudioVolume() const { return false; }
bool Rk586v0100Info::existTonePortamento() const { return false; }
bool Rk586v0100Info::existExtendedPatchMasEqFreq() const { return false; }
bool Rk586v0100Info::existPatchDamperNoiseLevel() const { return false; }
bool Rk586v0100Info::existPatchPedalToggleMode() const { return false; }
bool Rk586v0100Info::existExtendedPatchAssignableParam() const { return false; }
bool Rk586v0100Info::existSpecRxMidiFilter() const { return false; }
bool Rk586v0100Info::existEditFlagSystemParameter() const { return false; }
QPair<unsigned int, unsigned int> Rk586v0100Info::revisionRange() const { return {35517u, 35519u}; }

// ---- Rk586v0110Info --------------------------------------------------------

Rk586v0110Info::Rk586v0110Info(QObject *parent)
    : Rk586Info(parent)
{
    // The base constructor has already filled the rows, so only their version needs raising from 3
    // to 4.
    for (KeyboardDataCategoryInfo &row : dataCategoryInfoList)
        row.dataVersion = 4;
}

bool Rk586v0110Info::existDrumInstUiNumberBug() const { return false; }
// Unlike the two earlier revision ranges, which both answer true.
bool Rk586v0110Info::existPcLinkEnterExitApoAutoResumeBug() const { return false; }
bool Rk586v0110Info::existRenewArpeggioParameter() const { return true; }
bool Rk586v0110Info::existCurrentZoneNumberBug() const { return false; }
bool Rk586v0110Info::existLayerToneFilterAmpKeyRangeHigh() const { return true; }
bool Rk586v0110Info::existEditFlagSystemParameter() const { return true; }
bool Rk586v0110Info::existMidiRxFilterParameter() const { return true; }
QPair<unsigned int, unsigned int> Rk586v0110Info::revisionRange() const
{
    // Open at the top, so any later revision of the same model name is handled as this model.
    return {35520u, std::numeric_limits<unsigned int>::max()};
}
// Gives "586v0110", so the empty files come from their own directory while preset lists and icons
// still use "586".
QString Rk586v0110Info::emptyDataDirName() const { return rkNumber() + QStringLiteral("v0110"); }

// ---- singletons ------------------------------------------------------------

const KeyboardInfo *detail::currentModel()
{
    // Reads the atomic once into a local, so the pointer that was tested is the one returned, even
    // if another thread selects a different model meanwhile.
    if (const KeyboardInfo *now = KeyboardInfo::sm_nowKeyboard)
        return now;
    // Never null: with no model selected the first entry, Rk586Info, answers.
    return KeyboardInfo::keyboardInfoList().constFirst();
}

Rk586Info *rk586Info()
{
    // Created by the first caller, often keyboardInfoList while it holds its lock, and owned by
    // the application object. Its constructor creates the data category objects it lists.
    static Rk586Info *const instance = detail::makeAppOwned<Rk586Info>();
    return instance;
}

Rk586v0100Info *rk586v0100Info()
{
    // A separate object with its own rows, so setDataVersion on one model leaves the others alone.
    static Rk586v0100Info *const instance = detail::makeAppOwned<Rk586v0100Info>();
    return instance;
}

Rk586v0110Info *rk586v0110Info()
{
    static Rk586v0110Info *const instance = detail::makeAppOwned<Rk586v0110Info>();
    return instance;
}

} // namespace data
} // namespace dman
} // namespace kov
