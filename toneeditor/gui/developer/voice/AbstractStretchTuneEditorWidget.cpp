/*
 * Keeps the selected key and the curve's range for the stretch-tuning pages and redraws the key
 * unit when either the data or the range changes. The key unit comes from createKeyUnit, which
 * neither the constructor nor initialize calls, so redraws do nothing until a page has called it.
 * Key changes go through selectKey, which stores the key before it moves the list, so that code
 * run by the list's signal already sees the new key.
 */
#include "toneeditor/gui/developer/voice/AbstractStretchTuneEditorWidget.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/StretchTuneKeyUnitWidget.h"

#include "ui_AbstractStretchTuneEditorWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;

// The curve's height in values for each range mode; any other index shows
// the whole range.
constexpr int kRangeSizes[] = {1024, 512, 256};

} // namespace

AbstractStretchTuneEditorWidget::AbstractStretchTuneEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::AbstractStretchTuneEditorWidget>())
{
    // The on_... slots are connected by name in here, so they must keep matching the object names
    // in the form.
    ui->setupUi(this);
}

// Defaulted here because the unique_ptr can delete the form class only where its full definition
// is included.
AbstractStretchTuneEditorWidget::~AbstractStretchTuneEditorWidget() = default;

EditorWidgetBase::Category AbstractStretchTuneEditorWidget::category() const
{
    return PS::StretchTune;
}

void AbstractStretchTuneEditorWidget::createKeyUnit()
{
    m_keyUnit = new StretchTuneKeyUnitWidget(this);
    initializeSubUnit(m_keyUnit);
    auto *layout = new QVBoxLayout;
    layout->addWidget(m_keyUnit);
    ui->keyUnitWidget->setLayout(layout);
}

void AbstractStretchTuneEditorWidget::initialize()
{
    // Filling the empty lists selects key 0 and the full range.
    ui->keyNumber->addItems(data::MidiNoteName88::get());
    ui->rangeMode->addItems({QStringLiteral("full mode"), QStringLiteral("50% mode"), QStringLiteral("25% mode")});
    m_rateSize = kRangeSizes[0];
}

void AbstractStretchTuneEditorWidget::reload()
{
    EditorWidgetBase::reload();
    repaintKeyUnit();
}

void AbstractStretchTuneEditorWidget::showRestoredKeys(const QSet<QString> &keys)
{
    EditorWidgetBase::showRestoredKeys(keys);
    if (!keys.isEmpty())
        repaintKeyUnit();
}

void AbstractStretchTuneEditorWidget::on_rangeMode_currentIndexChanged(int index)
{
    // Index 1 gives 512 and index 2 gives 256. Index 0, or the -1 of a list without a selection,
    // gives 1024, so the array is not read out of bounds.
    m_rateSize = index == 1 || index == 2 ? kRangeSizes[index] : kRangeSizes[0];
    repaintKeyUnit();
}

void AbstractStretchTuneEditorWidget::on_enableEditMode_toggled()
{
    data::PsDataContainer::keyComm()->sendParameter(PS::System, PS::Id::System::SYSTEM_STRETCH_TUNING_MODE,
                                                    ui->enableEditMode->isChecked() ? 1 : 0, 0, 0, {}, PS::Work);
}

bool AbstractStretchTuneEditorWidget::selectKey(int key)
{
    // A combo box reports -1 when nothing is selected; the stored key then stays as it was.
    if (key < 0)
        return false;
    m_stretchTuneKeyNum = key;
    // With the list on 10, selectKey(20) stores 20, moves the list and returns false; the call
    // made by the list's signal finds the list on 20 and goes on to changeStretchTuneBlock.
    if (ui->keyNumber->currentIndex() != key) {
        ui->keyNumber->setCurrentIndex(key);
        return false;
    }
    changeStretchTuneBlock();
    return true;
}

void AbstractStretchTuneEditorWidget::repaintKeyUnit()
{
    if (m_keyUnit)
        m_keyUnit->update();
}

int AbstractStretchTuneEditorWidget::valueOf(const QVector<unsigned short> &block, int key) const
{
    return m_psData->getData(0, block, unsigned(key)).toInt();
}

} // namespace gui
} // namespace ted
} // namespace kov
