/*
 * Converts pitch parameter values to control positions and back, with integer arithmetic for all
 * but the last converter, which reads tables. Each direction computes its result from its
 * arguments and fixed constants alone, so the calls need no order. The two directions of a
 * converter mirror each other's offsets and splits: changing one alone would make a control write
 * back a different value than the one it was shown.
 */
#include "toneeditor/data/PsDataConverter.h"

#include "toneeditor/data/PsDataConverterTables_p.h"

#include <QtGlobal>

namespace kov {
namespace ted {
namespace data {

namespace {

// Only the low 16 bits count: 0xFFFF gives -1, whatever lies above them.
qint16 asSigned16(unsigned long long value)
{
    return static_cast<qint16>(static_cast<quint16>(value & 0xFFFF));
}

// Keeps the low half of a negative number's bit pattern, so -1 becomes 65535 and asSigned16 reads
// it back as -1.
unsigned int asUnsigned16(long long value)
{
    return static_cast<unsigned int>(static_cast<quint16>(value & 0xFFFF));
}

} // namespace

// ---------------------------------------------------------------- PitchKeyCent

void PsDataConverter::PitchKeyCent::psToSimpleFader(unsigned int value, unsigned long long *coarse,
                                                   unsigned long long *fine) const
{
    const unsigned int fineMask = (1u << m_fineBits) - 1;
    const long long key = value >> m_fineBits;
    const long long frac = value & fineMask;
    long long shownKey = key;
    long long finePos = 0;
    // The key is still the raw field, where 64 to 127 mean -64 to -1. Fine parts above 256 are
    // shown as below the next key. Key 63 keeps them all, since raw 64 after it means -64; raw 64
    // always moves up, so its coarse position is 1.
    if (key == 63 || (key != 64 && frac <= 256)) {
        finePos = frac + 512;
    } else {
        shownKey = key + 1;
        finePos = frac;
    }
    // Raw key 127 with fine part 300 becomes shown key 128: coarse 64, fine 300.
    const long long coarsePos = shownKey < 64 ? shownKey + 64 : shownKey - 64;
    if (coarse)
        *coarse = static_cast<unsigned long long>(coarsePos);
    if (fine)
        *fine = static_cast<unsigned long long>(finePos);
}

unsigned int PsDataConverter::PitchKeyCent::simpleFaderToPs(unsigned long long coarse, unsigned long long fine) const
{
    const unsigned int fineMask = (1u << m_fineBits) - 1;
    long long key = 0;
    long long frac = 0;
    // Below 512 the stored key is one under the shown one: coarse 64, fine 300 gives key -1, fine
    // part 300.
    if (fine < 512) {
        key = static_cast<long long>(coarse) - 65;
        frac = static_cast<long long>(fine);
        if (key < -64) {
            key = -64;
            frac = 0;
        }
    } else {
        key = static_cast<long long>(coarse) - 64;
        frac = static_cast<long long>(fine) - 512;
    }
    // The mask stores key -1 as 127 and keeps its sign bits out of the result above the field.
    return (static_cast<unsigned int>(key & 0x7F) << m_fineBits) | (static_cast<unsigned int>(frac) & fineMask);
}

// ---------------------------------------------------------------- PitchCent

unsigned long long PsDataConverter::PitchCent::psToSimpleFader(unsigned int value) const
{
    // -256 lands on position 0 and 0 on 256; a lower value has no position.
    return static_cast<unsigned long long>(asSigned16(value) + m_offset);
}

unsigned int PsDataConverter::PitchCent::simpleFaderToPs(unsigned long long position) const
{
    return asUnsigned16(static_cast<long long>(position) - m_offset);
}

// ---------------------------------------------------------------- PitchEnv

void PsDataConverter::PitchEnv::psToSimpleFader(unsigned int value, unsigned long long *coarse,
                                               unsigned long long *fine) const
{
    const long long a = static_cast<long long>(value) - psCenter();
    long long q = a / m_fineResolution; // truncates toward zero
    long long r = a % m_fineResolution; // sign of a
    const int half = m_fineResolution / 2;
    // Moves the remainder to the nearest coarse step: 8292 is 100 above centre, so it becomes one
    // step up and 28 back, coarse 65 and fine 100. Exactly half a step stays where it is.
    if (r < -half) {
        q -= 1;
        r += m_fineResolution;
    } else if (r > half) {
        q += 1;
        r -= m_fineResolution;
    }
    if (coarse)
        *coarse = static_cast<unsigned long long>(q + 64);
    if (fine)
        *fine = static_cast<unsigned long long>(r + m_fineResolution);
}

unsigned int PsDataConverter::PitchEnv::simpleFaderToPs(unsigned long long coarse, unsigned long long fine) const
{
    // The parts are simply summed, so any split of a value gives it back: 128 - 28 + 8192 is 8292.
    const long long v = (static_cast<long long>(coarse) - 64) * m_fineResolution
        + (static_cast<long long>(fine) - m_fineResolution) + psCenter();
    return static_cast<unsigned int>(v);
}

// ---------------------------------------------------------------- SynthOscPitch

const int PsDataConverter::SynthOscPitch::s_specResolution = 256;
const int PsDataConverter::SynthOscPitch::s_psResolution = 12288;

namespace {
int synthStep()
{
    static const int step = PsDataConverter::SynthOscPitch::s_psResolution
        / PsDataConverter::SynthOscPitch::s_specResolution;
    return step;
}
} // namespace

unsigned int PsDataConverter::SynthOscPitch::toPs(unsigned int position)
{
    long long b = static_cast<long long>(position) - s_specResolution;
    if (b < -s_specResolution)
        b = -s_specResolution;
    // The last position, 511, is 255 above centre but must reach the full 12288, so it is raised
    // to 256 steps of 48.
    if (b >= s_specResolution - 1)
        b = s_specResolution;
    return asUnsigned16(synthStep() * b);
}

unsigned int PsDataConverter::SynthOscPitch::fromPs(unsigned int value)
{
    int s = asSigned16(value);
    const int step = synthStep();
    if (s < 0) {
        if (s < -s_psResolution)
            s = -s_psResolution;
        // Division drops the partial step, so -47 still shows as centre, 256, and -48 as 255.
        return static_cast<unsigned int>(s_specResolution - (-s) / step);
    }
    if (s > s_psResolution)
        s = s_psResolution;
    // Only the very top reaches the last position: the step below it is
    // two steps wide.
    const int belowTop = s_psResolution - 2 * step;
    // 12240 is a value toPs never yields; it shows as 510, like 12192.
    if (s >= belowTop && s < s_psResolution)
        s = belowTop;
    const int position = s / step + s_specResolution;
    // Full scale computes to 512, one past the last position.
    return static_cast<unsigned int>(qMin(position, 2 * s_specResolution - 1));
}

// ---------------------------------------------------------------- LayerToneOscPitch

unsigned long long PsDataConverter::LayerToneOscPitch::fromPs(unsigned long long value)
{
    return static_cast<unsigned long long>(asSigned16(value) + 256);
}

unsigned long long PsDataConverter::LayerToneOscPitch::toPs(unsigned long long position)
{
    return asUnsigned16(static_cast<long long>(position) - 256);
}

// ---------------------------------------------------------------- ZulCentPitch

int PsDataConverter::ZulCentPitch::fromPs(unsigned int value)
{
    const unsigned int index = qMin(value, unsigned(kPsFine2CentSize - 1));
    // Table entries are cents raised by 99, which keeps them from going negative.
    return int(PSFine2Cent[index]) - 99;
}

unsigned int PsDataConverter::ZulCentPitch::toPs(int cents)
{
    // Widened first so that adding 99 cannot overflow; -99 cents is index 0.
    qint64 index = qint64(cents) + 99;
    index = index < 0 ? 0 : (index >= kCent2MidiConvertSize ? kCent2MidiConvertSize - 1 : index);
    return static_cast<unsigned int>(Cent2MidiConvert[std::size_t(index)]) >> 4;
}

} // namespace data
} // namespace ted
} // namespace kov
