#pragma once

#include "toneeditor/gui/pages/common/PublishedEditorPage.h"

#include <memory>

namespace Ui {
class ToneEditorWidgetForPublish;
}

namespace kov {
namespace ted {
namespace gui {

// The tone page of a zone tab; also the companion tone of the drum and
// layer-tone pages, whose data carry a Tone set beside their own.
class ToneEditorWidgetForPublish : public PublishedEditorPage
{
    Q_OBJECT
public:
    explicit ToneEditorWidgetForPublish(QWidget *parent = nullptr);
    ~ToneEditorWidgetForPublish() override;

    void initialize() override;

private:
    std::unique_ptr<Ui::ToneEditorWidgetForPublish> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
