#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class ResonatorEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The Resonator set: the top settings, the four damper-noise blocks side by
// side and one of the 88 per-key damper-resonance blocks, chosen by key.
// Each "Sync All" switch repeats an edit on the same parameter of every
// block of its group (never the comb filter's); those copies are sent but
// not undoable. Selecting a key rebinds the ten resonance faders, which
// write the shown values of that key back once.
class ResonatorEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit ResonatorEditorWidget(QWidget *parent = nullptr);
    ~ResonatorEditorWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    Category category() const override;

public Q_SLOTS:
    void changeResonatorBlock(int key);
    void ChangeSyncNoise(int state);
    void ChangeSyncReso(int state);

private:
    // Writes the edit to every damper-noise block of the control's
    // parameter, in block order, showing each write.
    bool writeToNoiseBlocks(EditorPartsMixin *control, const QString &value);
    // Writes the edit to all 88 resonance blocks of a synchronised fader.
    void writeToResoBlocks(EditorPartsMixin *control, const QString &value);

    std::unique_ptr<Ui::ResonatorEditorWidget> ui;
    bool m_syncReso = false;
    bool m_syncNoise = false;
    bool m_changingBlock = false;
};

} // namespace gui
} // namespace ted
} // namespace kov
