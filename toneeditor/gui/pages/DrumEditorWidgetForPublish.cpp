/*
 * Drum page of the published editor: an assigned tone editor is remembered and inserted before the
 * last item of the page layout, while null only clears the stored pointer.
 */
#include "toneeditor/gui/pages/DrumEditorWidgetForPublish.h"

#include "toneeditor/gui/pages/ToneEditorWidgetForPublish.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

DrumEditorWidgetForPublish::DrumEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::Drum, QStringLiteral("Drum"), -1, parent)
{
}

void DrumEditorWidgetForPublish::assignToneEditorWidget(ToneEditorWidgetForPublish *tone)
{
    m_tone = tone;
    if (tone)
        pageLayout()->insertWidget(pageLayout()->count() - 1, tone);
}

} // namespace gui
} // namespace ted
} // namespace kov
