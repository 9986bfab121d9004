/*
 * Keeps a stretch last in the column, so that the caption, name field and later companions stay
 * packed at the top.
 */
#include "toneeditor/gui/pages/common/StandInEditorPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

StandInEditorPage::StandInEditorPage(Category category, const QString &caption, int nameId, QWidget *parent)
    : PublishedEditorPage(category, nameId, parent)
    , m_layout(new QVBoxLayout(this))
    , m_caption(new QLabel(caption, this))
{
    m_layout->addWidget(m_caption);
    // Null when nameId is negative; otherwise the base class left it hidden.
    if (QLineEdit *name = nameLineEdit()) {
        m_layout->addWidget(name);
        name->show();
    }
    m_layout->addStretch(1);
}

void StandInEditorPage::adopt(QWidget *companion)
{
    if (companion)
        m_layout->insertWidget(m_layout->count() - 1, companion); // above the stretch
}

} // namespace gui
} // namespace ted
} // namespace kov
