#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

namespace kov {
namespace ted {
namespace gui {

class EditorPartsIlluminatedSwitchButton;

// The keyboard's Init-By-Wave setting (Spec) as one switch, which the
// layer-tone page shows in its own form. Its Spec set holds only that
// setting: whole-set assignments skip every other key, and another editor's
// change of it is shown without being sent again.
class LayerToneSpecEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit LayerToneSpecEditorWidget(QWidget *parent = nullptr);

    void initialize() override;
    QSet<QString> uselessKeys() override;
    Category category() const override;

    EditorPartsIlluminatedSwitchButton *switchButton() const { return m_switch; }

protected:
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;

private:
    EditorPartsIlluminatedSwitchButton *m_switch;
};

} // namespace gui
} // namespace ted
} // namespace kov
