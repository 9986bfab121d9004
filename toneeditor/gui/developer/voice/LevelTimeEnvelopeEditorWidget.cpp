/*
 * Builds the step units of an envelope and keeps a graph in line with the parameter set. The base
 * class does the work and asks its subclasses, through virtual methods, for category, parameter
 * ids, step count, names and sustain point. Control starts in initialize(), which needs the set in
 * place: it connects to the set's change signal, creates the units and draws once. After that an
 * edit in a fader reaches the graph through the set, not directly: the signal leads to
 * updateGraph(), which reads the steps afresh.
 */
#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeStepUnitWidget.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include "ui_LevelTimeEnvelopeEditorWidget.h"

#include <QHBoxLayout>
#include <QLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LayerTone;

constexpr quint32 kFastestRate = 1023;
constexpr quint32 kTopLevel = 12287;

// The position in the list is the step number, so the order matters and the length has to agree
// with the stepCount() of the editors that return it. Step 5, "Release 1", is the one the default
// sustIndex() points to.
const QStringList kSevenSteps = {
    QStringLiteral("Initial"), QStringLiteral("Attack"),    QStringLiteral("Decay 1"),   QStringLiteral("Decay 2"),
    QStringLiteral("Decay 3"), QStringLiteral("Release 1"), QStringLiteral("Release 2"),
};

} // namespace

// Only the frame is set up here. The category, ids and title come from pure virtual methods, which
// cannot be reached while the base class is being constructed, so everything that depends on them
// waits for initialize().
LevelTimeEnvelopeEditorWidget::LevelTimeEnvelopeEditorWidget(int oscillator, QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LevelTimeEnvelopeEditorWidget>())
    , m_block{static_cast<unsigned short>(qMax(oscillator, 0))}
    , m_graph(new TvaEnvelopeGraph(this))
{
    ui->setupUi(this);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_graph);
    // Setting the layout makes graphBase the Qt parent of the graph, which then is deleted with
    // it; m_graph is a plain pointer for access.
    ui->graphBase->setLayout(layout);
}

LevelTimeEnvelopeEditorWidget::~LevelTimeEnvelopeEditorWidget() = default;

// The controls of the steps in step order, collected by initialize(); the list is empty before
// that.
QList<EditorPartsMixin *> LevelTimeEnvelopeEditorWidget::partsList() const
{
    return m_collectedParts;
}

bool LevelTimeEnvelopeEditorWidget::horzCenterLineExist() const
{
    return false;
}

// Index of the first step after the sustain: with seven steps the envelope holds after "Decay 3"
// (4) and goes on with "Release 1" (5). An editor with another step count has to override this.
unsigned int LevelTimeEnvelopeEditorWidget::sustIndex() const
{
    return 5;
}

unsigned int LevelTimeEnvelopeEditorWidget::maximumOf(unsigned int id) const
{
    return unsigned(PS::PsUtility::categoryInfo(category()).attrib(id).maximum);
}

// Turns a duration into a speed by linear inversion, dropping the fraction. With a maximum of 127,
// time 0 gives 1023, time 64 gives 63 * 1023 / 127 = 507 and time 127 gives 0.
quint32 LevelTimeEnvelopeEditorWidget::timeToRate(unsigned int time) const
{
    const unsigned int max = maximumOf(timeId());
    // Without a range there is nothing to scale, and the division below would be by zero.
    if (max == 0)
        return 0;
    // A stored time beyond the maximum would wrap the difference into a
    // huge rate; it is as long as the longest time.
    const unsigned int clamped = qMin(time, max);
    return quint32(double(max - clamped) * kFastestRate / max);
}

quint32 LevelTimeEnvelopeEditorWidget::fixLevel(unsigned int level) const
{
    const unsigned int max = maximumOf(levelId());
    if (max == 0)
        return 0;
    return quint32(double(level) * kTopLevel / max);
}

// Meant to run once per editor: a second call would append another row of units and connect the
// signal again.
void LevelTimeEnvelopeEditorWidget::initialize()
{
    setWindowTitle(title());
    m_graph->m_horzCenterLine = horzCenterLineExist();
    m_graph->update();
    // The slot takes just the first two arguments of the signal, category and id; the block is
    // dropped. The overloads have to be named because updateGraph() also exists without arguments.
    connect(m_psData,
            qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed), this,
            qOverload<PS::Category, uint>(&LevelTimeEnvelopeEditorWidget::updateGraph));
    {
        // The faders announce the values their binding gives them: building
        // the steps shows the envelope, it writes none of that over what the
        // set holds, whoever opens the editor and however its set is held.
        // A locked set still hands a write on to its linked sets: held too.
        const data::PsDataContainer::LinksHeld shownSetOnly;
        // Declared after the link guard and so released before it: the links are still held at the
        // moment the set is unlocked. Both end with this block, before the graph is drawn.
        const data::PsDataContainer::Locked showOnly(m_psData);
        for (unsigned int i = 0; i < stepCount(); ++i) {
            auto *unit = new LevelTimeEnvelopeStepUnitWidget(oscillator(), i, this);
            initializeSubUnit(unit);
            // The layout makes stepBase the Qt parent of the unit. The unit therefore reaches its
            // editor through the pointer it was constructed with, not through its parent.
            ui->stepBase->layout()->addWidget(unit);
            m_stepUnits.append(unit);
            m_collectedParts += unit->partsList();
        }
    }
    updateGraph(category(), levelId());
}

