// The constant tables behind the parameter-set dictionary, compiled from
// PsParameterRows.inc, which holds one line per parameter. Rows are
// constant-initialised: nothing runs before main and nothing is freed at exit.

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsTableData_p.h"

#include <cstddef>

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

namespace {

// Takes the row count from the array's type, so it is a compile-time constant usable both in the
// id assertions and in the record list. Only a real array with a visible bound binds to the
// parameter; a plain pointer fails to compile instead of giving a wrong count.
template <class T, std::size_t N>
constexpr quint32 rows(const T (&)[N])
{
    return quint32(N);
}

// True when the ids run 0, 1, 2, ... and there are as many as the table has
// rows: a table declared larger than its lines would otherwise be padded
// with all-zero rows without a word.
template <std::size_t N>
constexpr bool idsRunFromZero(const quint32 (&ids)[N], std::size_t tableRows)
{
    // The bound of an attribute table comes from its extern declaration in the header, not from
    // the number of initialisers. With 205 lines for a table declared as 206, the table would
    // still have 206 rows, while the id list, sized by its lines, has 205, and this comparison
    // catches it.
    if (N != tableRows)
        return false;
    // Compares each id with its own position, so a missing, repeated or swapped line fails at the
    // first place where they differ: ids 0, 1, 3 stop at index 2. Lookups index the tables by id,
    // which is why the position has to equal the id.
    for (std::size_t i = 0; i < N; ++i)
        if (ids[i] != i)
            return false;
    return true;
}

constexpr char toUpper(char c)
{
    // Written out because the standard library's toupper cannot be used in a constant expression
    // here. Characters other than a to z, digits included, pass through unchanged.
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// True when name is an ID name of the category: its key (the category's
// name in capitals), an underscore, then at least one more of capitals,
// digits and underscores, at most 65 characters in all.
constexpr bool isIdNameOf(const char *category, const char *name)
{
    std::size_t i = 0;
    // A name shorter than the key is safe to read: its terminating null differs from the key's
    // next capital, so the loop returns before going past the end.
    for (; category[i] != '\0'; ++i)
        if (name[i] != toUpper(category[i]))
            return false;
    // The underscore must follow the key directly. This keeps apart categories where one key
    // begins another: for Tone, a name starting with TONESTRETCHTUNE_ has an S at index 4 and is
    // refused.
    if (name[i] != '_')
        return false;
    std::size_t n = i + 1;
    // Starts just after the underscore and leaves n equal to the length of the whole name, without
    // the terminating null.
    for (; name[n] != '\0'; ++n) {
        const char c = name[n];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    // The first test demands something after the underscore: for TONE_ alone, i is 4 and n is 5,
    // and 5 > 5 fails.
    return n > i + 1 && n <= 65;
}

} // namespace

// Every named row has a well-formed name of its own category, and the named
// ids of PsIds.h are the rows' ids: a row without a name, with a name of
// another category or with a name used twice stops the build here.
#define KOV_PS_TABLE(category)                                                                    \
    namespace category##NameCheck {                                                               \
    namespace ids = Id::category;                                                                 \
    constexpr char kCategory[] = #category;
// The variadic part swallows the attribute values, which this pass doesn't need. Each category
// gets its own namespace, so kCategory and the ids alias can be declared again for every table.
#define KOV_PS_ROW(id, name, ...)                                                                 \
    static_assert(isIdNameOf(kCategory, #name), #name ": not an ID name of its category");       \
    static_assert(ids::name == id, #name ": named id differs from its row");
// An id that names nothing has no constant in PsIds.h, so there is nothing to compare.
#define KOV_PS_GAP(id)
#define KOV_PS_END(category) }
#include "dm/source/ps/PsParameterRows.inc"
#undef KOV_PS_TABLE
#undef KOV_PS_ROW
#undef KOV_PS_GAP
#undef KOV_PS_END

// The attribute tables.
#define KOV_PS_TABLE(category) const ParameterAttrib Ps##category##ParameterAttribTable[] = {
// The values fill ParameterAttrib in member order, from elementCount to blockSizes. A braced size
// list such as {4, 2} is split at its comma by the preprocessor, but __VA_ARGS__ puts it back
// together with the comma. A row that leaves out the sizes gets an empty BlockSizes, hence a path
// count of 1.
#define KOV_PS_ROW(id, name, ...) {__VA_ARGS__},
// A gap still takes up a row; without it every later id would read its neighbour's attributes. The
// placeholder has one element and width 0, so it counts as one key and bytesPerValue gives (0 + 6)
// / 7 = 0.
#define KOV_PS_GAP(id) PlaceholderParameterAttrib,
// A const object at namespace scope would normally be private to this source file; the extern
// declarations in ParameterAttrib.h are what let other files link to these tables.
#define KOV_PS_END(category) };
#include "dm/source/ps/PsParameterRows.inc"
#undef KOV_PS_TABLE
#undef KOV_PS_ROW
#undef KOV_PS_GAP
#undef KOV_PS_END

// The id names, null where an id names nothing.
#define KOV_PS_TABLE(category) const char *const Ps##category##IdNames[] = {
// Rows come from the same lines in the same order as the attribute table, so one id indexes both
// arrays.
#define KOV_PS_ROW(id, name, ...) #name,
// Code that prints or compares a name has to test for null first.
#define KOV_PS_GAP(id) nullptr,
#define KOV_PS_END(category) };
#include "dm/source/ps/PsParameterRows.inc"
#undef KOV_PS_TABLE
#undef KOV_PS_ROW
#undef KOV_PS_GAP
#undef KOV_PS_END

// The ids as written, checked against their places.
namespace {
#define KOV_PS_TABLE(category) constexpr quint32 k##category##Ids[] = {
// Unlike the tables, whose rows carry no id, this list keeps the number written on the line so
// that it can be checked.
#define KOV_PS_ROW(id, name, ...) id,
// Gaps are listed too, since they take a row in the table and the numbering must run through them.
#define KOV_PS_GAP(id) id,
// The check sits in the closing macro because the id list is complete only there.
#define KOV_PS_END(category)                                                                      \
    };                                                                                            \
    static_assert(idsRunFromZero(k##category##Ids, rows(Ps##category##ParameterAttribTable)),     \
                  #category ": ids must run 0, 1, 2, ... one line each, as many as the table has");
#include "dm/source/ps/PsParameterRows.inc"
#undef KOV_PS_TABLE
#undef KOV_PS_ROW
#undef KOV_PS_GAP
#undef KOV_PS_END
} // namespace

// Written by hand, so a new category needs a line here and a larger bound. The five triples read
// as count, first and last; the first four follow one another and the fifth spans them. For Tone,
// 370 + 350 + 160 + 16 = 896, covering 0 to 895. Emptiness shows only in the count: Piano's {0,
// 12, 12} holds nothing, although last - first + 1 would give 1, and 12 lies outside its 0 to 11.
// The closing row count is taken from the table itself, so it follows the declared size.
const PsCategoryRecordData PsCategoryRecords[28] = {
    {System, "System", "SYSTEM", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, PsSystemParameterAttribTable, PsSystemIdNames, rows(PsSystemParameterAttribTable)},
    {Setup, "Setup", "SETUP", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 0, 1}, PsSetupParameterAttribTable, PsSetupIdNames, rows(PsSetupParameterAttribTable)},
    {Patch, "Patch", "PATCH", {0, 0, 0}, {100, 0, 99}, {101, 100, 200}, {1, 201, 201}, {202, 0, 201}, PsPatchParameterAttribTable, PsPatchIdNames, rows(PsPatchParameterAttribTable)},
    {Tone, "Tone", "TONE", {370, 0, 369}, {350, 370, 719}, {160, 720, 879}, {16, 880, 895}, {896, 0, 895}, PsToneParameterAttribTable, PsToneIdNames, rows(PsToneParameterAttribTable)},
    {Piano, "Piano", "PIANO", {12, 0, 11}, {0, 12, 12}, {0, 12, 12}, {0, 12, 12}, {12, 0, 11}, PsPianoParameterAttribTable, PsPianoIdNames, rows(PsPianoParameterAttribTable)},
    {Melody, "Melody", "MELODY", {300, 0, 299}, {0, 300, 300}, {0, 300, 300}, {0, 300, 300}, {300, 0, 299}, PsMelodyParameterAttribTable, PsMelodyIdNames, rows(PsMelodyParameterAttribTable)},
    {Drum, "Drum", "DRUM", {22, 0, 21}, {20, 22, 41}, {0, 42, 42}, {1, 42, 42}, {43, 0, 42}, PsDrumParameterAttribTable, PsDrumIdNames, rows(PsDrumParameterAttribTable)},
    {LMPiano, "LMPiano", "LMPIANO", {30, 0, 29}, {0, 30, 30}, {0, 30, 30}, {0, 30, 30}, {30, 0, 29}, PsLMPianoParameterAttribTable, PsLMPianoIdNames, rows(PsLMPianoParameterAttribTable)},
    {LMMelody, "LMMelody", "LMMELODY", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 0, 0}, PsLMMelodyParameterAttribTable, PsLMMelodyIdNames, rows(PsLMMelodyParameterAttribTable)},
    {LayerTone, "LayerTone", "LAYERTONE", {50, 0, 49}, {150, 50, 199}, {150, 200, 349}, {2, 350, 351}, {352, 0, 351}, PsLayerToneParameterAttribTable, PsLayerToneIdNames, rows(PsLayerToneParameterAttribTable)},
    {Split, "Split", "SPLIT", {800, 0, 799}, {0, 800, 800}, {0, 800, 800}, {0, 800, 800}, {800, 0, 799}, PsSplitParameterAttribTable, PsSplitIdNames, rows(PsSplitParameterAttribTable)},
    {Inst, "Inst", "INST", {350, 0, 349}, {0, 350, 350}, {0, 350, 350}, {0, 350, 350}, {350, 0, 349}, PsInstParameterAttribTable, PsInstIdNames, rows(PsInstParameterAttribTable)},
    {WaveParam, "WaveParam", "WAVEPARAM", {2120, 0, 2119}, {0, 2120, 2120}, {0, 2120, 2120}, {0, 2120, 2120}, {2120, 0, 2119}, PsWaveParamParameterAttribTable, PsWaveParamIdNames, rows(PsWaveParamParameterAttribTable)},
    {WaveData, "WaveData", "WAVEDATA", {2120, 0, 2119}, {0, 2120, 2120}, {0, 2120, 2120}, {0, 2120, 2120}, {2120, 0, 2119}, PsWaveDataParameterAttribTable, PsWaveDataIdNames, rows(PsWaveDataParameterAttribTable)},
    {Dsp, "Dsp", "DSP", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 3}, {4, 0, 3}, PsDspParameterAttribTable, PsDspIdNames, rows(PsDspParameterAttribTable)},
    {Keyscanner, "Keyscanner", "KEYSCANNER", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 0, 0}, PsKeyscannerParameterAttribTable, PsKeyscannerIdNames, rows(PsKeyscannerParameterAttribTable)},
    {ScaleTune, "ScaleTune", "SCALETUNE", {17, 0, 16}, {0, 17, 17}, {0, 17, 17}, {1, 17, 17}, {18, 0, 17}, PsScaleTuneParameterAttribTable, PsScaleTuneIdNames, rows(PsScaleTuneParameterAttribTable)},
    {StretchTune, "StretchTune", "STRETCHTUNE", {32, 0, 31}, {0, 32, 32}, {0, 32, 32}, {1, 32, 32}, {33, 0, 32}, PsStretchTuneParameterAttribTable, PsStretchTuneIdNames, rows(PsStretchTuneParameterAttribTable)},
    {ExtTbl, "ExtTbl", "EXTTBL", {4, 0, 3}, {0, 4, 4}, {0, 4, 4}, {1, 4, 4}, {5, 0, 4}, PsExtTblParameterAttribTable, PsExtTblIdNames, rows(PsExtTblParameterAttribTable)},
    {Table, "Table", "TABLE", {4, 0, 3}, {0, 4, 4}, {0, 4, 4}, {4, 4, 7}, {8, 0, 7}, PsTableParameterAttribTable, PsTableIdNames, rows(PsTableParameterAttribTable)},
    {ToneStretchTune, "ToneStretchTune", "TONESTRETCHTUNE", {8, 0, 7}, {0, 8, 8}, {0, 8, 8}, {1, 8, 8}, {9, 0, 8}, PsToneStretchTuneParameterAttribTable, PsToneStretchTuneIdNames, rows(PsToneStretchTuneParameterAttribTable)},
    {SMF, "SMF", "SMF", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 0, 9}, {10, 0, 9}, PsSMFParameterAttribTable, PsSMFIdNames, rows(PsSMFParameterAttribTable)},
    {ArpeggioDir, "ArpeggioDir", "ARPEGGIODIR", {0, 0, 0}, {100, 0, 99}, {0, 100, 100}, {0, 100, 100}, {100, 0, 99}, PsArpeggioDirParameterAttribTable, PsArpeggioDirIdNames, rows(PsArpeggioDirParameterAttribTable)},
    {PhraseDir, "PhraseDir", "PHRASEDIR", {0, 0, 0}, {1000, 0, 999}, {0, 1000, 1000}, {0, 1000, 1000}, {1000, 0, 999}, PsPhraseDirParameterAttribTable, PsPhraseDirIdNames, rows(PsPhraseDirParameterAttribTable)},
    {SongDir, "SongDir", "SONGDIR", {0, 0, 0}, {10, 0, 9}, {0, 10, 10}, {0, 10, 10}, {10, 0, 9}, PsSongDirParameterAttribTable, PsSongDirIdNames, rows(PsSongDirParameterAttribTable)},
    {LcdController, "LcdController", "LCDCONTROLLER", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, PsLcdControllerParameterAttribTable, PsLcdControllerIdNames, rows(PsLcdControllerParameterAttribTable)},
    {Spec, "Spec", "SPEC", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {2, 0, 1}, PsSpecParameterAttribTable, PsSpecIdNames, rows(PsSpecParameterAttribTable)},
    {Resonator, "Resonator", "RESONATOR", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 0, 1}, PsResonatorParameterAttribTable, PsResonatorIdNames, rows(PsResonatorParameterAttribTable)},
};

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
