#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

class QLineEdit;

namespace kov {
namespace ted {
namespace gui {

class DataNameLineEdit;

// What every page of the parameter editor tabs shares: the data name bound
// to its parameter (when the data have one) and the mirroring of changes
// that another editor made to the same data (a set of the same category and
// area) into this page's set, without sending them again. The page's look is
// its own: a page builds its designer form on itself (setupUi(this)) and
// binds the form's controls from its table in initialize().
class PublishedEditorPage : public EditorWidgetBase
{
    Q_OBJECT
public:
    // nameId < 0: the data have no name of their own. The name field is
    // made here, hidden and in no layout: the frame shows it in its toolbar.
    PublishedEditorPage(Category category, int nameId, QWidget *parent = nullptr);

    Category category() const override { return m_category; }
    // Binds the name field; a page's own initialize() calls this first.
    void initialize() override;

    // The data-name field; null when the data have no name.
    QLineEdit *nameLineEdit() const;

protected:
    // Takes over the data name that another editor of the same data wrote.
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;

private:
    Category m_category;
    int m_nameId;
    DataNameLineEdit *m_name = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
