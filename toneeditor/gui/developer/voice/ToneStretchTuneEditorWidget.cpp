#include "toneeditor/gui/developer/voice/ToneStretchTuneEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_AbstractStretchTuneEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr PartsBinding kBindings[] = {
    {"Tuning", dman::sysex::PS::Id::ToneStretchTune::TONESTRETCHTUNE_KEYTUNE},
};

} // namespace

ToneStretchTuneEditorWidget::ToneStretchTuneEditorWidget(QWidget *parent)
    : AbstractStretchTuneEditorWidget(parent)
{
    connect(ui->keyNumber, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ToneStretchTuneEditorWidget::setStretchTuneKeyNum);
}

void ToneStretchTuneEditorWidget::initialize()
{
    bindParts(kBindings);
    createKeyUnit();
    AbstractStretchTuneEditorWidget::initialize();
}

void ToneStretchTuneEditorWidget::setStretchTuneKeyNum(int key)
{
    if (!selectKey(key))
        return;
    // The shown value goes back to the key it was read from and to the
    // keyboard, unchanged: a write of the set shown alone, which the sets
    // of further selected rows, holding values of their own, never take.
    const data::PsDataContainer::LinksHeld shownSetOnly;
    reloadWidget(ui->Tuning);
}

void ToneStretchTuneEditorWidget::changeStretchTuneBlock()
{
    ui->Tuning->setProperty("PSINDEX", m_stretchTuneKeyNum);
    ui->Tuning->update();
}

void ToneStretchTuneEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    m_psData->setData(getPsKeyFromParts(widget), value);
    repaintKeyUnit();
}

int ToneStretchTuneEditorWidget::getStretchTuningfromKey(int key, int *values)
{
    values[0] = valueOf({}, key);
    return -1;
}

} // namespace gui
} // namespace ted
} // namespace kov
