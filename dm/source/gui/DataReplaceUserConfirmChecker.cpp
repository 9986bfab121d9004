#include "dm/source/gui/DataReplaceUserConfirmChecker.h"

#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/MessageDialog.h"

namespace kov {
namespace dman {
namespace gui {

namespace PS = sysex::PS;

DataReplaceUserConfirmChecker::DataReplaceUserConfirmChecker(QObject *parent)
    : GenericChecker(parent)
{
}

QString DataReplaceUserConfirmChecker::targetText(const QVariant &target)
{
    const comm::BulkSendCommandResult set = target.value<comm::BulkSendCommandResult>();
    const data::DataCategory *category = data::DataCategory::fromPsId(set.category, int(set.number));
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    if (!category || !model)
        return QString();
    // The keyboard names the set; the user knows the area.
    const int area = category->baseUserAreaToUiArea(int(set.number) - model->getAreaMinNum(category));
    return category->name() + QStringLiteral(" Area ")
        + model->areaNumberToUiString(category->psId(), PS::User, area);
}

bool DataReplaceUserConfirmChecker::execute(QVariant target)
{
    const int last = m_lastSelected.load();
    if (last == QMessageBox::NoToAll)
        return false;
    if (last == QMessageBox::YesToAll)
        return true;
    if (!target.canConvert<comm::BulkSendCommandResult>())
        return false;

    const QString text = targetText(target);
    setConnectionToConfirmDialog(true);
    const QMessageBox::StandardButton answer = MessageDialog::confirmReplace(text);
    setConnectionToConfirmDialog(false);

    m_lastSelected.store(int(answer));
    return answer == QMessageBox::Yes || answer == QMessageBox::YesToAll;
}

void DataReplaceUserConfirmChecker::setConnectionToConfirmDialog(bool connect)
{
    MessageDialog::setConnection(connect, SIGNAL(waitRequired()), this, SIGNAL(waitRequired()));
}

void DataReplaceUserConfirmChecker::clearLastSelected()
{
    m_lastSelected.store(0);
}

} // namespace gui
} // namespace dman
} // namespace kov
