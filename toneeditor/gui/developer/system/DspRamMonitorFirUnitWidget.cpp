/*
 * Loads FIR coefficient tables from a text file, shows one of them in a single-column table, and
 * reads, writes or verifies that column against the device. The table's cells are the working
 * data: writing and verifying parse the cell texts, not the imported lists, so edits and values
 * read from the device count too. Device access follows a fixed order, the target once per run,
 * then for each coefficient its address followed by the data port. Cells are checked as a whole
 * before a write or verification touches the device.
 */
#include "toneeditor/gui/developer/system/DspRamMonitorFirUnitWidget.h"

#include "ui_DspRamMonitorFirUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/HeavyProcessMessenger.h"
#include "toneeditor/gui/developer/system/MonitorCells.h"
#include "toneeditor/gui/framework/ModalDialogs.h"
#include "toneeditor/gui/framework/ProgressBarForm.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::System;
using namespace MonitorCells;

namespace {

// A differing coefficient is read again; the fourth difference in a row
// fails the verification.
constexpr int kMismatchLimit = 3;

// The text between the first "//" of a line and the next "//" or its end.
QString commentOf(const QString &line)
{
    const int start = int(line.indexOf(QLatin1String("//")));
    if (start < 0)
        return QString();
    const QString rest = line.mid(start + 2);
    // Without a second "//" indexOf gives -1, and left(-1) returns the whole text. "// Low // old"
    // gives "Low".
    return rest.left(int(rest.indexOf(QLatin1String("//")))).trimmed();
}

} // namespace

DspRamMonitorFirUnitWidget::DspRamMonitorFirUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::DspRamMonitorFirUnitWidget>())
{
    ui->setupUi(this);
    connect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DspRamMonitorFirUnitWidget::changeTableType);
}

DspRamMonitorFirUnitWidget::~DspRamMonitorFirUnitWidget() = default;

EditorWidgetBase::Category DspRamMonitorFirUnitWidget::category() const
{
    return PS::System;
}

void DspRamMonitorFirUnitWidget::initialize()
{
    ui->groupBox->setTitle(QStringLiteral("%1 -- %2x%3").arg(title()).arg(dataWidth()).arg(dataSize()));
    initializeTableWidget();
    // The selector opens with an import and closes again after a read, when the cells no longer
    // show a table of the file.
    ui->comboBox->setEnabled(false);
    ui->tableWidget->setFont(TypeWriterFontAssigner::get());
}

void DspRamMonitorFirUnitWidget::initializeTableWidget()
{
    QTableWidget *table = ui->tableWidget;
    // Resizing keeps the texts of the rows that remain, so callers overwrite cells one by one and
    // a row they skip shows its former value.
    if (table->columnCount() > 1)
        table->removeColumn(1);
    table->setColumnCount(1);
    table->setRowCount(dataSize());
    const int digits = decimalDigits(dataSize());
    for (int i = 0; i < dataSize(); ++i)
        table->setVerticalHeaderItem(i, new QTableWidgetItem(hex(unsigned(i), digits)));
}

void DspRamMonitorFirUnitWidget::changeTableType(int t)
{
    initializeTableWidget();
    // The index is -1 when the selector has no item; the cells then stay as they are.
    if (t < 0 || t >= m_tables.size())
        return;
    // A short table leaves the rows after its last value as they were.
    const QStringList &values = m_tables.at(t);
    for (int i = 0; i < dataSize() && i < values.size(); ++i)
        ui->tableWidget->setItem(i, 0, new QTableWidgetItem(values.at(i)));
}

QString DspRamMonitorFirUnitWidget::getOpenFilePath()
{
    return ModalDialogs::getOpenFileName(this, QStringLiteral("Select Table Data File"), QString(), QString());
}

void DspRamMonitorFirUnitWidget::on_openButton_clicked()
{
    const QString path = getOpenFilePath();
    if (!path.isEmpty())
        importTableFile(path);
}

