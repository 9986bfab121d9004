#pragma once

#include "toneeditor/gui/framework/PartsSynchronizer.h"

namespace kov {
namespace ted {
namespace gui {

// The parts synchronizer of the mixer: the resonance switch and return level
// only among parts 0 to 3 (the zones' parts, the only ones with resonance),
// the return level not onto a part whose return level is disabled, and the
// zones' tone-kind veto for tone numbers.
class MixerPartsSynchronizer : public PartsSynchronizer
{
    Q_OBJECT
public:
    // The owner is the mixer page, which answers for its part units.
    MixerPartsSynchronizer(data::PsDataContainer *set, QObject *owner);

    bool isSkip(EditorPartsMixin *source, EditorPartsMixin *partner) override;
    // For a further selected row the tone-kind veto reads the tone number
    // that row's set holds for the source.
    bool isSkipIn(const data::PsDataContainer &set, EditorPartsMixin *source, EditorPartsMixin *partner) override;
    // A tone step is judged by the tone number the part would take.
    bool isSkipStep(const data::PsDataContainer &set, EditorPartsMixin *source, EditorPartsMixin *partner,
                    const QString &value) override;

private:
    QObject *m_owner;
};

} // namespace gui
} // namespace ted
} // namespace kov
