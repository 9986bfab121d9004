#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <functional>
#include <memory>

namespace Ui {
class DspRamMonitorRamUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One working memory of the keyboard's DSP as a table of hexadecimal values.
// The keyboard offers each memory through two System parameters used as a
// port: writing an element address to the address parameter selects the
// element, and the data parameter then reads or writes it. Read fills the
// table from the address and size fields, one address write and one blocking
// read per element; Write sends every row back (address, then value); Save
// writes the rows to "DSP_<title>.txt". The VARAM kind moves two 16-bit words
// per element and shows its mode, rate and target fields. The port writes
// are sent to the keyboard through the window's System set, which does not
// store them: they name a memory element, not a value of the set. Nothing is
// written or saved while a row lacks a value, holds no hexadecimal number or
// lies past the memory's end.
class DspRamMonitorRamUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit DspRamMonitorRamUnitWidget(QWidget *parent = nullptr);
    ~DspRamMonitorRamUnitWidget() override;

    void initialize() override;
    Category category() const override;

    virtual QString title() const = 0;
    virtual unsigned int adrsId() const = 0;
    virtual unsigned int dataId() const { return 0; }
    virtual unsigned int dataLId() const { return 0; }
    virtual unsigned int dataHId() const { return 0; }
    virtual int dataWidth() const = 0;
    virtual int dataSize() const = 0;
    virtual void writeDataToKeyBoard(unsigned int row);

    void setAdrs(unsigned int address);
    void setSize(unsigned int size);
    int getdataSize() const { return dataSize(); }

    unsigned int readDataFromKeyBoard(unsigned int offset, unsigned int address, bool *ok);
    // The high and the low word of a VARAM element; ok tells whether both
    // were answered.
    QPair<unsigned int, unsigned int> readVADataFromKeyBoard(unsigned int offset, unsigned int address, bool *ok);
    void writeVADataToKeyBoard(unsigned int row);
    void on_readVAButton_clicked();
    void on_writeVAButton_clicked();

public Q_SLOTS:
    void on_readButton_clicked();
    void on_writeButton_clicked();
    void on_saveButton_clicked();
    void on_readAllButton_clicked();

private:
    bool isVaRam() const;
    // Fills the table with columns columns from the address and size fields:
    // readRow(row, address) reads row's element into it, or cautions and
    // returns false to end the read there; a row past the memory's end ends
    // it with a caution too.
    void readRows(int columns, const std::function<bool(int, unsigned int)> &readRow);
    // The rows Write and Save would use, checked: the table has count rows,
    // and every one has an address inside the memory and hexadecimal values.
    // False, with a caution (naming the first row that fails), otherwise.
    bool checkRows(int count);
    // A row's cells in table order.
    QStringList rowCells(int row) const;

    std::unique_ptr<Ui::DspRamMonitorRamUnitWidget> ui;
};

// The constants of one memory.
struct DspRamKind {
    const char *title;
    unsigned int adrsId;
    unsigned int dataId;
    unsigned int dataHId;
    unsigned int dataLId;
    int dataWidth;
    int dataSize;
};

// The seven memories, in the order the window adopts their units.
extern const DspRamKind kDspRamKinds[7];

template <int Kind>
class DspRamMonitorKindUnitWidget : public DspRamMonitorRamUnitWidget
{
public:
    explicit DspRamMonitorKindUnitWidget(QWidget *parent = nullptr)
        : DspRamMonitorRamUnitWidget(parent)
    {
    }
    QString title() const override { return QLatin1String(kDspRamKinds[Kind].title); }
    unsigned int adrsId() const override { return kDspRamKinds[Kind].adrsId; }
    unsigned int dataId() const override { return kDspRamKinds[Kind].dataId; }
    unsigned int dataLId() const override { return kDspRamKinds[Kind].dataLId; }
    unsigned int dataHId() const override { return kDspRamKinds[Kind].dataHId; }
    int dataWidth() const override { return kDspRamKinds[Kind].dataWidth; }
    int dataSize() const override { return kDspRamKinds[Kind].dataSize; }
};

using DspRamMonitorPARamUnitWidget = DspRamMonitorKindUnitWidget<0>;
using DspRamMonitorPBRamUnitWidget = DspRamMonitorKindUnitWidget<1>;
using DspRamMonitorWRamUnitWidget = DspRamMonitorKindUnitWidget<2>;
using DspRamMonitorDRamUnitWidget = DspRamMonitorKindUnitWidget<3>;
using DspRamMonitorTRamUnitWidget = DspRamMonitorKindUnitWidget<4>;
using DspRamMonitorMPRamUnitWidget = DspRamMonitorKindUnitWidget<5>;
using DspRamMonitorVARamUnitWidget = DspRamMonitorKindUnitWidget<6>;

} // namespace gui
} // namespace ted
} // namespace kov