// The graph is not among partsList(), so it is redrawn here explicitly after the base class has
// done its part.
void LevelTimeEnvelopeEditorWidget::reload()
{
    EditorWidgetBase::reload();
    updateGraph(category(), levelId());
}

void LevelTimeEnvelopeEditorWidget::setupForPublish()
{
    m_graph->hide();
    if (layout())
        layout()->setContentsMargins(0, 0, 0, 0);
    EditorWidgetBase::setupForPublish();
}

// Passes the editor's own category and level id, which the filter of the other overload lets
// through.
void LevelTimeEnvelopeEditorWidget::updateGraph()
{
    updateGraph(category(), levelId());
}

// Any change of this envelope's parameters redraws it, whichever oscillator
// the change was on: the graph always shows this editor's own.
void LevelTimeEnvelopeEditorWidget::updateGraph(PS::Category category, uint id)
{
    // The set signals changes of other parameters too; those leave the graph alone. Without a set
    // the graph keeps the steps it last had.
    if (category != this->category() || (id != levelId() && id != timeId()) || !m_psData)
        return;
    QList<TvaEnvelopeStep> steps;
    for (unsigned int i = 0; i < stepCount(); ++i) {
        // The address is (oscillator, step), the same as the step units use: step 3 of oscillator
        // 1 is {1, 3}. The sum is a new vector, so m_block keeps its single element.
        const QVector<unsigned short> block = m_block + QVector<unsigned short>{static_cast<unsigned short>(i)};
        TvaEnvelopeStep step;
        // The level is handed over as stored, with its maximum given to the graph below; only the
        // time is converted.
        step.level = m_psData->getDataAsUInt(levelId(), block, 0);
        step.rate = timeToRate(m_psData->getDataAsUInt(timeId(), block, 0));
        steps.append(step);
    }
    m_graph->setSustIndex(sustIndex());
    m_graph->setMaxLevel(maximumOf(levelId()));
    m_graph->setSteps(steps);
    m_graph->update();
}

// ---------------------------------------------------------------- the three envelopes

EditorWidgetBase::Category LayerTonePitchEnvelopeEditorWidget::category() const
{
    return PS::LayerTone;
}

QString LayerTonePitchEnvelopeEditorWidget::title() const
{
    // Oscillators are indexed from 0 and titled from 1: index 0 reads "OSC1 Pitch Envelope".
    return QStringLiteral("OSC%1 Pitch Envelope").arg(oscillator() + 1);
}

unsigned int LayerTonePitchEnvelopeEditorWidget::levelId() const
{
    return LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL;
}

unsigned int LayerTonePitchEnvelopeEditorWidget::timeId() const
{
    return LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME;
}

// Has to match the number of names in s_stepNameList(); a step beyond the list would get an empty
// label.
unsigned int LayerTonePitchEnvelopeEditorWidget::stepCount() const
{
    return 4;
}

bool LayerTonePitchEnvelopeEditorWidget::horzCenterLineExist() const
{
    return true;
}

QStringList LayerTonePitchEnvelopeEditorWidget::s_stepNameList() const
{
    return {QStringLiteral("Initial"), QStringLiteral("Attack"), QStringLiteral("Decay"), QStringLiteral("Release")};
}

// "Release" is step 3 of the four, so the default of 5 would lie past the last step.
unsigned int LayerTonePitchEnvelopeEditorWidget::sustIndex() const
{
    return 3;
}

EditorWidgetBase::Category LayerToneFilterEnvelopeEditorWidget::category() const
{
    return PS::LayerTone;
}

QString LayerToneFilterEnvelopeEditorWidget::title() const
{
    return QStringLiteral("OSC%1 Filter Envelope").arg(oscillator() + 1);
}

unsigned int LayerToneFilterEnvelopeEditorWidget::levelId() const
{
    return LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL;
}

unsigned int LayerToneFilterEnvelopeEditorWidget::timeId() const
{
    return LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME;
}

// Matches the seven names of kSevenSteps, which also makes the inherited sustain index 5 fit.
unsigned int LayerToneFilterEnvelopeEditorWidget::stepCount() const
{
    return 7;
}

QStringList LayerToneFilterEnvelopeEditorWidget::s_stepNameList() const
{
    return kSevenSteps;
}

EditorWidgetBase::Category LayerToneAmpEnvelopeEditorWidget::category() const
{
    return PS::LayerTone;
}

QString LayerToneAmpEnvelopeEditorWidget::title() const
{
    return QStringLiteral("OSC%1 Amp Envelope").arg(oscillator() + 1);
}

unsigned int LayerToneAmpEnvelopeEditorWidget::levelId() const
{
    return LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL;
}

unsigned int LayerToneAmpEnvelopeEditorWidget::timeId() const
{
    return LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME;
}

// As with the filter envelope, this count goes with kSevenSteps and the inherited sustain index.
unsigned int LayerToneAmpEnvelopeEditorWidget::stepCount() const
{
    return 7;
}

QStringList LayerToneAmpEnvelopeEditorWidget::s_stepNameList() const
{
    return kSevenSteps;
}

} // namespace gui
} // namespace ted
} // namespace kov