// Works on local lists and replaces m_tables only after the last line, so a refused file leaves
// the tables, the selector and the cells as they were.
bool DspRamMonitorFirUnitWidget::importTableFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        caution(this, QDir::toNativeSeparators(path) + QStringLiteral(" cannot be read."));
        return false;
    }
    // A coefficient: up to five hexadecimal digits (20 bits), "0x" in front
    // or not. A longer one is refused rather than cut to its last digits.
    static const QRegularExpression coefficient(QStringLiteral("^(?:0[xX])?([0-9A-Fa-f]{1,5})$"));
    QList<QStringList> tables;
    QStringList names;
    QList<bool> named;
    bool inside = false;
    QString previous;
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine());
        ++lineNumber;
        const int comment = int(line.indexOf(QLatin1String("//")));
        const QString head = comment < 0 ? line : line.left(comment);
        QString valueText;
        bool valueLine = false;
        // Braces are looked for in front of any comment, so one inside a remark neither opens nor
        // closes a table.
        if (head.contains(QLatin1Char('{'))) {
            tables.append(QStringList());
            // A table without a comment line before it counts, but names no
            // item of the selector.
            named.append(previous.contains(QLatin1String("//")));
            names.append(commentOf(previous));
            inside = true;
            // The opening line holds a value only after its brace.
            valueText = line.mid(line.indexOf(QLatin1Char('{')) + 1);
            valueLine = true;
        } else if (head.contains(QLatin1Char('}'))) {
            inside = false;
        } else if (inside) {
            valueText = line;
            valueLine = true;
        }
        if (!valueLine) {
            // Kept for the next opening brace, whose table takes its name from the comment on this
            // line.
            previous = line;
            continue;
        }
        // One value a line: "0x1F2, 0x3," gives 1F2 and the rest is passed over.
        const QString field = valueText.section(QLatin1Char(','), 0, 0).trimmed();
        if (valueText.contains(QLatin1Char(',')) && !field.isEmpty()) {
            // "0x1A2B3" passes and is kept as 1A2B3; "0x1A2B3C" has six digits and refuses the
            // file.
            const QRegularExpressionMatch match = coefficient.match(field);
            if (!match.hasMatch()) {
                // Path and field go in through a single arg call, so a "%3" within the path is not
                // taken for a place marker.
                caution(this, QStringLiteral("Line %1 of %2: %3 is no 20-bit coefficient; nothing is taken")
                                  .arg(lineNumber)
                                  .arg(QDir::toNativeSeparators(path), field));
                return false;
            }
            // A value line occurs only after an opening brace has appended a list, so last() has
            // one to return.
            tables.last().append(match.captured(1).toUpper());
        }
        previous = field;
    }

    m_tables = tables;
    QComboBox *selector = ui->comboBox;
    {
        // Filling the list and setting its index would otherwise run changeTableType through the
        // connection, possibly several times.
        const QSignalBlocker quiet(selector);
        for (int t = 0; t < names.size(); ++t) {
            if (!named.at(t))
                continue;
            if (selector->count() <= t)
                selector->addItem(names.at(t));
            else
                selector->setItemText(t, names.at(t));
        }
        selector->setCurrentIndex(selector->count() > 0 ? 0 : -1);
    }
    selector->setEnabled(true);
    // Called directly because the selector's signals were blocked above.
    changeTableType(0);

    QStringList incomplete;
    for (int t = 0; t < tables.size(); ++t) {
        // A wrong length is reported but does not undo the import. With 256 rows, a table of 255
        // values leaves the last row as it was, and one of 257 loses its last value on display.
        if (tables.at(t).size() != dataSize()) {
            incomplete << QStringLiteral("%1 holds %2 of %3 values")
                          .arg(named.at(t) ? names.at(t) : QStringLiteral("Table %1").arg(t + 1))
                          .arg(tables.at(t).size())
                          .arg(dataSize());
        }
    }
    if (!incomplete.isEmpty())
        caution(this, incomplete.join(QLatin1Char('\n')));
    return true;
}

unsigned int DspRamMonitorFirUnitWidget::readDataFromKeyBoard(unsigned int index, bool *ok)
{
    // The address has to be written before the data port is read, as it selects the coefficient
    // that the port returns.
    writePort(m_psData, Id::SYSTEM_FIR_ADRS, index);
    quint32 value = 0;
    const bool answered = readPort(Id::SYSTEM_FIR_DATA, &value);
    if (ok)
        *ok = answered;
    // A failed read also gives 0, so a caller needs ok to tell it from a coefficient of 0.
    return answered ? value : 0;
}

void DspRamMonitorFirUnitWidget::on_readButton_clicked()
{
    writePort(m_psData, Id::SYSTEM_FIR_TARGET, targetValue());
    initializeTableWidget();
    for (int index = 0; index < dataSize(); ++index) {
        bool ok = false;
        const unsigned int value = readDataFromKeyBoard(unsigned(index), &ok);
        if (!ok) {
            caution(this, QStringLiteral("Data Get Error"));
            // Rows read so far keep their new values; the later ones keep what they showed before.
            break;
        }
        // Four bits make a digit: a width of 20 shows five.
        ui->tableWidget->setItem(index, 0, new QTableWidgetItem(hex(value, dataWidth() / 4)));
    }
    ui->comboBox->setEnabled(false);
}

