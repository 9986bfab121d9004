/*
 * Edits one multi-step envelope through a column of controls per step, with a graph of the whole
 * curve above them. A control's value is shifted left and written to the parameter set; the set's
 * changed signal then redraws the graph, while a reload reads the set and shifts right for
 * display. The controls therefore count in scaled units and the graph in stored ones. Choosing
 * another envelope rewrites the block addresses first and reloads afterwards. The level arrows
 * write to the sets directly, so the step units are reloaded once that is done. The units exist
 * only after initialize has run.
 */
#include "toneeditor/gui/developer/instrument/EnvelopeEditorWidget.h"

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include "ui_EnvelopeEditorWidget.h"
#include "ui_EnvelopeStepUnitWidget.h"

#include <QApplication>
#include <QWheelEvent>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

// Takes the highest stored value from the category's attribute table, in stored units and before
// any shift.
quint32 attributeMaximum(PS::Category category, unsigned int id)
{
    return PS::PsUtility::categoryInfo(category).attrib(id).maximum;
}

// A stored text as the unsigned 32-bit number the envelope works with; a
// text that is no number reads as 0.
quint32 storedNumber(const QString &text)
{
    return quint32(InstrumentFaders::storedNumber(text));
}

} // namespace

// ---------------------------------------------------------------- window

EnvelopeEditorWidget::EnvelopeEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::EnvelopeEditorWidget>())
{
    // setupUi also connects the on_..._clicked slots by object name. The accessors of the kind,
    // such as title(), are pure virtual here and can't be called until construction is over, so
    // what depends on them waits for initialize.
    ui->setupUi(this);
}

// Defined here, where the generated Ui class is complete; the unique_ptr could not delete the
// forward-declared type of the header.
EnvelopeEditorWidget::~EnvelopeEditorWidget() = default;

QStringList EnvelopeEditorWidget::s_stepNameList() const
{
    // Indexed by step number, so the seven names fit the envelopes with seven steps; kinds with
    // another layout override the list.
    return {QStringLiteral("Initial"), QStringLiteral("Attack"),    QStringLiteral("Decay 1"),
            QStringLiteral("Decay 2"), QStringLiteral("Decay 3"),   QStringLiteral("Release 1"),
            QStringLiteral("Release 2")};
}

TvaEnvelopeGraph *EnvelopeEditorWidget::graph() const
{
    return ui->graphWidget;
}

SimpleFader *EnvelopeEditorWidget::loopEnvelopeControl() const
{
    return ui->loopEnvelopeControl;
}

unsigned int EnvelopeEditorWidget::currentEnvelope() const
{
    // An empty selector has index -1, which is read as envelope 0.
    return unsigned(qMax(0, ui->envelopeNumber->currentIndex()));
}

// Envelope 2, step 3 gives {2, 3} in a Split or Inst set. In the Drum set the envelope number is
// ignored and the instrument takes its place: instrument 36, step 1 gives {36, 1}. A Tone set gets
// {step} alone.
QVector<unsigned short> EnvelopeEditorWidget::stepBlock(unsigned int envelope, unsigned int step) const
{
    switch (category()) {
    case PS::Split:
    case PS::Inst:
        return {quint16(envelope), quint16(step)};
    case PS::Drum:
        return {quint16(drumInstBlock), quint16(step)};
    default:
        return {quint16(step)};
    }
}

void EnvelopeEditorWidget::initialize()
{
    setWindowTitle(title());
    ui->graphWidget->m_horzCenterLine = horzCenterLineExist();
    ui->graphWidget->update();
    for (unsigned int n = 0; n < envelopeCount(); ++n)
        ui->envelopeNumber->addItem(QString::number(n));
    // Connected after the items are added: the first addItem moves the index from -1 to 0 and
    // would otherwise run the slot before the loop control and step units exist.
    connect(ui->envelopeNumber, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvelopeEditorWidget::switchEnvelopeNumber);
    // Only a set that is already held gets connected. The lambda drops the block and index of the
    // change, so a change in another envelope also redraws the one shown.
    if (m_psData) {
        connect(m_psData,
                qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, [this](PS::Category category, uint id) { reloadGraph(category, id); });
    }
    // Set before the step units are built, because their first block paths are made from it.
    drumInstBlock = 0;

    if (loopEnvelopeControlId() == kNoLoopControl) {
        ui->loopEnvelopeControl->setEnabled(false);
        ui->loopEnvelopeControl->hide();
        ui->loopEnvelopeControlLabel->hide();
    } else {
        ui->loopEnvelopeControl->setEnabled(true);
        setupParts(ui->loopEnvelopeControl, loopEnvelopeControlId(), {}, 0);
    }
    if (envelopeCount() <= 1) {
        ui->envelopeNumber->hide();
        ui->envelopeNumberLabel->hide();
    }

    // Columns are created in step order, so the position in m_steps equals the step number.
    for (unsigned int step = 0; step < stepCount(); ++step) {
        auto *unit = new EnvelopeStepUnitWidget(step, this);
        initializeSubUnit(unit);
        ui->stepBase->layout()->addWidget(unit);
        m_steps.append(unit);
    }
    // Called by hand, since filling the selector happened before its signal was connected. It
    // gives the controls their first addresses and draws the first graph.
    switchEnvelopeNumber(ui->envelopeNumber->currentIndex());
}

