/*
 * System setting page of the published editor: the assigned editor is remembered and inserted
 * before the last layout item, while null only clears the stored pointer.
 */
#include "toneeditor/gui/pages/SpecEditorWidget.h"

#include "toneeditor/gui/pages/SpecPatchEditorWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

SpecEditorWidget::SpecEditorWidget(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::Spec, QStringLiteral("System Setting"), -1, parent)
{
}

void SpecEditorWidget::assignSpecPatchEditorWidget(SpecPatchEditorWidget *editor)
{
    m_specPatch = editor;
    if (editor)
        pageLayout()->insertWidget(pageLayout()->count() - 1, editor);
}

} // namespace gui
} // namespace ted
} // namespace kov
