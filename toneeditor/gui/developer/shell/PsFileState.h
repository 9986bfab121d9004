#pragma once

#include <QtGlobal>

namespace kov {
namespace ted {
namespace gui {

// Whether a parameter-set file of a developer window holds edits that sit
// in the window's unsaved buffer. Any value other than 0 counts as unsaved.
class PsFileState
{
public:
    enum Value : quint8 { Saved = 0, Unsaved = 1 };

    constexpr PsFileState() = default;
    constexpr PsFileState(Value value) : m_value(value) {}
    constexpr explicit PsFileState(quint8 value) : m_value(value) {}

    constexpr bool isUnsaved() const { return m_value != Saved; }
    constexpr quint8 value() const { return m_value; }
    constexpr bool operator==(PsFileState other) const { return isUnsaved() == other.isUnsaved(); }
    constexpr bool operator!=(PsFileState other) const { return !(*this == other); }

private:
    quint8 m_value = Saved;
};

} // namespace gui
} // namespace ted
} // namespace kov
