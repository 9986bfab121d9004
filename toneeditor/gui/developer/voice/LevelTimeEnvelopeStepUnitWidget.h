#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class LevelTimeEnvelopeStepUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class LevelTimeEnvelopeEditorWidget;

// One step of a step envelope: its name and the level and time faders of
// that step of one oscillator. The first step has a level only and carries
// the row's captions. Its editor names the category and the parameters.
class LevelTimeEnvelopeStepUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    LevelTimeEnvelopeStepUnitWidget(unsigned int envelope, unsigned int step, LevelTimeEnvelopeEditorWidget *editor);
    ~LevelTimeEnvelopeStepUnitWidget() override;

    void initialize() override;
    Category category() const override;

public Q_SLOTS:
    // Addresses both faders to this unit's oscillator and step.
    void switchEnvelopeNumber();
    // One level up (the maximum stays and is sent again) or down (nothing
    // below 0), as a drag would.
    void increaseLevel();
    void decreaseLevel();

private:
    std::unique_ptr<Ui::LevelTimeEnvelopeStepUnitWidget> ui;
    LevelTimeEnvelopeEditorWidget *m_editor;
    unsigned int m_envelope;
    unsigned int m_step;
};

} // namespace gui
} // namespace ted
} // namespace kov
