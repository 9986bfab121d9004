#pragma once

#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PatchEtcEffectUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The effects of the older stage-setting layout on one page: reverb,
// chorus, the DSP choice and the master equalizer. Only the reverb type is
// bound; the other controls work as widgets and write nothing. The DSP
// number lives in a hidden list whose index labels the DSP button ("ton"
// for 0, user DSP area n - 1 for n); a click on the button asks the host to
// choose, and the host reports back through the two WithoutSend slots.
class PatchEtcEffectUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PatchEtcEffectUnitWidget(QWidget *parent = nullptr);
    ~PatchEtcEffectUnitWidget() override;

    void initialize() override;
    Category category() const override;

Q_SIGNALS:
    void dspSelectRequired();

public Q_SLOTS:
    void onSentPsData(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                      uint index);
    void setDspNumberWithoutSend(int number);
    void setDspLineWithoutSend(bool on);
    void onDspSelectClicked();
    // No current DSP number (index -1) shows no text.
    void updateDspSelectorButtonText();

private:
    std::unique_ptr<Ui::PatchEtcEffectUnitWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
