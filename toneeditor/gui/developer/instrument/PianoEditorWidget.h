#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PianoEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PianoLayerWidget;

// The Piano window's page: its two layers (each with the four velocity
// splits of a chosen key) in a scroll area on the left, the vibrato and
// LFO settings with their wave pictures on the right.
class PianoEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PianoEditorWidget(QWidget *parent = nullptr);
    ~PianoEditorWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override { return dman::sysex::PS::Piano; }

    QList<PianoLayerWidget *> layers() const { return m_layers; }

private:
    std::unique_ptr<Ui::PianoEditorWidget> ui;
    QList<PianoLayerWidget *> m_layers;
};

} // namespace gui
} // namespace ted
} // namespace kov
