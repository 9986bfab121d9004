/*
 * Answers questions about parameter sets: which record a category number has, which name an id has
 * and the reverse, and in which memory area a serial number lies. Lookups use the category number
 * to reach a row of the constant PsCategoryRecords, through psCategoryRecord or through tables
 * derived from it, and give a neutral answer (null, empty, dummy or CategoryNone) when nothing
 * matches. The derived data, name hashes and PsCategoryInfo objects, lives in function-local
 * statics that are built on first use and then only read. Attribute reads end in
 * PsGetParameterAttrib, which holds the bounds check on the id.
 */
#include "dm/source/ps/PsUtility.h"

#include "dm/source/ps/PsTableData_p.h"

#include <QHash>

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

namespace {

// The default row: what every lookup returns for a number that names no
// category or an id outside its table.
constexpr ParameterAttrib dummy = {0, 0, 0, 0, 0, 0, {}};

// Maps the category numbers, which have gaps, to dense positions in PsCategoryRecords. Split is
// number 12 but sits at position 10, and SMF is 33 but sits at 21. The positions must follow the
// order of that array: a category inserted in the middle shifts the result of each case after it.
int recordIndex(Category category)
{
    // There is no default case, so a compiler that checks switches over enums can report a
    // category that was forgotten here.
    switch (category) {
    case System: return 0;
    case Setup: return 1;
    case Patch: return 2;
    case Tone: return 3;
    case Piano: return 4;
    case Melody: return 5;
    case Drum: return 6;
    case LMPiano: return 7;
    case LMMelody: return 8;
    case LayerTone: return 9;
    case Split: return 10;
    case Inst: return 11;
    case WaveParam: return 12;
    case WaveData: return 13;
    case Dsp: return 14;
    case Keyscanner: return 15;
    case ScaleTune: return 16;
    case StretchTune: return 17;
    case ExtTbl: return 18;
    case Table: return 19;
    case ToneStretchTune: return 20;
    case SMF: return 21;
    case ArpeggioDir: return 22;
    case PhraseDir: return 23;
    case SongDir: return 24;
    case LcdController: return 25;
    case Spec: return 26;
    case Resonator: return 27;
    case CategoryNone: break;
    }
    // Reached by CategoryNone and by numbers in the gaps, such as 10 or 11.
    return -1;
}

// Declaration order: ascending by id, except that Patch lists its additional
// stage-setting rows (600-604) before the copied zone blocks, and Spec its
// additional group (72-81) before 64-71. Files and templates written by the
// keyboard's tools follow this order.
QList<unsigned int> declarationOrder(const PsCategoryRecordData &rec)
{
    // Rows without a name are skipped, so the list can be shorter than rowCount.
    QList<unsigned int> ascending;
    for (quint32 id = 0; id < rec.rowCount; ++id)
        if (rec.idNames[id])
            ascending.append(id);

    // Splits the ids into those in the closed range firstMoved to lastMoved and the rest, then
    // puts the first group back in front of the first remaining id that is not below before. With
    // (72, 81, 64), the ids 63, 64-71, 72-81, 82 become 63, 72-81, 64-71, 82.
    auto moveBefore = [&ascending](unsigned int firstMoved, unsigned int lastMoved, unsigned int before) {
        QList<unsigned int> moved, rest;
        for (unsigned int id : ascending)
            (id >= firstMoved && id <= lastMoved ? moved : rest).append(id);
        // The scan relies on rest still being ascending. The id given as before need not have a
        // name itself: the scan stops at the next higher id, or at the end of the list, and both
        // are valid insert positions.
        int at = 0;
        while (at < rest.size() && rest.at(at) < before)
            ++at;
        // The offset i keeps the moved ids ascending; inserting each one at the same position
        // would reverse them.
        for (int i = 0; i < moved.size(); ++i)
            rest.insert(at + i, moved.at(i));
        return rest;
    };
    // Named ids from 316 to 599 end up behind 600-604, while ids from 605 on stay last.
    if (rec.category == Patch)
        return moveBefore(600, 604, 316);
    if (rec.category == Spec)
        return moveBefore(72, 81, 64);
    return ascending;
}

// The record is used without a null check, so the category must be one of the 28. If two ids of a
// category shared a name, the one later in declaration order would win, because insert replaces
// the earlier value.
QHash<QString, unsigned int> buildNameTable(Category category)
{
    QHash<QString, unsigned int> hash;
    const PsCategoryRecordData *rec = psCategoryRecord(category);
    const QList<unsigned int> ids = declarationOrder(*rec);
    hash.reserve(ids.size());
    for (unsigned int id : ids)
        hash.insert(QString::fromLatin1(rec->idNames[id]), id);
    return hash;
}

// One name table per category, each filled on the first lookup in its own
// category (thread-safe static initialisation), so a first lookup in one
// category never waits for another; afterwards lookups only read.
#define KOV_PS_NAME_TABLE(fn, cat)                                             \
    const QHash<QString, unsigned int> &fn()                                   \
    {                                                                          \
        static const QHash<QString, unsigned int> hash = buildNameTable(cat);  \
        return hash;                                                           \
    }

// A new category needs a line here, a case in recordIndex, nameTable and categoryInfo, and a row
// in PsCategoryRecords at the position recordIndex gives. The constant passed in each line is what
// meets the precondition of buildNameTable.
KOV_PS_NAME_TABLE(PsUtility_system_stringToId, System)
KOV_PS_NAME_TABLE(PsUtility_setup_stringToId, Setup)
KOV_PS_NAME_TABLE(PsUtility_patch_stringToId, Patch)
KOV_PS_NAME_TABLE(PsUtility_tone_stringToId, Tone)
KOV_PS_NAME_TABLE(PsUtility_piano_stringToId, Piano)
KOV_PS_NAME_TABLE(PsUtility_melody_stringToId, Melody)
KOV_PS_NAME_TABLE(PsUtility_drum_stringToId, Drum)
KOV_PS_NAME_TABLE(PsUtility_lmpiano_stringToId, LMPiano)
KOV_PS_NAME_TABLE(PsUtility_lmmelody_stringToId, LMMelody)
KOV_PS_NAME_TABLE(PsUtility_layertone_stringToId, LayerTone)
KOV_PS_NAME_TABLE(PsUtility_split_stringToId, Split)
KOV_PS_NAME_TABLE(PsUtility_inst_stringToId, Inst)
KOV_PS_NAME_TABLE(PsUtility_waveparam_stringToId, WaveParam)
KOV_PS_NAME_TABLE(PsUtility_wavedata_stringToId, WaveData)
KOV_PS_NAME_TABLE(PsUtility_dsp_stringToId, Dsp)
KOV_PS_NAME_TABLE(PsUtility_keyscanner_stringToId, Keyscanner)
KOV_PS_NAME_TABLE(PsUtility_scaletune_stringToId, ScaleTune)
KOV_PS_NAME_TABLE(PsUtility_stretchtune_stringToId, StretchTune)
KOV_PS_NAME_TABLE(PsUtility_exttbl_stringToId, ExtTbl)
KOV_PS_NAME_TABLE(PsUtility_table_stringToId, Table)
KOV_PS_NAME_TABLE(PsUtility_tonestretchtune_stringToId, ToneStretchTune)
KOV_PS_NAME_TABLE(PsUtility_smf_stringToId, SMF)
KOV_PS_NAME_TABLE(PsUtility_arpeggiodir_stringToId, ArpeggioDir)
KOV_PS_NAME_TABLE(PsUtility_phrasedir_stringToId, PhraseDir)
KOV_PS_NAME_TABLE(PsUtility_songdir_stringToId, SongDir)
KOV_PS_NAME_TABLE(PsUtility_lcdcontroller_stringToId, LcdController)
KOV_PS_NAME_TABLE(PsUtility_spec_stringToId, Spec)
KOV_PS_NAME_TABLE(PsUtility_resonator_stringToId, Resonator)

#undef KOV_PS_NAME_TABLE

const QHash<QString, unsigned int> *nameTable(Category category)
{
    // Only the function of the requested category is called, so only that hash is built.
    // Collecting the 28 addresses in an array first would build them all. The returned pointer
    // refers to a static and must not be deleted.
    switch (category) {
    case System: return &PsUtility_system_stringToId();
    case Setup: return &PsUtility_setup_stringToId();
    case Patch: return &PsUtility_patch_stringToId();
    case Tone: return &PsUtility_tone_stringToId();
    case Piano: return &PsUtility_piano_stringToId();
    case Melody: return &PsUtility_melody_stringToId();
    case Drum: return &PsUtility_drum_stringToId();
    case LMPiano: return &PsUtility_lmpiano_stringToId();
    case LMMelody: return &PsUtility_lmmelody_stringToId();
    case LayerTone: return &PsUtility_layertone_stringToId();
    case Split: return &PsUtility_split_stringToId();
    case Inst: return &PsUtility_inst_stringToId();
    case WaveParam: return &PsUtility_waveparam_stringToId();
    case WaveData: return &PsUtility_wavedata_stringToId();
    case Dsp: return &PsUtility_dsp_stringToId();
    case Keyscanner: return &PsUtility_keyscanner_stringToId();
    case ScaleTune: return &PsUtility_scaletune_stringToId();
    case StretchTune: return &PsUtility_stretchtune_stringToId();
    case ExtTbl: return &PsUtility_exttbl_stringToId();
    case Table: return &PsUtility_table_stringToId();
    case ToneStretchTune: return &PsUtility_tonestretchtune_stringToId();
    case SMF: return &PsUtility_smf_stringToId();
    case ArpeggioDir: return &PsUtility_arpeggiodir_stringToId();
    case PhraseDir: return &PsUtility_phrasedir_stringToId();
    case SongDir: return &PsUtility_songdir_stringToId();
    case LcdController: return &PsUtility_lcdcontroller_stringToId();
    case Spec: return &PsUtility_spec_stringToId();
    case Resonator: return &PsUtility_resonator_stringToId();
    case CategoryNone: break;
    }
    return nullptr;
}

// Like buildNameTable, this needs a category that has a record; infoOf is instantiated only with
// such constants.
PsCategoryInfo makeInfo(Category category)
{
    const PsCategoryRecordData *rec = psCategoryRecord(category);
    PsCategoryInfo info;
    info.category = category;
    info.name = QString::fromLatin1(rec->name);
    info.preset = rec->preset;
    info.user = rec->user;
    info.preset2 = rec->preset2;
    info.work = rec->work;
    info.all = rec->all;
    info.attribTable = rec->table;
    return info;
}

// Each category's record is its own static, filled on first use of that
// category only.
template <int N>
const PsCategoryInfo &infoOf()
{
    // Each N is its own instantiation and so has its own static. An ordinary function taking the
    // category as an argument would have a single static, fixed for good by the first call.
    static const PsCategoryInfo result = makeInfo(static_cast<Category>(N));
    return result;
}

// The shared answer for numbers without a record. Its category field equals System, so that field
// alone can't tell this object from the System info.
const PsCategoryInfo &emptyInfo()
{
    // Never filled: empty name, all numbers 0 (the category field too) and
    // no attribute table.
    static const PsCategoryInfo result;
    return result;
}

} // namespace

