/*
 * Moves DSP memory elements between the keyboard and a table widget, one select-then-access port
 * step at a time. The table itself is the working state: each row header holds the address its
 * value was read from, and Write and Save take addresses and values back from that text, so a Read
 * has to come first to give them rows. Both read handlers pass a per-row function to readRows,
 * which owns the loop and the bounds. The write handlers and Save go through checkRows before they
 * touch a port or a file. VARAM elements take their own path because each spans two words, shown
 * as three cells.
 */
#include "toneeditor/gui/developer/system/DspRamMonitorRamUnitWidget.h"

#include "ui_DspRamMonitorRamUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/gui/developer/system/MonitorCells.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSaveFile>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::System;
using namespace MonitorCells;

// The position in this table is the template argument of the unit types in the header, so a new
// order would give units the wrong ports. VARAM has no single data parameter: its dataId is 0, and
// the high and low words have one each.
const DspRamKind kDspRamKinds[7] = {
    {"PRAM A", Id::SYSTEM_DSP_PARAM_ADRS, Id::SYSTEM_DSP_PARAM_DATA, 0, 0, 20, 256},
    {"PRAM B", Id::SYSTEM_DSP_PBRAM_ADRS, Id::SYSTEM_DSP_PBRAM_DATA, 0, 0, 20, 256},
    {"WRAM", Id::SYSTEM_DSP_WRAM_ADRS, Id::SYSTEM_DSP_WRAM_DATA, 0, 0, 32, 256},
    {"DRAM", Id::SYSTEM_DSP_DRAM_ADRS, Id::SYSTEM_DSP_DRAM_DATA, 0, 0, 32, 256},
    {"TRAM", Id::SYSTEM_DSP_TRAM_ADRS, Id::SYSTEM_DSP_TRAM_DATA, 0, 0, 20, 256},
    {"MPRAM", Id::SYSTEM_DSP_MPRAM_ADRS, Id::SYSTEM_DSP_MPRAM_DATA, 0, 0, 32, 2048},
    {"VARAM", Id::SYSTEM_DSP_VARAM_ADRS, 0, Id::SYSTEM_DSP_VARAM_DATA_H, Id::SYSTEM_DSP_VARAM_DATA_L, 32, 256},
};

namespace {

// Far above the 2048 elements of the largest memory, so the address and size fields accept ranges
// that do not fit; readRows and checkRows compare with dataSize() themselves.
constexpr quint64 kFaderMaximum = 100000;

// The fields of a VARAM element: mode in bits 15-14 and rate in bits 13-4
// of the high word, target in the high word's bits 3-0 and the low word.
struct VaField {
    const char *name;
    // Hexadecimal digits shown, enough for the field's bits: 10 bits need three digits, 20 bits
    // need five.
    int digits;
    // Limit that checkRows puts on a cell, which keeps the packed fields from running into each
    // other.
    int bits;
    // Least column width in pixels.
    int width;
};
constexpr VaField kVaFields[] = {
    {"mode", 1, 2, 30},
    {"rate", 3, 10, 30},
    {"target", 5, 20, 40},
};

// A field's column keeps its width where that holds the field's name and
// its widest value in the table's font, and grows where it does not (40
// pixels cut the five target digits and the name "target").
int vaFieldWidth(const QTableWidget *table, int column)
{
    // The item views pad a cell's text by the focus frame's margin and one
    // pixel on either side.
    const int padding = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    // As many F digits as the field shows stand for its widest value, "FFFFF" for target.
    const int value = QFontMetrics(table->font()).horizontalAdvance(QString(kVaFields[column].digits, QLatin1Char('F')))
        + padding;
    return std::max({kVaFields[column].width, value, table->horizontalHeader()->sectionSizeHint(column)});
}

} // namespace

