/*
 * Copies a run of elements between the keyboard and a one-column table. Each element takes two
 * port accesses, SYSTEM_RESO_KEY first and the array's own parameter second, and all the units
 * share that one index. Reading fills the table and its row headers. Writing checks every row
 * before it sends the first. The derived class supplies the title, data parameter and element
 * count, which the template in the header takes from kResoArrayKinds.
 */
#include "toneeditor/gui/developer/system/ResoRamMonitorUnitWidget.h"

#include "ui_ResoRamMonitorUnitWidget.h"

#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/developer/system/MonitorCells.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"

#include <algorithm>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::System;
using namespace MonitorCells;

namespace {

// The arrays have 92 elements, one per key; the index parameter reaches 91.
constexpr quint32 kMaxIndex = 91;
constexpr int kDigits = 5;
constexpr quint64 kFaderMaximum = 100000;

} // namespace

// The position is the template argument of ResoRamMonitorKindUnitWidget, so moving a row changes
// which array an existing widget type shows. Titles repeat between groups and cannot serve as
// keys.
const ResoArrayKind kResoArrayKinds[17] = {
    {"Current", Id::SYSTEM_RESO_DAMPER_ENVELOPE_CURRENT, 92},
    {"Target", Id::SYSTEM_RESO_DAMPER_ENVELOPE_TARGET, 92},
    {"Rate", Id::SYSTEM_RESO_DAMPER_ENVELOPE_RATE, 92},
    {"Linear", Id::SYSTEM_RESO_DAMPER_ENVELOPE_RATE_LINEAR_BIAS, 1},
    {"Attack", Id::SYSTEM_RESO_DAMPER_ENVELOPE_ATTACK_RATE, 1},
    {"Current", Id::SYSTEM_RESO_RESONANCE_ENVELOPE_CURRENT, 92},
    {"Target", Id::SYSTEM_RESO_RESONANCE_ENVELOPE_TARGET, 92},
    {"Rate", Id::SYSTEM_RESO_RESONANCE_ENVELOPE_RATE, 92},
    {"Linear", Id::SYSTEM_RESO_RESONANCE_ENVELOPE_RATE_LINEAR_BIAS, 1},
    {"Attack", Id::SYSTEM_RESO_RESONANCE_ENVELOPE_ATTACK_RATE, 1},
    {"HPF", Id::SYSTEM_RESO_HIGH_PASS_FILTER, 92},
    {"Write", Id::SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS, 92},
    {"Read", Id::SYSTEM_RESO_COMB_FILTER_READ_ADDRESS, 92},
    {"Feedback", Id::SYSTEM_RESO_COMB_FILTER_FEEDBACK, 92},
    {"Current", Id::SYSTEM_RESO_TOTAL_VOLUME_CURRENT, 1},
    {"Target", Id::SYSTEM_RESO_TOTAL_VOLUME_TARGET, 1},
    {"Rate", Id::SYSTEM_RESO_TOTAL_VOLUME_RATE, 1},
};

ResoRamMonitorUnitWidget::ResoRamMonitorUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::ResoRamMonitorUnitWidget>())
{
    ui->setupUi(this);
}

ResoRamMonitorUnitWidget::~ResoRamMonitorUnitWidget() = default;

EditorWidgetBase::Category ResoRamMonitorUnitWidget::category() const
{
    return PS::System;
}

void ResoRamMonitorUnitWidget::initialize()
{
    // The title and element count are pure virtual in this class, so they are asked for here and
    // not in the constructor, where the derived part does not exist yet.
    ui->groupBox->setTitle(title());
    ui->sizeEdit->m_displayRadix = 1;
    // This limit lies far above any array's size; the read and write handlers do the real range
    // check against dataSize().
    ui->sizeEdit->setMaximum(kFaderMaximum);
    ui->tableWidget->setFont(TypeWriterFontAssigner::get());
    ui->sizeEdit->setValue(1);
    // A single-element array keeps the size of 1 set above, so there is nothing for the user to
    // choose.
    if (dataSize() == 1) {
        ui->sizeEdit->hide();
        ui->sizeLabel->hide();
    }
}

void ResoRamMonitorUnitWidget::restoreIndex()
{
    // A key number past the last element (92) selects none: the index is
    // left at the last one the parameter can name.
    writePort(m_psData, Id::SYSTEM_RESO_KEY, std::min(quint32(m_keyNum), kMaxIndex));
}

