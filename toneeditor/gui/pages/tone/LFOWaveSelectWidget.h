#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace Ui {
class LFOWaveSelectWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One LFO wave parameter as a combo of seven wave pictures, a unit of the
// page that owns the parameter. A tone's wave parameter may hold 15, "the
// timbre's own wave": the selector then shows the wave of the zone tone's
// timbre, read from the keyboard (the timbre type from the zone's Work tone,
// then that timbre category's wave from its Preset set 0); the set keeps 15.
// A set standing in for a further selected row reads nothing: its own timbre
// type names the timbre, and the model's tables give that timbre's wave.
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
    // A further selected row on the timbre's own wave whose list shows the
    // chosen wave already keeps its own: shown alone, the choice of what
    // the list shows writes nothing.
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set) override;
    Category category() const override { return m_category; }

    // The wave (0 to 6) of the zone tone's timbre as the keyboard holds it
    // (for a stand-in, as the tables give it): 0 when a read fails, -1 for a
    // timbre type that has no wave parameter.
    int getVisibleLFOWave(bool vibrato);
    // The keyboard's zone tone may have taken another timbre type: what it
    // told before no longer holds, and a list showing the timbre's own
    // wave asks for it again.
    void followKeyboardTimbre();

private:
    // The keyboard's answer at the last showing of a set that talks to it,
    // with what the answer follows that the page sees.
    struct Told {
        QPointer<data::PsDataContainer> set;
        int zone;
        unsigned int timbreType;
        bool vibrato;
        int wave;
    };

    dman::sysex::PS::Category m_category;
    int m_psId;
    std::optional<Told> m_told;
    std::unique_ptr<Ui::LFOWaveSelectWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
