#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include "dm/source/ps/PsIds.h"

namespace kov {
namespace ted {
namespace gui {

ToneEditorWidgetForPublish::ToneEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::Tone, QStringLiteral("Tone"), dman::sysex::PS::Id::Tone::TONE_TONE_NAME, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
