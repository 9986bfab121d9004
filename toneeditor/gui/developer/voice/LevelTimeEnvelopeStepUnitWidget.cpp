/*
 * Binds a level and a time fader to one step of an envelope. Category, parameter ids and step
 * names are asked of the editor, so the same unit serves each kind of envelope and must not
 * outlive its editor. The address of both faders is the block (oscillator, step).
 */
#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeStepUnitWidget.h"

#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeEditorWidget.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_LevelTimeEnvelopeStepUnitWidget.h"

#include <iterator>

namespace kov {
namespace ted {
namespace gui {

// Takes over the editor's set at once, so that initialize() has it for binding; no control is
// bound yet, hence no reload.
LevelTimeEnvelopeStepUnitWidget::LevelTimeEnvelopeStepUnitWidget(unsigned int envelope, unsigned int step,
                                                                 LevelTimeEnvelopeEditorWidget *editor)
    : EditorWidgetBase(editor)
    , ui(std::make_unique<Ui::LevelTimeEnvelopeStepUnitWidget>())
    , m_editor(editor)
    , m_envelope(envelope)
    , m_step(step)
{
    ui->setupUi(this);
    setPsDataWithoutReload(editor->psData());
}

LevelTimeEnvelopeStepUnitWidget::~LevelTimeEnvelopeStepUnitWidget() = default;

EditorWidgetBase::Category LevelTimeEnvelopeStepUnitWidget::category() const
{
    return m_editor->category();
}

void LevelTimeEnvelopeStepUnitWidget::initialize()
{
    ui->label->setText(m_editor->s_stepNameList().value(int(m_step)));
    // Step 0 hides its time fader, yet the fader is still bound below like the others. The
    // captions stay visible on step 0 alone, as one pair serves the whole row.
    if (m_step == 0) {
        ui->time->hide();
    } else {
        ui->levelLabel->hide();
        ui->timeLabel->hide();
    }
    // The parameters are the editor's, so the rows are made here rather than
    // in a constant table.
    const QVector<unsigned short> block{static_cast<unsigned short>(m_envelope), static_cast<unsigned short>(m_step)};
    // The names are the object names of the two faders in the form, so renaming them there breaks
    // the binding.
    const PartsBinding rows[] = {
        {"level", m_editor->levelId()},
        {"time", m_editor->timeId()},
    };
    bindParts(rows, std::size(rows), block);
    switchEnvelopeNumber();
}

void LevelTimeEnvelopeStepUnitWidget::switchEnvelopeNumber()
{
    const QVector<unsigned short> block{static_cast<unsigned short>(m_envelope), static_cast<unsigned short>(m_step)};
    for (EditorPartsMixin *control : partsList())
        control->setPsBlock(block);
}

// There is no check for the top here: the value one higher is passed on, and the limit is left to
// the fader.
void LevelTimeEnvelopeStepUnitWidget::increaseLevel()
{
    ui->level->setValue(ui->level->m_value + 1);
}

void LevelTimeEnvelopeStepUnitWidget::decreaseLevel()
{
    // At 0 the method returns before setValue(), so nothing is written; from 1 it still goes down
    // to 0.
    if (ui->level->m_value == 0)
        return;
    ui->level->setValue(ui->level->m_value - 1);
}

} // namespace gui
} // namespace ted
} // namespace kov