DspRamMonitorRamUnitWidget::DspRamMonitorRamUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::DspRamMonitorRamUnitWidget>())
{
    ui->setupUi(this);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
DspRamMonitorRamUnitWidget::~DspRamMonitorRamUnitWidget() = default;

EditorWidgetBase::Category DspRamMonitorRamUnitWidget::category() const
{
    return PS::System;
}

bool DspRamMonitorRamUnitWidget::isVaRam() const
{
    return adrsId() == Id::SYSTEM_DSP_VARAM_ADRS;
}

void DspRamMonitorRamUnitWidget::initialize()
{
    ui->groupBox->setTitle(QStringLiteral("%1 -- %2x%3").arg(title()).arg(dataWidth()).arg(dataSize()));
    ui->readAllButton->hide();
    for (SimpleFader *fader : {ui->adrsEdit, ui->sizeEdit}) {
        fader->m_displayRadix = 1;
        fader->setMaximum(kFaderMaximum);
    }
    ui->tableWidget->setFont(TypeWriterFontAssigner::get());
}

void DspRamMonitorRamUnitWidget::setAdrs(unsigned int address)
{
    ui->adrsEdit->setValue(address);
}

void DspRamMonitorRamUnitWidget::setSize(unsigned int size)
{
    ui->sizeEdit->setValue(size);
}

// Selects element address + offset, then waits for its value. A failed read returns 0, which looks
// the same as a stored zero, so a caller that cares has to test ok; ok may be null.
unsigned int DspRamMonitorRamUnitWidget::readDataFromKeyBoard(unsigned int offset, unsigned int address, bool *ok)
{
    writePort(m_psData, adrsId(), address + offset);
    quint32 value = 0;
    const bool answered = readPort(dataId(), &value);
    if (ok)
        *ok = answered;
    return answered ? value : 0;
}

// The low word is asked for once the high one has been answered. After a failure the pair may
// still hold one real word, so use it when ok is true and not otherwise.
QPair<unsigned int, unsigned int> DspRamMonitorRamUnitWidget::readVADataFromKeyBoard(unsigned int offset,
                                                                                     unsigned int address, bool *ok)
{
    writePort(m_psData, adrsId(), address + offset);
    quint32 high = 0;
    quint32 low = 0;
    const bool answered = readPort(dataHId(), &high) && readPort(dataLId(), &low);
    if (ok)
        *ok = answered;
    return {high, low};
}

void DspRamMonitorRamUnitWidget::on_readButton_clicked()
{
    // The dataId() of VARAM is 0, so the single-port read below does not fit it.
    if (isVaRam()) {
        on_readVAButton_clicked();
        return;
    }
    readRows(1, [this](int row, unsigned int address) {
        bool ok = false;
        const unsigned int value = readDataFromKeyBoard(unsigned(row), address, &ok);
        if (!ok) {
            caution(this, QStringLiteral("Data Get Error"));
            return false;
        }
        // One hexadecimal digit covers four bits: 20-bit memories ask for five digits, 32-bit ones
        // for eight.
        ui->tableWidget->setItem(row, 0, new QTableWidgetItem(hex(value, dataWidth() / 4)));
        return true;
    });
}

void DspRamMonitorRamUnitWidget::on_readVAButton_clicked()
{
    readRows(3, [this](int row, unsigned int address) {
        bool ok = false;
        const auto [high, low] = readVADataFromKeyBoard(unsigned(row), address, &ok);
        if (!ok) {
            caution(this, QStringLiteral("Cannot read from KeyBoard"));
            return false;
        }
        // The upper four target bits sit at the bottom of the high word. High 0x9553 with low
        // 0xABCD gives mode 2, rate 0x155 and target 0x3ABCD.
        const quint32 fields[] = {(high >> 14) & 3, (high >> 4) & 0x3FF, ((high & 0xF) << 16) + low};
        for (int c = 0; c < 3; ++c)
            ui->tableWidget->setItem(row, c, new QTableWidgetItem(hex(fields[c], kVaFields[c].digits)));
        return true;
    });
}

// A size of 0 just empties the table. When readRow fails, that row and the ones after it stay in
// the table without address or value, and checkRows then keeps them from being written or saved.
void DspRamMonitorRamUnitWidget::readRows(int columns, const std::function<bool(int, unsigned int)> &readRow)
{
    const unsigned int address = unsigned(ui->adrsEdit->m_value);
    const int count = int(ui->sizeEdit->m_value);
    QTableWidget *table = ui->tableWidget;
    table->clear();
    table->setRowCount(count);
    table->setColumnCount(columns);
    if (columns > 1) {
        // The name goes in before the width is set, since vaFieldWidth measures the header section
        // as well as the digits.
        for (int c = 0; c < columns; ++c) {
            table->setHorizontalHeaderItem(c, new QTableWidgetItem(QLatin1String(kVaFields[c].name)));
            table->setColumnWidth(c, vaFieldWidth(table, c));
        }
        table->horizontalHeader()->show();
    }
    const int addressDigits = decimalDigits(dataSize());
    for (int i = 0; i < count; ++i) {
        // Rows already read are kept. With 256 elements, address 250 and size 10, rows 0 to 5 are
        // read, i = 6 reaches 256, and the table shrinks to 256 - 250 = 6 rows. A start past the
        // end would give a negative count, hence the floor of 0.
        if (address + unsigned(i) >= unsigned(dataSize())) {
            caution(this, QStringLiteral("Do not read out-range data"));
            table->setRowCount(std::max(0, dataSize() - int(address)));
            return;
        }
        if (!readRow(i, address))
            return;
        // Set after the row has been read, so a header marks a row with a value. Write and Save
        // take the address from here and not from the address field, which may have changed since.
        table->setVerticalHeaderItem(i, new QTableWidgetItem(hex(address + unsigned(i), addressDigits)));
    }
}

QStringList DspRamMonitorRamUnitWidget::rowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < (isVaRam() ? 3 : 1); ++c)
        cells << cellText(ui->tableWidget, row, c);
    return cells;
}

