#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PatchPartUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PartsSyncButton;
class PatchEditorWidget;

// The zone unit of the older stage-setting layout: the part that plays in
// one zone (tone, fine tune in cents, sends, pan, volume, a DSP lamp) and
// the zone's settings (switch, key range, bend range, octave, transpose,
// controller switches), all with block path [zone]. Its sync button joins
// the zone to the synchronizer that the owning stage-setting editor keeps
// for its zone units; copy and paste take the zone's whole part.
class PatchPartUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    // zone 0 to 3; the owner is also the Qt parent.
    PatchPartUnitWidget(int zone, PatchEditorWidget *owner);
    ~PatchPartUnitWidget() override;

    // Binds the controls and joins the owner's zone-unit synchronizer, which
    // must be the synchronizer the owner hands down to the unit.
    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    // The fine tune in cents; a stored key the key lists lack shows as the
    // nearest key they hold.
    void reloadWidget(EditorPartsMixin *control) override;
    QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set) override;
    Category category() const override;

    Ui::PatchPartUnitWidget *getUi() const { return ui.get(); }
    int zone() const { return m_zone; }
    PartsSyncButton *syncButton() const { return m_syncButton; }

Q_SIGNALS:
    // For subclasses; this unit never emits it.
    void part1234Changed(uint part, uint id, QString value);

public Q_SLOTS:
    void setSyncButtonState(bool on);
    // Zone 1's DSP line on its lamp, nothing sent; other zones ignore it.
    void setPart1DspLineWithoutSend(bool on);
    // Shows a value of the tone, fine tune, volume, pan or a send of this
    // zone's part that changed elsewhere: stored unsent, and the control
    // refreshed under the set's lock, so that a control that cannot show the
    // value exactly writes nothing back.
    void setPart1234DataWithoutSend(uint part, uint id, QString value);
    void copyCurrentPart();
    void pasteCurrentPart();

private:
    std::unique_ptr<Ui::PatchPartUnitWidget> ui;
    PatchEditorWidget *m_owner;
    int m_zone;
    PartsSyncButton *m_syncButton = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
