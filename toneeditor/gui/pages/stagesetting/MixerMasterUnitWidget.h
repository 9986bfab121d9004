#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class MixerMasterUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The stage setting's master volume and pan as a mixer column.
class MixerMasterUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit MixerMasterUnitWidget(QWidget *parent = nullptr);
    ~MixerMasterUnitWidget() override;

    void initialize() override;
    Category category() const override;

private:
    std::unique_ptr<Ui::MixerMasterUnitWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
