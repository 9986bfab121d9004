/*
 * Tone page that hands the base class kToneName, where the drum, layer tone and setting pages pass
 * -1.
 */
#include "toneeditor/gui/pages/ToneEditorWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

namespace {
constexpr int kToneName = 0; // TONE_TONE_NAME
}

ToneEditorWidgetForPublish::ToneEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::Tone, QStringLiteral("Tone"), kToneName, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
