#pragma once

#include "toneeditor/gui/pages/common/PublishedEditorPage.h"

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
};

} // namespace gui
} // namespace ted
} // namespace kov