// Goes over the count rows before the caller sends the first one, so a bad cell further down
// cannot leave the memory half updated. A count of 0 passes.
bool DspRamMonitorRamUnitWidget::checkRows(int count)
{
    const QTableWidget *table = ui->tableWidget;
    if (table->rowCount() < count) {
        caution(this, QStringLiteral("Do not write Empty or Deficient Data"));
        return false;
    }
    for (int row = 0; row < count; ++row) {
        const QString header = headerText(table, row);
        // A row that was not read has no header; the caution then gives its number, counted from
        // 1.
        const QString name = header.isEmpty() ? QString::number(row + 1) : header;
        quint32 address = 0;
        if (!parseHex(header, 32, &address) || address >= quint32(dataSize())) {
            caution(this, QStringLiteral("Row %1 lies outside %2; nothing is written").arg(name, title()));
            return false;
        }
        const QStringList cells = rowCells(row);
        for (int c = 0; c < cells.size(); ++c) {
            // VARAM cells are limited field by field to 2, 10 and 20 bits, the cells of other
            // memories by their data width.
            const int bits = isVaRam() ? kVaFields[c].bits : dataWidth();
            quint32 value = 0;
            if (cells.at(c).trimmed().isEmpty()) {
                caution(this, QStringLiteral("Row %1 has no value; nothing is written").arg(name));
                return false;
            }
            if (!parseHex(cells.at(c), bits, &value)) {
                caution(this, QStringLiteral("Row %1: %2 is no %3-bit hexadecimal value; nothing is written")
                                  .arg(name, cells.at(c))
                                  .arg(bits));
                return false;
            }
        }
    }
    return true;
}

void DspRamMonitorRamUnitWidget::on_writeButton_clicked()
{
    if (isVaRam()) {
        on_writeVAButton_clicked();
        return;
    }
    // The size field as it stands now decides how many rows go out: a smaller size sends the first
    // rows of the table, a larger one is refused by checkRows.
    const int count = int(ui->sizeEdit->m_value);
    if (!checkRows(count))
        return;
    for (int row = 0; row < count; ++row)
        writeDataToKeyBoard(unsigned(row));
}

// Relies on checkRows having accepted the row, as the parse results are not tested here. The
// address must go out before the value, because it selects the element the data port stores to.
void DspRamMonitorRamUnitWidget::writeDataToKeyBoard(unsigned int row)
{
    quint32 address = 0;
    quint32 value = 0;
    parseHex(headerText(ui->tableWidget, int(row)), 32, &address);
    parseHex(cellText(ui->tableWidget, int(row)), dataWidth(), &value);
    writePort(m_psData, adrsId(), address);
    writePort(m_psData, dataId(), value);
}

void DspRamMonitorRamUnitWidget::on_writeVAButton_clicked()
{
    const int count = int(ui->sizeEdit->m_value);
    if (!checkRows(count))
        return;
    for (int row = 0; row < count; ++row)
        writeVADataToKeyBoard(unsigned(row));
}

void DspRamMonitorRamUnitWidget::writeVADataToKeyBoard(unsigned int row)
{
    quint32 address = 0;
    quint32 fields[3] = {0, 0, 0};
    parseHex(headerText(ui->tableWidget, int(row)), 32, &address);
    for (int c = 0; c < 3; ++c)
        parseHex(cellText(ui->tableWidget, int(row), c), kVaFields[c].bits, &fields[c]);
    const quint32 mode = fields[0];
    const quint32 rate = fields[1];
    const quint32 target = fields[2];
    writePort(m_psData, adrsId(), address);
    writePort(m_psData, dataLId(), target & 0xFFFF);
    // Reverses the split made in on_readVAButton_clicked: mode 2, rate 0x155 and target 0x3ABCD
    // give 0x8000 + 0x1550 + 3 = 0x9553 here, after 0xABCD went out as the low word. With the
    // field widths checked, the sum cannot exceed 0xFFFF.
    writePort(m_psData, dataHId(), ((mode << 14) + (rate << 4) + (target >> 16)) & 0xFFFF);
}

void DspRamMonitorRamUnitWidget::on_saveButton_clicked()
{
    // Save covers the whole table, whatever the size field says, and writes the cell text as it
    // stands.
    const int rows = ui->tableWidget->rowCount();
    if (!checkRows(rows))
        return;
    QByteArray text;
    for (int row = 0; row < rows; ++row) {
        // A VARAM row keeps its three fields, separated by blanks.
        text += rowCells(row).join(QLatin1Char(' ')).toUtf8() + "  //  "
            + headerText(ui->tableWidget, row).toUtf8() + '\n';
    }
    // A relative path, so the file lands in the current directory; the caution below spells out
    // the full path.
    const QString path = QStringLiteral("DSP_%1.txt").arg(title());
    // QSaveFile replaces the target on commit, so a failed write leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !dman::etc::writeAndCommit(file, text)) {
        caution(this, QDir::toNativeSeparators(QDir::current().absoluteFilePath(path))
                          + QStringLiteral(" cannot be written."));
    }
}

void DspRamMonitorRamUnitWidget::on_readAllButton_clicked()
{
    // The button stays hidden: a whole memory is read through Read with the
    // window's "All" area.
}

} // namespace gui
} // namespace ted
} // namespace kov
