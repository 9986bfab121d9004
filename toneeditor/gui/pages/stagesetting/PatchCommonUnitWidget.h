#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>

#include <memory>

namespace Ui {
class PatchCommonUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PatchCommonKnobSliEditWidget;
class PatchCommonPedalEditWidget;

// The " Common " page of the stage setting: tempo, phrase, arpeggio hold,
// hammer response, and the assignment editors of the four knobs, six
// sliders, the modulation wheel and the two pedals.
class PatchCommonUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PatchCommonUnitWidget(QWidget *parent = nullptr);
    ~PatchCommonUnitWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

    // Knobs 0 to 3, sliders 0 to 5, the wheel, in that order.
    QList<PatchCommonKnobSliEditWidget *> assignEditors() const { return m_assignEditors; }
    QList<PatchCommonPedalEditWidget *> pedalEditors() const { return m_pedalEditors; }

public Q_SLOTS:
    void on_phraseButton_clicked();
    void on_phraseCombo_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::PatchCommonUnitWidget> ui;
    QList<PatchCommonKnobSliEditWidget *> m_assignEditors;
    QList<PatchCommonPedalEditWidget *> m_pedalEditors;
};

} // namespace gui
} // namespace ted
} // namespace kov