void EnvelopeEditorWidget::switchEnvelopeNumber(int number)
{
    const quint16 envelope = quint16(qMax(0, number));
    // The window's own controls are addressed by envelope alone, while the step units add their
    // step. The addresses must change before the reload, which reads through them.
    for (EditorPartsMixin *control : qAsConst(m_parts))
        control->setPsBlock({envelope});
    for (EnvelopeStepUnitWidget *unit : qAsConst(m_steps))
        unit->switchEnvelopeNumber(envelope);
    reload();
}

void EnvelopeEditorWidget::reload()
{
    EditorWidgetBase::reload();
    // The level id is passed merely to get through the filter in reloadGraph; levels and rates are
    // both read again.
    reloadGraph(category(), levelId());
}

void EnvelopeEditorWidget::reloadGraph()
{
    reloadGraph(category(), levelId());
}

void EnvelopeEditorWidget::reloadGraph(PS::Category category, uint id)
{
    // The changed signal reports other parameters too, so anything but this envelope's level or
    // rate in this category is dropped, as is a call without a set.
    if (category != this->category() || (id != levelId() && id != rateId()) || !m_psData)
        return;
    const unsigned int envelope = currentEnvelope();
    QList<TvaEnvelopeStep> steps;
    for (unsigned int step = 0; step < stepCount(); ++step) {
        const QVector<unsigned short> block = stepBlock(envelope, step);
        TvaEnvelopeStep point;
        point.level = m_psData->getDataAsUInt(levelId(), block, 0);
        point.rate = m_psData->getDataAsUInt(rateId(), block, 0);
        steps.append(point);
    }
    ui->graphWidget->setSustIndex(sustIndex());
    // The points hold stored values, so the scale is the stored maximum, not the smaller maximum
    // of the shifted controls.
    ui->graphWidget->setMaxLevel(attributeMaximum(this->category(), levelId()));
    ui->graphWidget->setSteps(steps);
    ui->graphWidget->update();
}

void EnvelopeEditorWidget::on_allLevelUp_clicked()
{
    shiftAllLevels(true);
}

void EnvelopeEditorWidget::on_allLevelDown_clicked()
{
    shiftAllLevels(false);
}

void EnvelopeEditorWidget::shiftAllLevels(bool up)
{
    if (!m_psData)
        return;
    // One click shifts the whole envelope, one undo step for every level;
    // each selected row's levels step from its own.
    editEachReached([&](data::PsDataContainer *set, bool send) {
        // A reached set of another category has no such level parameters and is passed over.
        if (set->category() != category())
            return;
        for (EnvelopeStepUnitWidget *unit : qAsConst(m_steps))
            unit->stepLevel(set, up, send);
    });
    // The levels went straight into the sets, past the controls, so the controls have to fetch
    // them again.
    for (EnvelopeStepUnitWidget *unit : qAsConst(m_steps))
        unit->reload();
}

void EnvelopeEditorWidget::wheelEvent(QWheelEvent *event)
{
    // widgetAt expects screen coordinates, hence the mapping. The wheel acts only over the two
    // arrows, and it clicks them so that it takes the same path as the mouse button.
    QWidget *under = QApplication::widgetAt(mapToGlobal(event->position().toPoint()));
    if (under != ui->allLevelUp && under != ui->allLevelDown)
        return;
    if (event->angleDelta().y() < 0)
        ui->allLevelDown->click();
    else
        ui->allLevelUp->click();
}

// ---------------------------------------------------------------- step unit

EnvelopeStepUnitWidget::EnvelopeStepUnitWidget(unsigned int step, EnvelopeEditorWidget *editor)
    : EditorWidgetBase(editor)
    , ui(std::make_unique<Ui::EnvelopeStepUnitWidget>())
    , m_editor(editor)
    , m_step(step)
{
    ui->setupUi(this);
    // The unit starts on the set the window holds at construction.
    m_psData = editor->psData();
}

