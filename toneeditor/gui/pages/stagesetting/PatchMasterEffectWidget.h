#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PatchMasterEffectWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The " Master " page of the stage setting: the compressor and the four-band
// equalizer. The band frequencies have a short and an extended list, by the
// keyboard model; a code means the same frequency under both.
class PatchMasterEffectWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PatchMasterEffectWidget(QWidget *parent = nullptr);
    ~PatchMasterEffectWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

private:
    std::unique_ptr<Ui::PatchMasterEffectWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