// Goes through all rows before the caller starts on the device, so a bad cell in the last row
// cannot leave a half-written table. The caller's text in refused completes the message, and the
// first bad row ends the check.
bool DspRamMonitorFirUnitWidget::checkCells(const QString &refused)
{
    for (int row = 0; row < dataSize(); ++row) {
        const QString text = cellText(ui->tableWidget, row);
        const QString name = headerText(ui->tableWidget, row);
        quint32 value = 0;
        if (text.trimmed().isEmpty()) {
            caution(this, QStringLiteral("Row %1 has no value; %2").arg(name, refused));
            return false;
        }
        if (!parseHex(text, dataWidth(), &value)) {
            caution(this, QStringLiteral("Row %1: %2 is no %3-bit hexadecimal value; %4")
                              .arg(name, text)
                              .arg(dataWidth())
                              .arg(refused));
            return false;
        }
    }
    return true;
}

quint32 DspRamMonitorFirUnitWidget::cellValue(int row) const
{
    quint32 value = 0;
    // The result of the parse is not looked at: callers run checkCells first, which has refused
    // any text that does not fit the width.
    parseHex(cellText(ui->tableWidget, row), dataWidth(), &value);
    return value;
}

void DspRamMonitorFirUnitWidget::on_writeButton_clicked()
{
    if (ui->tableWidget->rowCount() < dataSize()) {
        caution(this, QStringLiteral("Do not write Empty or Deficient Data"));
        return;
    }
    if (!checkCells(QStringLiteral("nothing is written")))
        return;
    // Selected once for the whole run; the loop then sends only addresses and data.
    writePort(m_psData, Id::SYSTEM_FIR_TARGET, targetValue());
    for (int index = 0; index < dataSize(); ++index)
        writeDataToKeyBoard(unsigned(index));
}

void DspRamMonitorFirUnitWidget::writeDataToKeyBoard(unsigned int index)
{
    // Address first, then data, the same order as in readDataFromKeyBoard. Nothing is read back
    // here; that is left to the verification.
    writePort(m_psData, Id::SYSTEM_FIR_ADRS, index);
    writePort(m_psData, Id::SYSTEM_FIR_DATA, cellValue(int(index)));
}

void DspRamMonitorFirUnitWidget::on_verifyButton_clicked()
{
    // With too few rows the cell check is skipped, the loop below does not start and the result is
    // NG. A bad cell in a complete table returns without any result box.
    const bool complete = ui->tableWidget->rowCount() >= dataSize();
    if (complete && !checkCells(QStringLiteral("nothing is read or verified")))
        return;
    auto *messenger = new data::HeavyProcessMessenger(this);
    auto *progress = new ProgressBarForm();
    progress->connectToMessenger(messenger);
    progress->show();

    writePort(m_psData, Id::SYSTEM_FIR_TARGET, targetValue());
    // Failures clear this flag instead of returning, so that each run past this point reaches the
    // deletes and the result box.
    bool good = complete;
    for (int index = 0; good && index < dataSize(); ++index) {
        const quint32 expected = cellValue(index);
        // The counter starts anew for each coefficient. Three differing reads followed by a
        // matching one still pass; a fourth differing read ends the verification.
        for (int mismatches = 0;;) {
            bool ok = false;
            const unsigned int value = readDataFromKeyBoard(unsigned(index), &ok);
            // An unanswered read is not repeated, unlike a differing value: it ends the run at
            // once.
            if (!ok) {
                caution(this, QStringLiteral("Data Get Error"));
                good = false;
                break;
            }
            if (value == expected)
                break;
            qDebug() << "FIR Read Error";
            qDebug() << index;
            qDebug() << value;
            qDebug() << expected;
            if (++mismatches > kMismatchLimit) {
                good = false;
                break;
            }
        }
        // The share is taken from the index just handled, so with 256 coefficients the last report
        // is 255 / 256.
        Q_EMIT messenger->progressSignal(double(index) / dataSize());
    }
    // The form was created without a parent, so nothing else deletes it; it goes before the
    // messenger it is connected to.
    delete progress;
    delete messenger;
    ModalDialogs::showBox(this, QMessageBox::Information, QStringLiteral("Result of Verify"),
                          good ? QStringLiteral("OK") : QStringLiteral("NG"));
}

} // namespace gui
} // namespace ted
} // namespace kov
