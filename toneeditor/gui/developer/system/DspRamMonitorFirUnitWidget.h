#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class DspRamMonitorFirUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One of the four 512-entry FIR coefficient tables of the keyboard's DSP. The
// keyboard offers them through three System parameters: the target selects
// the table, the address an entry, and the data port reads or writes it.
// Read fills the table from the keyboard; Open takes the coefficient tables
// of a C source text (one braced initialiser each, one value a line, named by
// a comment on the line before) and shows the chosen one; Write sends the 512
// cells; Verify reads them back and compares, trying a differing entry again
// up to three times. Nothing is written or verified while a cell is empty or
// holds no 20-bit hexadecimal value.
class DspRamMonitorFirUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit DspRamMonitorFirUnitWidget(QWidget *parent = nullptr);
    ~DspRamMonitorFirUnitWidget() override;

    void initialize() override;
    Category category() const override;

    virtual QString title() const = 0;
    virtual unsigned int targetValue() const = 0;
    virtual int dataWidth() const { return 20; }
    virtual int dataSize() const { return 512; }

    void initializeTableWidget();
    QString getOpenFilePath();
    // False when the file cannot be read or a value of it is refused: the
    // unit then keeps its tables as they were.
    bool importTableFile(QString path);
    unsigned int readDataFromKeyBoard(unsigned int index, bool *ok);
    void writeDataToKeyBoard(unsigned int index);
    // The tables of the last opened file, in file order.
    QList<QStringList> tables() const { return m_tables; }

public Q_SLOTS:
    void changeTableType(int t);
    void on_openButton_clicked();
    void on_readButton_clicked();
    void on_writeButton_clicked();
    void on_verifyButton_clicked();

private:
    // Every cell holds a coefficient; false, with a caution naming the first
    // row that does not and saying what is `refused`, otherwise.
    bool checkCells(const QString &refused);
    quint32 cellValue(int row) const;

    std::unique_ptr<Ui::DspRamMonitorFirUnitWidget> ui;
    QList<QStringList> m_tables;
};

template <unsigned int Target>
class DspRamMonitorInsUnitWidget : public DspRamMonitorFirUnitWidget
{
public:
    explicit DspRamMonitorInsUnitWidget(QWidget *parent = nullptr)
        : DspRamMonitorFirUnitWidget(parent)
    {
    }
    QString title() const override { return QStringLiteral("ins%1").arg(Target); }
    unsigned int targetValue() const override { return Target; }
};

using DspRamMonitorIns0UnitWidget = DspRamMonitorInsUnitWidget<0>;
using DspRamMonitorIns1UnitWidget = DspRamMonitorInsUnitWidget<1>;
using DspRamMonitorIns2UnitWidget = DspRamMonitorInsUnitWidget<2>;
using DspRamMonitorIns3UnitWidget = DspRamMonitorInsUnitWidget<3>;

} // namespace gui
} // namespace ted
} // namespace kov
