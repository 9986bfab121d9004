#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class MelodyEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class MelodySplitUnitWidget;

// The Melody window's page: volume, DCO number, redamper and pan table,
// the vibrato and second LFO with their wave pictures, and eight split
// units, each naming a Split set with its key and velocity ranges.
class MelodyEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit MelodyEditorWidget(QWidget *parent = nullptr);
    ~MelodyEditorWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override { return dman::sysex::PS::Melody; }

    QList<MelodySplitUnitWidget *> splitUnits() const { return m_splits; }

private:
    std::unique_ptr<Ui::MelodyEditorWidget> ui;
    QList<MelodySplitUnitWidget *> m_splits;
};

} // namespace gui
} // namespace ted
} // namespace kov
