#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kov {
namespace ted {
namespace gui {

class DataNameLineEdit;

// What every page of the parameter editor tabs shares: a caption, the data
// name bound to its parameter (when the data have one), and the mirroring of
// changes that another editor made to the same data (a set of the same
// category and area) into this page's set, without sending them again.
class PublishedEditorPage : public EditorWidgetBase
{
    Q_OBJECT
public:
    // nameId < 0: the data have no name of their own.
    PublishedEditorPage(Category category, const QString &caption, int nameId, QWidget *parent = nullptr);

    Category category() const override { return m_category; }
    void initialize() override;

    // The data-name field; null when the data have no name. The frame moves
    // it into its toolbar.
    QLineEdit *nameLineEdit() const;

protected:
    // Takes over the data name that another editor of the same data wrote.
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;
    // Shows a companion editor the page takes over inside the page.
    void adopt(QWidget *companion);

private:
    Category m_category;
    int m_nameId;
    QVBoxLayout *m_layout;
    QLabel *m_caption;
    DataNameLineEdit *m_name = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