// The range check for category numbers from outside: 33 gives the record at position 21, while 10
// gives null. The pointer leads into constant data, so callers never free it.
const PsCategoryRecordData *psCategoryRecord(Category category)
{
    const int i = recordIndex(category);
    return i < 0 ? nullptr : &PsCategoryRecords[i];
}

// Counts unnamed rows too, so it can exceed the length of validIdList. Valid ids run from 0 to one
// below this count.
quint32 parameterAttribRowCount(Category category)
{
    const PsCategoryRecordData *rec = psCategoryRecord(category);
    return rec ? rec->rowCount : 0;
}

const ParameterAttrib &PsCategoryInfo::attrib(quint32 id) const
{
    // The empty info must stop here: its category field is 0, so the call below would return rows
    // of System for it.
    if (!attribTable)
        return dummy;
    // The object does not know its row count, so the id is checked in PsGetParameterAttrib rather
    // than by indexing attribTable directly.
    return PsGetParameterAttrib(category, id);
}

const PsAreaRange &PsCategoryInfo::range(MemType type) const
{
    switch (type) {
    case Preset: return preset;
    case User: return user;
    case Preset2: return preset2;
    case Work: return work;
    case MemTypeNone: break;
    }
    // MemTypeNone, and a number outside the enum, select the range of the whole category.
    return all;
}

