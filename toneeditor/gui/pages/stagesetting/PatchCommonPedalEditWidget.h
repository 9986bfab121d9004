#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PatchCommonPedalEditWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PatchCommonUnitWidget;

// The assignments of one pedal (0 or 1), as the knob and slider editor shows
// them, and the pedal's own on rate, off rate and mode.
class PatchCommonPedalEditWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    static const QString s_styleSheetOn;
    static const QString s_styleSheetOff;

    PatchCommonPedalEditWidget(PatchCommonUnitWidget *parent, int pedal);
    ~PatchCommonPedalEditWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    Category category() const override;

    void changeParameterEdit();
    int currentAssignment() const { return m_assignment; }

public Q_SLOTS:
    void setAssignId(int id);

private:
    std::unique_ptr<Ui::PatchCommonPedalEditWidget> ui;
    int m_pedal;
    int m_assignment = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