EnvelopeStepUnitWidget::~EnvelopeStepUnitWidget() = default;

SimpleFader *EnvelopeStepUnitWidget::level() const
{
    return ui->level;
}

SimpleFader *EnvelopeStepUnitWidget::rate() const
{
    return ui->rate;
}

void EnvelopeStepUnitWidget::initialize()
{
    ui->label->setText(m_editor->s_stepNameList().value(int(m_step)));
    // The first step shows no rate but carries the column captions; the later steps drop the
    // captions and keep the rate.
    if (m_step == 0) {
        ui->rate->hide();
    } else {
        ui->levelLabel->hide();
        ui->rateLabel->hide();
    }
    const PS::Category cat = category();
    // The controls count in units of the shift, so their maxima are the
    // stored maxima scaled down (unsigned 32-bit, as the keyboard's fields).
    setupParts(ui->level, m_editor->levelId(), {}, 0);
    // With a stored maximum of 16383 and a shift of 7 this gives (16384 >> 7) - 1 = 127. With a
    // shift of 0 it returns the maximum itself, even for 0xFFFFFFFF, where the sum wraps to 0 and
    // the subtraction wraps back.
    ui->level->setMaximum(((attributeMaximum(cat, m_editor->levelId()) + 1u) >> m_editor->levelShift()) - 1u);
    setupParts(ui->rate, m_editor->rateId(), {}, 0);
    // A nonzero rateMax from the kind replaces the range derived from the attribute.
    ui->rate->setMaximum(m_editor->rateMax() != 0
                             ? m_editor->rateMax()
                             : ((attributeMaximum(cat, m_editor->rateId()) + 1u) >> m_editor->rateShift()) - 1u);
    switchEnvelopeNumber(0);
}

void EnvelopeStepUnitWidget::switchEnvelopeNumber(uint number)
{
    const QVector<unsigned short> block = m_editor->stepBlock(number, m_step);
    for (EditorPartsMixin *control : qAsConst(m_parts))
        control->setPsBlock(block);
}

unsigned int EnvelopeStepUnitWidget::shiftOf(const QWidget *widget) const
{
    // Any widget other than the level counts as the rate, so callers first make sure that it is
    // one of the two.
    return widget == ui->level ? m_editor->levelShift() : m_editor->rateShift();
}

void EnvelopeStepUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    EditorPartsMixin *control = partsOf(widget);
    if (!control || (widget != ui->level && widget != ui->rate)) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        return;
    }
    // At a shift of 7 a level of 100 is stored as 12800; the low seven bits of an edited value are
    // zero.
    const quint32 stored = storedNumber(value) << shiftOf(widget);
    control->setValueToPsData(m_psData, QString::number(stored));
}

void EnvelopeStepUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    // The drum page only changes drumInstBlock and reloads. Here each control notices the new
    // instrument and moves its address, which must happen before its value is read below.
    if (category() == PS::Drum) {
        QVector<unsigned short> block = control->getPsBlock();
        if (!block.isEmpty() && block.first() != quint16(m_editor->drumInstBlock)) {
            block[0] = quint16(m_editor->drumInstBlock);
            control->setPsBlock(block);
        }
    }
    QWidget *widget = control->asWidget();
    if (widget != ui->level && widget != ui->rate) {
        EditorWidgetBase::reloadWidget(control);
        return;
    }
    // The reverse of the write: at a shift of 7 both 12800 and 12927 show as 100.
    const quint32 shown = storedNumber(getPsData(control)) >> shiftOf(widget);
    control->setValueFromString(QString::number(shown));
}

void EnvelopeStepUnitWidget::stepLevel(data::PsDataContainer *set, bool up, bool send)
{
    // From the level the control shows for the set, within its range: at 0
    // a step down leaves the level alone, at the top a step up stores the
    // top once more.
    SimpleFader *level = ui->level;
    const unsigned int shift = m_editor->levelShift();
    const quint64 shown =
        qBound(level->m_minimum, quint64(storedNumber(set->getData(level->makePsDataKey(set))) >> shift), level->m_maximum);
    // Without this, 0 - 1 would wrap to a huge unsigned number and qBound would turn a step down
    // into the maximum.
    if (!up && shown == 0)
        return;
    const quint64 next = qBound(level->m_minimum, up ? shown + 1 : shown - 1, level->m_maximum);
    // Back to stored units: at a shift of 7, a stored 12927 shows as 100, so up stores 101 << 7 =
    // 12928 and down stores 99 << 7 = 12672.
    set->setData(QString::number(quint32(next) << shift), level->psId(), level->getPsBlock(), level->psIndex(), send);
}

} // namespace gui
} // namespace ted
} // namespace kov
