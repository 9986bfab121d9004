#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class PatchCommonKnobSliEditWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PatchCommonUnitWidget;

// The assignments of one knob, slider or the modulation wheel: two
// assignments ("1" and "2"), one shown at a time, each a target with its
// NRPN/RPN numbers and a range. A new target resets the controller that the
// old one drove on the zones where this controller is enabled.
class PatchCommonKnobSliEditWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    enum ControllerType { Knob = 1, Slider = 2, Modulation = 3 };

    static const QString s_styleSheetOn;
    static const QString s_styleSheetOff;

    PatchCommonKnobSliEditWidget(PatchCommonUnitWidget *parent, int index, ControllerType kind);
    ~PatchCommonKnobSliEditWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    Category category() const override;

    // Shows the pane of the current assignment and hides the other.
    void changeParameterEdit();
    int currentAssignment() const { return m_assignment; }

    // The target list of the knobs, sliders and wheel (pedal false) or of
    // the pedals, in display order, each text with its value. The extended
    // targets are in only when the model entry has them.
    static void targetItems(bool pedal, QStringList *texts, QList<unsigned int> *values);

public Q_SLOTS:
    void setAssignId(int id);

private:
    std::unique_ptr<Ui::PatchCommonKnobSliEditWidget> ui;
    int m_index;
    ControllerType m_kind;
    int m_assignment = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
