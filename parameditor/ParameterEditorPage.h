#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace kov {
namespace dman {
namespace data {
class AreaSwitchInfo;
}
} // namespace dman
namespace ted {
namespace gui {
class EditorWidgetBase;
}
} // namespace ted
namespace ped {
namespace gui {

// One page of an editor tab: the editors of one kind of data (the drum page
// holds the drum editor and its companion tone editor), the rule by which
// the page follows the keyboard, and the data-name field the tab shows in
// its toolbar while the page is current. The root fills it.
class ParameterEditorPage : public QWidget
{
    Q_OBJECT
public:
    using Category = dman::sysex::PS::Category;

    explicit ParameterEditorPage(QWidget *parent = nullptr);

    // The page's category, its rule (a Qt child of the page) and the preset
    // data names of its data category.
    void setPsIndividualInfo(Category category, dman::data::AreaSwitchInfo *rule);

    Category category() const { return m_category; }
    dman::data::AreaSwitchInfo *areaSwitchInfo() const { return m_rule; }
    QStringList presetDataNames() const { return m_presetDataNames; }

    // In the order the root appended them; Qt children of the page or of
    // the page's main editor.
    QList<ted::gui::EditorWidgetBase *> editors;
    // The name field of one of the page's editors; it belongs to its editor.
    QLineEdit *dataNameLineEdit = nullptr;

private:
    QStringList m_presetDataNames;
    Category m_category = dman::sysex::PS::CategoryNone;
    dman::data::AreaSwitchInfo *m_rule = nullptr;
};

} // namespace gui
} // namespace ped
} // namespace kov
