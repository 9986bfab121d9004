#include "toneeditor/gui/developer/system/MonitorCells.h"

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <QRegularExpression>
#include <QTableWidget>

namespace kov {
namespace ted {
namespace gui {
namespace MonitorCells {

namespace PS = dman::sysex::PS;

namespace {

// A read that is not answered is tried twice more before it counts as failed.
constexpr int kReadTries = 3;

} // namespace

QString hex(quint64 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

int decimalDigits(int count)
{
    return int(QString::number(count).size());
}

bool parseHex(const QString &text, int bits, quint32 *value)
{
    static const QRegularExpression digits(QStringLiteral("^(?:0[xX])?([0-9A-Fa-f]{1,8})$"));
    const QRegularExpressionMatch match = digits.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const quint64 v = match.captured(1).toULongLong(nullptr, 16);
    if (bits < 32 && v >> bits)
        return false;
    *value = quint32(v);
    return true;
}

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

QString headerText(const QTableWidget *table, int row)
{
    const QTableWidgetItem *item = table->verticalHeaderItem(row);
    return item ? item->text() : QString();
}

void caution(QWidget *parent, const QString &text)
{
    ModalDialogs::showBox(parent, QMessageBox::Warning, QStringLiteral("Caution"), text);
}

void writePort(data::PsDataContainer *set, unsigned int id, quint32 value)
{
    // A port's value picks or carries one element of the keyboard's working
    // memory: it is no value of the set the window shows, nor of the sets
    // of its further selected rows. It goes to the keyboard alone, and only
    // while the set takes writes, as an edit would.
    if (!set || set->isLocked() || set->loadingState() || set->m_sendCounter < 0)
        return;
    set->sendData(set->psValueToString(PS::System, id, value, {}, 0), id, {}, 0);
}

bool readPort(unsigned int id, quint32 *value)
{
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        unsigned int v = 0;
        if (data::PsKeyboardLink::current()->receiveParameter(PS::System, static_cast<unsigned short>(id), 0, 0, {},
                                                               PS::Work, &v)) {
            *value = v;
            return true;
        }
    }
    return false;
}

} // namespace MonitorCells
} // namespace gui
} // namespace ted
} // namespace kov
