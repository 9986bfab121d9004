#include "toneeditor/gui/pages/common/PublishedEditorPage.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"

namespace kov {
namespace ted {
namespace gui {

PublishedEditorPage::PublishedEditorPage(Category category, int nameId, QWidget *parent)
    : EditorWidgetBase(parent)
    , m_category(category)
    , m_nameId(nameId)
{
    if (m_nameId >= 0) {
        m_name = new DataNameLineEdit(this);
        m_name->hide();
    }
}

void PublishedEditorPage::initialize()
{
    if (m_name)
        setupParts(m_name, unsigned(m_nameId), {}, 0);
}

QLineEdit *PublishedEditorPage::nameLineEdit() const
{
    return m_name;
}

void PublishedEditorPage::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    data::PsDataContainer *own = psData();
    // A set of other data (another zone's tone, another category) is none of
    // this page's business; its own changes are already here. Of the same
    // data the page takes over what it shows.
    if (m_nameId < 0 || !own || !source || source == own || source->category() != own->category()
        || source->m_areaNumber != own->m_areaNumber)
        return;
    unsigned int id = 0;
    QVector<unsigned short> block;
    unsigned int index = 0;
    if (!own->extractPsInfoFromKey(key, id, block, index) || id != unsigned(m_nameId))
        return;
    const QString value = source->getData(key);
    if (value.isEmpty() || own->getData(key) == value)
        return;
    own->setData(key, value);
    reloadSpecificWidget(key);
}

} // namespace gui
} // namespace ted
} // namespace kov
