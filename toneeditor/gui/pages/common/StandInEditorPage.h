#pragma once

#include "toneeditor/gui/pages/common/PublishedEditorPage.h"

#include <QString>

class QLabel;
class QVBoxLayout;

namespace kov {
namespace ted {
namespace gui {

// A page not built yet: its caption and its name field in a column, and the
// companion editors the frame hands it below them. A page that gets its form
// derives from PublishedEditorPage instead.
class StandInEditorPage : public PublishedEditorPage
{
    Q_OBJECT
public:
    StandInEditorPage(Category category, const QString &caption, int nameId, QWidget *parent = nullptr);

protected:
    // Shows a companion editor the page takes over inside the page.
    void adopt(QWidget *companion);

private:
    QVBoxLayout *m_layout;
    QLabel *m_caption;
};

} // namespace gui
} // namespace ted
} // namespace kov
