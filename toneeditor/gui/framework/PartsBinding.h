#pragma once

#include <QVector>
#include <QtGlobal>

namespace kov {
namespace ted {
namespace gui {

// A block path of up to three levels, outermost first, that a page can
// write into a constant table.
class PartsBlock
{
public:
    static constexpr int MaxLevels = 3;

    constexpr PartsBlock() = default;
    constexpr PartsBlock(quint16 a) : m_count(1), m_path{a, 0, 0} {}
    constexpr PartsBlock(quint16 a, quint16 b) : m_count(2), m_path{a, b, 0} {}
    constexpr PartsBlock(quint16 a, quint16 b, quint16 c) : m_count(3), m_path{a, b, c} {}

    constexpr int count() const { return m_count; }
    constexpr quint16 at(int i) const { return m_path[i]; }
    QVector<unsigned short> toVector() const
    {
        QVector<unsigned short> path;
        for (int i = 0; i < m_count; ++i)
            path.append(m_path[i]);
        return path;
    }

private:
    int m_count = 0;
    quint16 m_path[MaxLevels] = {0, 0, 0};
};

// One bound control of a page: the control's object name in the page's form
// and the parameter element of the page's category it shows. A page keeps
// its rows in one constant table and binds them in initialize():
//
//   const PartsBinding kToneBindings[] = {
//       {"portamentoOnOff", Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF},
//       {"octaveShift", Id::Tone::TONE_TONE_OCT_SHIFT},
//       {"pitchAttackTime", Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE, {1}},
//   };
//   ...
//   bindParts(kToneBindings);
struct PartsBinding {
    const char *objectName;
    unsigned int psId;
    // Follows the outer block path the page passes to bindParts.
    PartsBlock block = {};
    int index = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
