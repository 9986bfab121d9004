#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QtGlobal>

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

// The sizes of the arrays that enclose a parameter, outermost first. No row
// has more than three, so a fixed inline array keeps every table a constant
// (no allocation before main, nothing to free at exit, safe to copy on any
// thread).
class BlockSizes
{
public:
    static constexpr int MaxBlocks = 3;

    constexpr BlockSizes() = default;
    constexpr BlockSizes(quint16 a) : m_count(1), m_sizes{a, 0, 0} {}
    constexpr BlockSizes(quint16 a, quint16 b) : m_count(2), m_sizes{a, b, 0} {}
    constexpr BlockSizes(quint16 a, quint16 b, quint16 c) : m_count(3), m_sizes{a, b, c} {}

    constexpr int size() const { return m_count; }
    constexpr int count() const { return m_count; }
    constexpr bool isEmpty() const { return m_count == 0; }
    constexpr quint16 at(int i) const { return m_sizes[i]; }
    constexpr quint16 operator[](int i) const { return m_sizes[i]; }
    constexpr const quint16 *begin() const { return m_sizes; }
    constexpr const quint16 *end() const { return m_sizes + m_count; }

    // Number of block paths: the product of the sizes (1 for none).
    constexpr quint32 pathCount() const
    {
        quint32 n = 1;
        for (int i = 0; i < m_count; ++i)
            n *= m_sizes[i];
        return n;
    }

    friend constexpr bool operator==(const BlockSizes &a, const BlockSizes &b)
    {
        if (a.m_count != b.m_count)
            return false;
        for (int i = 0; i < a.m_count; ++i)
            if (a.m_sizes[i] != b.m_sizes[i])
                return false;
        return true;
    }
    friend constexpr bool operator!=(const BlockSizes &a, const BlockSizes &b) { return !(a == b); }

private:
    quint16 m_count = 0;
    quint16 m_sizes[MaxBlocks] = {0, 0, 0};
};

struct ParameterAttrib {
    quint16 elementCount;
    quint16 bitWidth;
    quint32 minimum;
    quint32 maximum;
    quint32 defaultValue;
    quint32 displayOffset;
    BlockSizes blockSizes;

    // Number of parameter keys the row expands to.
    constexpr quint32 keyCount() const { return blockSizes.pathCount() * elementCount; }

    friend constexpr bool operator==(const ParameterAttrib &a, const ParameterAttrib &b)
    {
        return a.elementCount == b.elementCount && a.bitWidth == b.bitWidth
            && a.minimum == b.minimum && a.maximum == b.maximum
            && a.defaultValue == b.defaultValue && a.displayOffset == b.displayOffset
            && a.blockSizes == b.blockSizes;
    }
    friend constexpr bool operator!=(const ParameterAttrib &a, const ParameterAttrib &b) { return !(a == b); }
};

// Bytes one value occupies in a keyboard parameter message: 7 bits a byte,
// so the ceiling of the bit width over 7 (a width of 0 takes no byte).
constexpr int bytesPerValue(int bitWidth) { return (bitWidth + 6) / 7; }
constexpr int bytesPerValue(const ParameterAttrib &row) { return bytesPerValue(row.bitWidth); }

// The row of every id that names no parameter.
constexpr ParameterAttrib PlaceholderParameterAttrib = {1, 0, 0, 1, 0, 0, {}};

// Row count of a category's table (its last id plus one), 0 for a number
// that names no category.
quint32 parameterAttribRowCount(Category category);

extern const ParameterAttrib PsSystemParameterAttribTable[206];
extern const ParameterAttrib PsSetupParameterAttribTable[32];
extern const ParameterAttrib PsPatchParameterAttribTable[605];
extern const ParameterAttrib PsToneParameterAttribTable[103];
extern const ParameterAttrib PsPianoParameterAttribTable[30];
extern const ParameterAttrib PsMelodyParameterAttribTable[28];
extern const ParameterAttrib PsDrumParameterAttribTable[49];
extern const ParameterAttrib PsLMPianoParameterAttribTable[34];
extern const ParameterAttrib PsLMMelodyParameterAttribTable[33];
extern const ParameterAttrib PsLayerToneParameterAttribTable[66];
extern const ParameterAttrib PsSplitParameterAttribTable[49];
extern const ParameterAttrib PsInstParameterAttribTable[31];
extern const ParameterAttrib PsWaveParamParameterAttribTable[21];
extern const ParameterAttrib PsWaveDataParameterAttribTable[2];
extern const ParameterAttrib PsDspParameterAttribTable[4];
extern const ParameterAttrib PsKeyscannerParameterAttribTable[28];
extern const ParameterAttrib PsScaleTuneParameterAttribTable[2];
extern const ParameterAttrib PsStretchTuneParameterAttribTable[1];
extern const ParameterAttrib PsExtTblParameterAttribTable[1];
extern const ParameterAttrib PsTableParameterAttribTable[1];
extern const ParameterAttrib PsToneStretchTuneParameterAttribTable[1];
extern const ParameterAttrib PsSMFParameterAttribTable[3];
extern const ParameterAttrib PsArpeggioDirParameterAttribTable[3];
extern const ParameterAttrib PsPhraseDirParameterAttribTable[3];
extern const ParameterAttrib PsSongDirParameterAttribTable[3];
extern const ParameterAttrib PsLcdControllerParameterAttribTable[2];
extern const ParameterAttrib PsSpecParameterAttribTable[82];
extern const ParameterAttrib PsResonatorParameterAttribTable[21];

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov

// The attribute row of (category, id). A number that names no category, and
// an id at or beyond its category's row count (ids can arrive from the
// keyboard), give the shared all-zero default row. No lock, no allocation.
// The plain symbol name is kept for callers outside C++ name mangling; only
// C++ code calls it, so the C++ reference result is fine.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" const kov::dman::sysex::PS::ParameterAttrib &
PsGetParameterAttrib(kov::dman::sysex::PS::Category category, quint32 id);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
