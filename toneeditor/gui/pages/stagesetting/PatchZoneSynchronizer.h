#pragma once

#include "toneeditor/gui/framework/PartsSynchronizer.h"

namespace kov {
namespace ted {
namespace gui {

// The parts synchronizer of the zone page. Besides the tone-kind veto that
// the mixer shares, it keeps a resonance return level off a zone whose
// return-level control is disabled (its tone has no resonance).
class PatchZoneSynchronizer : public PartsSynchronizer
{
    Q_OBJECT
public:
    // The owner is the zone page, which answers for its units.
    PatchZoneSynchronizer(data::PsDataContainer *set, QObject *owner);

    bool isSkip(EditorPartsMixin *source, EditorPartsMixin *target) override;

    // A tone number is not repeated where the part cannot play its kind: a
    // drum set only on part 0 and on parts 4 and above, a layer tone only on
    // parts 0 and 1. Any other edit passes.
    static bool isSkip(data::PsDataContainer *set, EditorPartsMixin *source, EditorPartsMixin *target);
    // The tone-kind veto for a further selected row: the tone number that
    // row's set holds for the source.
    bool isSkipIn(const data::PsDataContainer &set, EditorPartsMixin *source, EditorPartsMixin *target) override;
    // The tone-kind veto of a step: the tone number the zone would take.
    bool isSkipStep(const data::PsDataContainer &set, EditorPartsMixin *source, EditorPartsMixin *target,
                    const QString &value) override;
    // The tone-kind veto for the tone number given as the source's text:
    // the source's kind of parameter and the text read for its key.
    static bool isSkipForTone(const data::PsDataContainer *set, EditorPartsMixin *source, EditorPartsMixin *target,
                              const QString &tone);

private:
    QObject *m_owner;
};

} // namespace gui
} // namespace ted
} // namespace kov
