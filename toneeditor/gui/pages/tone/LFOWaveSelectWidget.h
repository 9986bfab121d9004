#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class LFOWaveSelectWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One LFO wave parameter as a combo of seven wave pictures, a unit of the
// page that owns the parameter. A tone's wave parameter may hold 15, "the
// timbre's own wave": the selector then shows the wave of the timbre the
// set's own key-on timbre type names, as the model's tables give that
// timbre category's wave; the set keeps 15. No reload reads the keyboard.
class LFOWaveSelectWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    // The tone's value that stands for the timbre's own wave.
    static constexpr unsigned int kTimbreWave = 15;

    LFOWaveSelectWidget(dman::sysex::PS::Category category, int psId, QWidget *parent = nullptr);
    ~LFOWaveSelectWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    void reloadWidget(EditorPartsMixin *control) override;
    Category category() const override { return m_category; }

    // The wave (0 to 6) of the shown set's timbre: its category's default
    // wave, -1 for a timbre type that has no wave parameter.
    int getVisibleLFOWave(bool vibrato);

private:
    dman::sysex::PS::Category m_category;
    int m_psId;
    std::unique_ptr<Ui::LFOWaveSelectWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
