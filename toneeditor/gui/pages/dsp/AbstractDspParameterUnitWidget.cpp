#include "toneeditor/gui/pages/dsp/AbstractDspParameterUnitWidget.h"

#include "dm/source/ps/ParameterAttrib.h"
#include "toneeditor/data/DspAlgorithmList.h"
#include "toneeditor/data/DspParameterType.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"

#include "ui_AbstractDspParameterUnitWidget.h"

#include <QSignalBlocker>
#include <QVector>

namespace kov {
namespace ted {
namespace gui {

using data::DspParameter;

AbstractDspParameterUnitWidget::AbstractDspParameterUnitWidget(int index, DspEditorWidget *dspEditor,
                                                               QWidget *holder)
    : EditorWidgetBase(holder ? holder : dspEditor)
    , ui(new Ui::AbstractDspParameterUnitWidget)
    , m_index(index)
    , m_dspEditor(dspEditor)
{
    ui->setupUi(this);
}

AbstractDspParameterUnitWidget::~AbstractDspParameterUnitWidget() = default;

EditorPartsDial2 *AbstractDspParameterUnitWidget::dial() const
{
    return ui->fader;
}

LookupComboBox *AbstractDspParameterUnitWidget::list() const
{
    return ui->comboBox;
}

DspLongParameterFader *AbstractDspParameterUnitWidget::longFader() const
{
    return ui->simpleFader;
}

EditorWidgetBase::Category AbstractDspParameterUnitWidget::category() const
{
    return m_dspEditor->category();
}

void AbstractDspParameterUnitWidget::initialize()
{
    // List and dial show parameter7 element `index`, the fader parameter16
    // element `index`, whatever the unit's group. The parameter16 array is
    // the shorter: a 7-bit unit past its end leaves its fader unbound rather
    // than bind it to an element the block does not have.
    const unsigned int parameter7 = m_dspEditor->parameter7Id();
    const unsigned int parameter16 = m_dspEditor->parameter16Id();
    const PartsBinding candidates[] = {
        {"comboBox", parameter7, {}, m_index},
        {"fader", parameter7, {}, m_index},
        {"simpleFader", parameter16, {}, m_index},
    };
    QVector<PartsBinding> rows;
    for (const PartsBinding &row : candidates) {
        if (m_index < int(PsGetParameterAttrib(category(), row.psId).elementCount))
            rows.append(row);
    }
    bindParts(rows.constData(), std::size_t(rows.size()));
    ui->simpleFader->m_displayRadix = 1;
    ui->comboBase->hide();
    ui->simpleFaderBase->hide();
}

bool AbstractDspParameterUnitWidget::isValid() const
{
    return ui->name->isVisibleTo(ui->base);
}

void AbstractDspParameterUnitWidget::assignDspParameterInfo(const DspParameter *definition, bool applyDefaults)
{
    if (!definition) {
        ui->comboBase->hide();
        ui->faderBase->hide();
        ui->simpleFaderBase->hide();
        ui->name->hide();
        return;
    }
    ui->name->show();
    setEnabled(true);
    ui->name->setText(definition->name);
    if (definition->type && definition->type->hasStringValue())
        assignList(*definition, applyDefaults);
    else if (!definition->isLong)
        assignDial(*definition, applyDefaults);
    else
        assignFader(*definition, applyDefaults);
}

void AbstractDspParameterUnitWidget::showMode(Mode mode)
{
    ui->comboBase->setVisible(mode == Mode::List);
    ui->faderBase->setVisible(mode == Mode::Dial);
    ui->simpleFaderBase->setVisible(mode == Mode::Fader);
}

void AbstractDspParameterUnitWidget::assignList(const DspParameter &p, bool applyDefaults)
{
    showMode(Mode::List);
    data::PsItemStringTable &table = data::PsItemStringTable::s_instance;
    const data::PsItemStringTable::Key key(category(), m_dspEditor->parameter7Id());
    // The delegate answers for the element it was last pointed at.
    table.setDelegateMode(key, psData(), {}, m_index);
    {
        const QSignalBlocker quiet(ui->comboBox);
        ui->comboBox->assignItemList(table.getList(key));
    }
    if (applyDefaults)
        ui->comboBox->setValueWithForceSignal(p.type->midiValueToUserValue(p.defaultValue) - p.minimum);
}

void AbstractDspParameterUnitWidget::assignDial(const DspParameter &p, bool applyDefaults)
{
    showMode(Mode::Dial);
    EditorPartsDial2 *dial = ui->fader;
    {
        const QSignalBlocker quiet(dial);
        dial->setRange(p.minimum, p.maximum);
        dial->setDefaultValue(p.defaultValue);
        dial->setDisplayOffset(p.displayOffset);
        dial->updateMoveRange();
    }
    // The text in the dial follows its value only through the blocked signal;
    // a default is set with the signal, which shows its text.
    if (applyDefaults)
        dial->setValueWithForceSignal(p.type->midiValueToUserValue(p.defaultValue));
    else
        dial->onDialValueChanged(dial->value());
}

void AbstractDspParameterUnitWidget::assignFader(const DspParameter &p, bool applyDefaults)
{
    showMode(Mode::Fader);
    DspLongParameterFader *fader = ui->simpleFader;
    {
        const QSignalBlocker quiet(fader);
        fader->setValueOffset(quint64(p.displayOffset));
        fader->m_defaultValue = quint64(p.defaultValue);
        // Both bounds at once: the new range may lie wholly outside the old.
        fader->setMinMax(quint64(p.minimum), quint64(p.maximum));
        fader->updateMoveRange();
    }
    if (applyDefaults) {
        const quint64 position = quint64(p.defaultValue - p.displayOffset) & DspLongParameterFader::kMask;
        fader->setValueWithForceSignal(int(position));
    }
}

void AbstractDspParameterUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    // Only the control of the current mode follows the set.
    if (control->asWidget()->isVisibleTo(this))
        EditorWidgetBase::reloadWidget(control);
}

void AbstractDspParameterUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    // A list the algorithm hides (it shows a dial there) still holds the
    // items of the algorithm shown before, which name no value of this
    // one: only the list the current algorithm shows writes its choice.
    if (widget == ui->comboBox && !widget->isVisibleTo(this))
        return;
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
}

QString AbstractDspParameterUnitWidget::getDefaultValueFromParts(EditorPartsMixin *control)
{
    const int i = int(getPsIndexFromParts(control->asWidget()));
    const bool isLong = control == ui->simpleFader;
    const unsigned int id = isLong ? m_dspEditor->parameter16Id() : m_dspEditor->parameter7Id();
    int value = 0;
    if (const data::DspAlgorithm *a = m_dspEditor->currentAlgorithm()) {
        const QList<DspParameter> &parameters = isLong ? a->parameters.parameters16 : a->parameters.parameters7;
        if (i < parameters.size())
            value = parameters.at(i).defaultValue;
    }
    if (!psData())
        return QString();
    return psData()->psValueToString(category(), id, unsigned(value), {}, unsigned(m_index));
}

DspParameter7UnitWidget::DspParameter7UnitWidget(int index, DspEditorWidget *dspEditor, QWidget *holder)
    : AbstractDspParameterUnitWidget(index, dspEditor, holder)
{
}

DspParameter16UnitWidget::DspParameter16UnitWidget(int index, DspEditorWidget *dspEditor, QWidget *holder)
    : AbstractDspParameterUnitWidget(index, dspEditor, holder)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
