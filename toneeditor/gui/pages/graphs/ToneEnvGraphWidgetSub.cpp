/*
 * Draws one envelope of an owner widget and keeps the picture in step with the parameter set. A
 * unit registers in initialize with a redraw object attached to the set; that object counts the
 * set's changes and queues one pass per burst. The pass calls updateGraph on units whose drawn
 * stamp differs from the count, and updateGraph pulls levels and times from the owner, so the
 * set's data is not read here directly. The subclasses at the end only choose a shape constant.
 */
#include "toneeditor/gui/pages/graphs/ToneEnvGraphWidgetSub.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include "ui_ToneEnvGraphWidgetSub.h"

#include <QHBoxLayout>
#include <QTimer>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;

// These numbers are passed to the owner's getEnvelopeData, so they must agree with the numbering
// its implementations use.
enum EnvelopeType : uint { Pitch = 0, Filter = 1, Amp = 2 };
constexpr uint kNoSustain = TvaEnvelopeGraph::kNoSustain;

// category, steps, centre line, sustain index, isRate, envelope
constexpr EnvGraphShape kTonePitch{PS::Tone, 3, true, 2, true, Pitch};
constexpr EnvGraphShape kToneFilter{PS::Tone, 4, true, 3, true, Filter};
constexpr EnvGraphShape kToneAmp{PS::Tone, 4, true, 3, true, Amp};
constexpr EnvGraphShape kDrumPitch{PS::Drum, 2, true, kNoSustain, true, Pitch};
constexpr EnvGraphShape kDrumFilter{PS::Drum, 4, true, kNoSustain, true, Filter};
constexpr EnvGraphShape kDrumAmp{PS::Drum, 4, true, kNoSustain, true, Amp};
constexpr EnvGraphShape kLayerTonePitch{PS::LayerTone, 4, true, 3, false, Pitch};
// Steps are numbered from 0, so index 5 of seven is the last but one; the shapes above that have a
// sustain index put it at their last step.
constexpr EnvGraphShape kLayerToneFilter{PS::LayerTone, 7, false, 5, false, Filter};
constexpr EnvGraphShape kLayerToneAmp{PS::LayerTone, 7, false, 5, false, Amp};

} // namespace

// One per parameter set with graphs on it, a child of the set: it takes the
// set's changes once for all its graphs (a whole image is thousands of
// changes, and a page may show dozens of graphs) and redraws, once the event
// loop turns, each graph not drawn since the last change.
class EnvelopeGraphRedraws : public QObject
{
public:
    static EnvelopeGraphRedraws *of(data::PsDataContainer *set)
    {
        if (auto *found = set->findChild<EnvelopeGraphRedraws *>(QString(), Qt::FindDirectChildrenOnly))
            return found;
        return new EnvelopeGraphRedraws(set);
    }

    // The list holds plain pointers: a unit enters it in initialize and must leave through remove
    // in its destructor, or redraw would copy a dangling pointer.
    void add(ToneEnvGraphWidgetSub *unit) { m_units.append(unit); }
    void remove(ToneEnvGraphWidgetSub *unit) { m_units.removeOne(unit); }
    quint64 changes() const { return m_changes; }

private:
    explicit EnvelopeGraphRedraws(data::PsDataContainer *set)
        : QObject(set)
    {
        connect(set, qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, &EnvelopeGraphRedraws::changed);
    }

    void changed()
    {
        // Counted even while a pass is pending, so a unit drawn in the middle of a burst is still
        // recognised as out of date: drawn at 5, count now 6, it is drawn again.
        ++m_changes;
        if (m_pending)
            return;
        m_pending = true;
        // The zero timeout fires after control returns to the event loop; with this object as
        // context, the call is dropped if the set destroys it first.
        QTimer::singleShot(0, this, &EnvelopeGraphRedraws::redraw);
    }

    void redraw()
    {
        // Cleared before the units are drawn, so that a change raised during the pass queues
        // another one instead of being swallowed.
        m_pending = false;
        // A graph's redraw may destroy other graphs (its owner's reaction
        // is not ours to know): walk a guarded copy.
        QList<QPointer<ToneEnvGraphWidgetSub>> units;
        units.reserve(m_units.size());
        for (ToneEnvGraphWidgetSub *unit : qAsConst(m_units))
            units.append(unit);
        for (const QPointer<ToneEnvGraphWidgetSub> &unit : qAsConst(units)) {
            // The guarded pointer is null for a unit destroyed earlier in this pass. The count is
            // read afresh for each unit, so a change made during the pass counts for those still
            // to come.
            if (unit && unit->m_drawnAt != m_changes)
                unit->updateGraph();
        }
    }

    QList<ToneEnvGraphWidgetSub *> m_units;
    quint64 m_changes = 0;
    bool m_pending = false;
};

