#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/StretchTuneLayerSplitWidget.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_AbstractStretchTuneEditorWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr unsigned int kKeyTune = dman::sysex::PS::Id::StretchTune::STRETCHTUNE_LAYER_SPLIT_KEYTUNE;

constexpr PartsBinding kBindings[] = {
    {"Tuning", kKeyTune, {0, 0}},
};

} // namespace

StretchTuneEditorWidget::StretchTuneEditorWidget(QWidget *parent)
    : AbstractStretchTuneEditorWidget(parent)
{
    connect(ui->keyNumber, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StretchTuneEditorWidget::setStretchTuneKeyNum);
}

void StretchTuneEditorWidget::initialize()
{
    bindParts(kBindings);
    m_layerSplit = new StretchTuneLayerSplitWidget(this);
    initializeSubUnit(m_layerSplit);
    auto *layout = new QVBoxLayout;
    layout->addWidget(m_layerSplit);
    ui->layoutLayerSplit->setLayout(layout);
    createKeyUnit();
    AbstractStretchTuneEditorWidget::initialize();
}

void StretchTuneEditorWidget::setStretchTuneKeyNum(int key)
{
    if (selectKey(key))
        repaintKeyUnit();
}

void StretchTuneEditorWidget::changeStretchTuneBlock()
{
    QVector<unsigned short> block = ui->Tuning->getPsBlock();
    block[0] = static_cast<unsigned short>(m_stretchTuneLayerNum);
    block[1] = static_cast<unsigned short>(m_stretchTuneSplitNum);
    ui->Tuning->setPsBlock(block);
    ui->Tuning->setProperty("PSINDEX", m_stretchTuneKeyNum);
    // The shown value goes back to the element it was read from and to the
    // keyboard, unchanged: a write of the set shown alone, which the sets
    // of further selected rows, holding values of their own, never take.
    const data::PsDataContainer::LinksHeld shownSetOnly;
    m_changingBlock = true;
    reloadWidget(ui->Tuning);
    m_changingBlock = false;
}

void StretchTuneEditorWidget::reloadWidgetStretchTune()
{
    // What the fader reports is the value of the set shown (with both
    // layers on, written to its other layer too): each further selected
    // row keeps its own, and took the copy itself with the copy.
    const data::PsDataContainer::LinksHeld shownSetOnly;
    reloadWidget(ui->Tuning);
}

void StretchTuneEditorWidget::writeTuningBinding(int layer)
{
    ui->Tuning->setPsBlock({static_cast<unsigned short>(layer), static_cast<unsigned short>(m_stretchTuneSplitNum)});
}

void StretchTuneEditorWidget::writeTuning(int layer, const QString &value)
{
    writeTuningBinding(layer);
    m_psData->setData(getPsKeyFromParts(ui->Tuning), value);
}

void StretchTuneEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (widget == ui->Tuning) {
        if (m_stretchTuneLayer1and2 && !m_changingBlock) {
            writeTuning(0, value);
            writeTuning(1, value);
            // The fader goes on showing the selected layer's key: a later
            // edit of that layer alone must read and write that key.
            writeTuningBinding(m_stretchTuneLayerNum);
        } else {
            writeTuning(m_stretchTuneLayerNum, value);
        }
    }
    repaintKeyUnit();
}

int StretchTuneEditorWidget::getStretchTuningfromKey(int key, int *values)
{
    values[0] = valueOf({0, static_cast<unsigned short>(m_stretchTuneSplitNum)}, key);
    values[1] = valueOf({1, static_cast<unsigned short>(m_stretchTuneSplitNum)}, key);
    return m_stretchTuneLayerNum;
}

} // namespace gui
} // namespace ted
} // namespace kov
