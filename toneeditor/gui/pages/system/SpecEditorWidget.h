#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QPair>

class Ui_SpecEditorWidget;

namespace kov {
namespace ted {
namespace comm {
class KeyboardCommunicatorTed;
}
namespace gui {

class EditorPartsIlluminatedSwitchButton;
class SpecPatchEditorWidget;

// The " System Setting " tab: the keyboard's system settings (the Spec set),
// one bound control per parameter, each edit written into the set, which
// sends it at once. Two parameters are bit masks edited one switch per bit:
// the stage-setting filter and the MIDI receive filter. Every switch edit
// rebuilds its whole mask from all the switches of that row and writes it;
// a reload shows each switch its bit. Bits 7 and 8 of the stage-setting
// filter (the pedals) have no switch on screen: two hidden switches hold
// them and follow the Pedal 1 and Pedal 2 selectors, so a pedal edit sends
// the pedal value first and the rebuilt mask second.
// Local Control off silences all sixteen parts and resets their controllers;
// a Transpose edit sends the temperament type again. The master volume and
// pan dials belong to the tab's second editor (SpecPatchEditorWidget) and
// are only placed here. Which model-dependent groups show is decided once,
// at initialize(), from the keyboard model entry current then.
class SpecEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    // A filter switch and the bit it stands for.
    using FilterSwitchList = QList<QPair<EditorPartsMixin *, unsigned int>>;

    explicit SpecEditorWidget(QWidget *parent = nullptr);
    ~SpecEditorWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *part, QString value) override;
    void reloadListItems_Substance() override;
    void reloadWidget(EditorPartsMixin *part) override;
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;
    Category category() const override;

    void setupPerformFilterParts(EditorPartsMixin *part, unsigned int bit);
    void setupMidiRxFilterParts(EditorPartsMixin *part, unsigned int bit);

    // Takes the second editor's two dials into the Sound Generator group and
    // hides that editor; the dials stay bound to it.
    void assignSpecPatchEditorWidget(SpecPatchEditorWidget *unit);

private:
    // The edited switch of one row sets or clears its bit of the row's
    // mask, in the set shown and in each further selected row's set.
    void writeMask(const FilterSwitchList &switches, QWidget *edited);
    static void showMask(EditorPartsMixin *part, const FilterSwitchList &switches, unsigned int mask);
    // All sound off and the controller reset on every part, through the
    // link the shown set talks through.
    void silenceAllParts(comm::KeyboardCommunicatorTed &communicator);

    Ui_SpecEditorWidget *m_ui;
    EditorPartsIlluminatedSwitchButton *m_pedal1Mirror;
    EditorPartsIlluminatedSwitchButton *m_pedal2Mirror;
    FilterSwitchList m_performFilterSwitches;
    FilterSwitchList m_midiRxFilterSwitches;
};

} // namespace gui
} // namespace ted
} // namespace kov