ToneEnvGraphWidgetSub::ToneEnvGraphWidgetSub(EditorWidgetBase *owner, const EnvGraphShape &shape)
    : EditorWidgetBase(owner)
    , ui(std::make_unique<Ui::ToneEnvGraphWidgetSub>())
    , m_shape(shape)
    , m_owner(owner)
{
    ui->setupUi(this);
    m_graph = new TvaEnvelopeGraph(this);
    m_graph->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(ui->graph);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_graph);
}

ToneEnvGraphWidgetSub::~ToneEnvGraphWidgetSub()
{
    // Null when no set was present at initialize or when the set has already gone, taking the list
    // with it.
    if (m_redraws)
        m_redraws->remove(this);
}

void ToneEnvGraphWidgetSub::initialize()
{
    m_graph->m_horzCenterLine = horzCenterLineExist();
    m_graph->update();
    // Registers once; a repeated initialize would otherwise add the unit to the list twice.
    if (m_psData && !m_redraws) {
        m_redraws = EnvelopeGraphRedraws::of(m_psData);
        m_redraws->add(this);
    }
    updateGraph();
}

void ToneEnvGraphWidgetSub::reload()
{
    EditorWidgetBase::reload();
    // Draws at once instead of waiting for the queued pass, which then skips this unit unless
    // another change follows.
    updateGraph();
}

void ToneEnvGraphWidgetSub::setupSub()
{
    m_graph->hide();
    layout()->setContentsMargins(0, 0, 0, 0);
    EditorWidgetBase::setupForPublish();
}

uint ToneEnvGraphWidgetSub::timeToRate(uint time)
{
    const uint m = maxLevel();
    // With maxLevel 128, time 0 gives 1023, time 64 gives 511 (511.5 cut off) and time 128 gives
    // 0. The subtraction is unsigned, so time must not exceed maxLevel.
    return uint(double(m - time) * 1023.0 / double(m));
}

QPair<int, int> ToneEnvGraphWidgetSub::level_time(int step)
{
    return {m_owner->getEnvelopeData(step, envelopeType(), true),
            m_owner->getEnvelopeData(step, envelopeType(), false)};
}

void ToneEnvGraphWidgetSub::updateGraph()
{
    // Stamped before the owner is asked: a change that arrives during the questions leaves the
    // stamp behind the count, and the next pass draws again.
    if (m_redraws)
        m_drawnAt = m_redraws->changes();
    QList<TvaEnvelopeStep> steps;
    steps.reserve(stepCount());
    for (int i = 0; i < stepCount(); ++i) {
        const uint level = uint(m_owner->getEnvelopeData(i, envelopeType(), true));
        const uint time = uint(m_owner->getEnvelopeData(i, envelopeType(), false));
        steps.append({level, timeToRate(time)});
    }
    // The same envelope draws the same picture: a change elsewhere in the
    // set (a synced send, a whole image with this key's envelope as it was)
    // repaints nothing.
    const QList<TvaEnvelopeStep> drawn = m_graph->steps();
    // Must be evaluated before the setters below overwrite the graph's old state. The size test
    // also keeps the loop's index within both lists.
    bool same = m_graph->sustIndex() == sustIndex() && m_graph->maxLevel() == maxLevel() && drawn.size() == steps.size();
    for (int i = 0; same && i < steps.size(); ++i)
        same = drawn.at(i).level == steps.at(i).level && drawn.at(i).rate == steps.at(i).rate;
    m_graph->setSustIndex(sustIndex());
    m_graph->setMaxLevel(maxLevel());
    m_graph->setSteps(steps);
    if (!same)
        m_graph->update();
}

TonePitchEnvGraphWidgetSub::TonePitchEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kTonePitch)
{
}

ToneFilterEnvGraphWidgetSub::ToneFilterEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kToneFilter)
{
}

ToneAmpEnvGraphWidgetSub::ToneAmpEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kToneAmp)
{
}

// The shortest envelope here: the owner is asked for steps 0 and 1 only, and no sustain step is
// set.
DrumPitchEnvGraphWidgetSub::DrumPitchEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kDrumPitch)
{
}

DrumFilterEnvGraphWidgetSub::DrumFilterEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kDrumFilter)
{
}

DrumAmpEnvGraphWidgetSub::DrumAmpEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kDrumAmp)
{
}

LayerTonePitchEnvGraphWidgetSub::LayerTonePitchEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kLayerTonePitch)
{
}

LayerToneFilterEnvGraphWidgetSub::LayerToneFilterEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kLayerToneFilter)
{
}

LayerToneAmpEnvGraphWidgetSub::LayerToneAmpEnvGraphWidgetSub(EditorWidgetBase *owner)
    : ToneEnvGraphWidgetSub(owner, kLayerToneAmp)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