unsigned int ResoRamMonitorUnitWidget::readDataFromKeyBoard(unsigned int offset, unsigned int key, bool *ok)
{
    writePort(m_psData, Id::SYSTEM_RESO_KEY, key + offset);
    quint32 value = 0;
    const bool answered = readPort(dataId(), &value);
    // A failed read returns 0, which is also a possible element value, so only ok tells the two
    // apart; it may be null.
    if (ok)
        *ok = answered;
    return answered ? value : 0;
}

void ResoRamMonitorUnitWidget::on_readButton_clicked()
{
    const int key = m_keyNum;
    const int count = int(ui->sizeEdit->m_value);
    QTableWidget *table = ui->tableWidget;
    // Clearing drops the cells and headers but keeps the table's dimensions, hence the explicit
    // row and column counts after it.
    table->clear();
    table->setRowCount(count);
    table->setColumnCount(1);
    for (int i = 0; i < count; ++i) {
        // With key 90, size 5 and 92 elements, rows 0 and 1 are read; at i = 2 the sum reaches 92,
        // the user is cautioned and the table shrinks to 2 rows.
        if (key + i >= dataSize()) {
            caution(this, QStringLiteral("Do not read out-range data"));
            table->setRowCount(std::max(0, dataSize() - key));
            break;
        }
        bool ok = false;
        const unsigned int value = readDataFromKeyBoard(unsigned(i), unsigned(key), &ok);
        // Rows read so far stay, and the rest remain empty, so checkRows refuses a write that
        // includes them.
        if (!ok) {
            caution(this, QStringLiteral("Data Get Error"));
            break;
        }
        table->setItem(i, 0, new QTableWidgetItem(hex(value, kDigits)));
        table->setVerticalHeaderItem(i, new QTableWidgetItem(hex(unsigned(key + i), kDigits)));
    }
    restoreIndex();
}

bool ResoRamMonitorUnitWidget::checkRows(int count)
{
    for (int row = 0; row < count; ++row) {
        // The header keeps the index from the time of reading, which differs from m_keyNum + row
        // once the key number has changed. A row without one is named by its own number.
        const QString header = headerText(ui->tableWidget, row);
        const QString name = header.isEmpty() ? hex(unsigned(row), kDigits) : header;
        if (m_keyNum + row >= dataSize()) {
            caution(this, QStringLiteral("Row %1 would write element %2, past the end of %3; nothing is written")
                              .arg(name)
                              .arg(m_keyNum + row)
                              .arg(title()));
            return false;
        }
        const QString text = cellText(ui->tableWidget, row);
        quint32 value = 0;
        if (text.trimmed().isEmpty()) {
            caution(this, QStringLiteral("Row %1 has no value; nothing is written").arg(name));
            return false;
        }
        const int bits = dman::sysex::parameterBitWidth(PS::System, dataId());
        if (!parseHex(text, bits, &value)) {
            caution(this, QStringLiteral("Row %1: %2 is no %3-bit hexadecimal value; nothing is written")
                              .arg(name, text)
                              .arg(bits));
            return false;
        }
    }
    return true;
}

void ResoRamMonitorUnitWidget::on_writeButton_clicked()
{
    const int count = int(ui->sizeEdit->m_value);
    // A read cut short at the array's end leaves fewer rows than the size asks for, so the size
    // must be lowered before writing.
    if (ui->tableWidget->rowCount() < count) {
        caution(this, QStringLiteral("Do not write Empty or Deficient Data"));
        restoreIndex();
        return;
    }
    // No index has been written at this point, so a refusal has nothing to restore.
    if (!checkRows(count))
        return;
    for (int row = 0; row < count; ++row)
        writeDataToKeyBoard(unsigned(row));
    restoreIndex();
}

void ResoRamMonitorUnitWidget::writeDataToKeyBoard(unsigned int row)
{
    quint32 value = 0;
    // The result is not looked at because checkRows has already parsed the same cell with the same
    // width; text that fails to parse would leave 0 to be sent.
    parseHex(cellText(ui->tableWidget, int(row)), dman::sysex::parameterBitWidth(PS::System, dataId()), &value);
    writePort(m_psData, Id::SYSTEM_RESO_KEY, quint32(m_keyNum) + row);
    writePort(m_psData, dataId(), value);
}

} // namespace gui
} // namespace ted
} // namespace kov
