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
    QMutexLocker serial(&m_serial);
    const int last = m_lastSelected.load();
    if (last == QMessageBox::NoToAll)
        return false;
    if (last == QMessageBox::YesToAll)
        return true;
    if (!target.canConvert<comm::BulkSendCommandResult>())
        return false;

    quint64 question = 0;
    const bool yes = askAndWait(QVariant(targetText(target)), &question);
    // The button of the question just asked; none (the send was canceled,
    // or nobody answered in time) is a plain No that decides nothing more.
    int answer = QMessageBox::No;
    {
        QMutexLocker locker(&m_buttonMutex);
        if (m_buttonQuestion == question)
            answer = m_button;
        m_buttonQuestion = 0;
        m_button = 0;
    }
    // A yes that came after the wait ended replaces nothing.
    if (!yes && (answer == QMessageBox::Yes || answer == QMessageBox::YesToAll))
        answer = QMessageBox::No;
    m_lastSelected.store(answer);
    return answer == QMessageBox::Yes || answer == QMessageBox::YesToAll;
}

void DataReplaceUserConfirmChecker::ask(quint64 question, const QVariant &target)
{
    // The send may have stopped waiting before the question got here.
    if (!isQuestionOpen(question))
        return;
    setConnectionToConfirmDialog(true);
    const QMessageBox::StandardButton button =
        MessageDialog::askReplace(target.toString(), this, SIGNAL(questionClosed()));
    setConnectionToConfirmDialog(false);
    if (!isQuestionOpen(question))
        return;
    {
        QMutexLocker locker(&m_buttonMutex);
        m_buttonQuestion = question;
        m_button = int(button);
    }
    answer(question, button == QMessageBox::Yes || button == QMessageBox::YesToAll);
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
