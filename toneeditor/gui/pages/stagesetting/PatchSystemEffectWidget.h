#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PatchSystemEffectWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The " System " page of the stage setting: chorus, delay and reverb with
// their returns and cross sends, and the string and damper resonance. A new
// chorus or reverb type loads that type's preset into its dials, stored and
// shown but not sent (the keyboard loads it itself from the type), as one
// undo step with the type.
class PatchSystemEffectWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PatchSystemEffectWidget(QWidget *parent = nullptr);
    ~PatchSystemEffectWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    QList<EditorPartsMixin *> getLinkagePartsListForUndo(EditorPartsMixin *control) override;
    Category category() const override;

private:
    // The dials a type's preset sets, in the order of the preset rows.
    QList<EditorPartsMixin *> chorusDials() const;
    QList<EditorPartsMixin *> reverbDials() const;

    std::unique_ptr<Ui::PatchSystemEffectWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
