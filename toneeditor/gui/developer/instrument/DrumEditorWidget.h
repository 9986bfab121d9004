#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class DrumEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class DrumPitchEnvelopeEditorWidget;

// The Drum window's page: the drum-wide pitch and amp LFOs, and one of the
// 128 instruments at a time, chosen by note name under "Edit Target": its
// mixer, TVF and TVA, key-plus-fine pitch, the inst of each split, and its
// pitch envelope in a window of its own. Switching the instrument rebinds
// the instrument controls and the window and writes nothing.
class DrumEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit DrumEditorWidget(QWidget *parent = nullptr);
    ~DrumEditorWidget() override;

    void initialize() override;
    void setPsData(data::PsDataContainer *set) override;
    void setupForPublish() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    void reloadWidget(EditorPartsMixin *control) override;
    Category category() const override { return dman::sysex::PS::Drum; }
    virtual void reloadListItems_Inst();

    DrumPitchEnvelopeEditorWidget *pitchWindow() const { return m_pitchWindow; }
    int currentInstrument() const;

public Q_SLOTS:
    void changeInstBlock(int instrument);
    void copyCurrentInstBlock();
    void pasteCurrentInstBlock();
    void on_pitchEnvButton_clicked();

private:
    // The controls that follow the current instrument.
    QList<EditorPartsMixin *> instrumentControls() const;

    std::unique_ptr<Ui::DrumEditorWidget> ui;
    DrumPitchEnvelopeEditorWidget *m_pitchWindow;
};

} // namespace gui
} // namespace ted
} // namespace kov