QString PsUtility::memTypeToString(MemType type)
{
    switch (type) {
    case Preset: return QStringLiteral("Preset");
    case User: return QStringLiteral("User");
    case Preset2: return QStringLiteral("Preset2");
    case Work: return QStringLiteral("Work");
    case MemTypeNone: break;
    }
    return QStringLiteral("##ERROR##");
}

Category PsUtility::stringToCategory(QString key)
{
    static const QHash<QString, Category> h = [] {
        QHash<QString, Category> table;
        for (const PsCategoryRecordData &rec : PsCategoryRecords)
            table.insert(QString::fromLatin1(rec.key), rec.category);
        return table;
    }();
    // The keys in the records are upper case, so raising the input makes the match ignore case.
    // The explicit fallback matters: a default-constructed Category would be 0, which is System.
    return h.value(key.toUpper(), CategoryNone);
}

// Builds a path into the Qt resources from the lower-cased key; a key TONE would give
// ":/bitplace/tone.csv". Whether such a resource exists is not checked.
QString PsUtility::bitPlaceCsvPath(Category category)
{
    const PsCategoryRecordData *rec = psCategoryRecord(category);
    if (!rec)
        return QString();
    return QStringLiteral(":/bitplace/") + QString::fromLatin1(rec->key).toLower()
        + QStringLiteral(".csv");
}

// infoOf needs its category at compile time, so this switch turns the run-time number into one of
// the instantiations. Repeated calls return the same object, and the reference may be kept.
const PsCategoryInfo &PsUtility::categoryInfo(Category category)
{
    switch (category) {
    case System: return infoOf<System>();
    case Setup: return infoOf<Setup>();
    case Patch: return infoOf<Patch>();
    case Tone: return infoOf<Tone>();
    case Piano: return infoOf<Piano>();
    case Melody: return infoOf<Melody>();
    case Drum: return infoOf<Drum>();
    case LMPiano: return infoOf<LMPiano>();
    case LMMelody: return infoOf<LMMelody>();
    case LayerTone: return infoOf<LayerTone>();
    case Split: return infoOf<Split>();
    case Inst: return infoOf<Inst>();
    case WaveParam: return infoOf<WaveParam>();
    case WaveData: return infoOf<WaveData>();
    case Dsp: return infoOf<Dsp>();
    case Keyscanner: return infoOf<Keyscanner>();
    case ScaleTune: return infoOf<ScaleTune>();
    case StretchTune: return infoOf<StretchTune>();
    case ExtTbl: return infoOf<ExtTbl>();
    case Table: return infoOf<Table>();
    case ToneStretchTune: return infoOf<ToneStretchTune>();
    case SMF: return infoOf<SMF>();
    case ArpeggioDir: return infoOf<ArpeggioDir>();
    case PhraseDir: return infoOf<PhraseDir>();
    case SongDir: return infoOf<SongDir>();
    case LcdController: return infoOf<LcdController>();
    case Spec: return infoOf<Spec>();
    case Resonator: return infoOf<Resonator>();
    case CategoryNone: break;
    }
    return emptyInfo();
}

QList<PsCategoryInfo> PsUtility::categoryList()
{
    // The first call fills the info of all 28 categories, unlike categoryInfo, which fills one.
    // Callers receive their own list value, so changing it leaves this static as it was.
    static const QList<PsCategoryInfo> result = [] {
        QList<PsCategoryInfo> list;
        for (const PsCategoryRecordData &rec : PsCategoryRecords)
            list.append(categoryInfo(rec.category));
        return list;
    }();
    return result;
}

// Finds the area whose closed range first to last holds the serial and returns the offset from its
// start. With an area from 100 to 199, serial 150 gives index 50. If ranges overlapped, the first
// in the order Preset, User, Preset2, Work would win.
PsAreaInfo PsUtility::serialNumberToAreaInfo(Category category, int serial)
{
    const PsCategoryInfo &info = categoryInfo(category);
    if (serial < 0 || !info.isValid())
        return PsAreaInfo();
    for (MemType type : {Preset, User, Preset2, Work}) {
        const PsAreaRange &r = info.range(type);
        // The count test skips absent areas. An area left at 0, 0, 0 would otherwise claim serial
        // 0.
        if (r.count > 0 && r.first <= serial && serial <= r.last)
            return PsAreaInfo{type, serial - r.first};
    }
    return PsAreaInfo();
}

QString PsUtility::idToString(Category category, unsigned int id)
{
    const PsCategoryRecordData *rec = psCategoryRecord(category);
    // The row count is tested before idNames is read, since an id beyond the table has no entry
    // there. An id inside the table can still be unnamed and gives a null string as well.
    if (!rec || id >= rec->rowCount || !rec->idNames[id])
        return QString();
    return QString::fromLatin1(rec->idNames[id]);
}

unsigned int PsUtility::stringToId(Category category, QString name)
{
    return findId(category, name).value_or(0u);
}

// Names are compared exactly, including case, unlike the keys in stringToCategory. The optional
// keeps a found id 0 apart from a name that is missing.
std::optional<unsigned int> PsUtility::findId(Category category, const QString &name)
{
    const QHash<QString, unsigned int> *table = nameTable(category);
    if (!table)
        return std::nullopt;
    const auto it = table->constFind(name);
    if (it == table->constEnd())
        return std::nullopt;
    return it.value();
}

// The list is put together again on each call by walking the category's rows, so a loop should
// fetch it once.
QList<unsigned int> PsUtility::validIdList(Category category)
{
    const PsCategoryRecordData *rec = psCategoryRecord(category);
    if (!rec)
        return QList<unsigned int>();
    return declarationOrder(*rec);
}

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov

// Gives a reference in every case, falling back to the zero row dummy. An id that is inside the
// table but has no name still returns its own row, so a result does not prove that the id is
// listed by validIdList.
const kov::dman::sysex::PS::ParameterAttrib &
PsGetParameterAttrib(kov::dman::sysex::PS::Category category, quint32 id)
{
    using namespace kov::dman::sysex::PS;
    const PsCategoryRecordData *rec = psCategoryRecord(category);
    if (!rec || id >= rec->rowCount)
        return dummy;
    return rec->table[id];
}
