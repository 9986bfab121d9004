#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class ResoRamMonitorUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One working array of the keyboard's resonator engine as a one-column table
// of hexadecimal values. The keyboard offers the arrays through System
// parameters: the index parameter selects an element of every array, and
// the array's own data parameter then carries it. Read fills the table from
// the window's key number on, one index write and one blocking read per
// element; Write sends each row back (index, then value); both leave the
// keyboard's index at the key number. Writes go through the window's System
// set, which stores and sends them; nothing is written while a row lacks a
// value, holds no hexadecimal number or lies past the array's end.
class ResoRamMonitorUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit ResoRamMonitorUnitWidget(QWidget *parent = nullptr);
    ~ResoRamMonitorUnitWidget() override;

    void initialize() override;
    Category category() const override;

    virtual QString title() const = 0;
    virtual unsigned int dataId() const = 0;
    virtual int dataSize() const = 0;

    void renewKeyNum(int key) { m_keyNum = key; }
    int keyNum() const { return m_keyNum; }
    unsigned int readDataFromKeyBoard(unsigned int offset, unsigned int key, bool *ok);
    void writeDataToKeyBoard(unsigned int row);

public Q_SLOTS:
    void on_readButton_clicked();
    void on_writeButton_clicked();

private:
    // Leaves the keyboard's index at the key number.
    void restoreIndex();
    bool checkRows(int count);

    std::unique_ptr<Ui::ResoRamMonitorUnitWidget> ui;
    int m_keyNum = 0;
};

// The constants of one resonator array.
struct ResoArrayKind {
    const char *title;
    unsigned int dataId;
    int dataSize;
};

// The seventeen arrays, in the order of their data parameters.
extern const ResoArrayKind kResoArrayKinds[17];

template <int Kind>
class ResoRamMonitorKindUnitWidget : public ResoRamMonitorUnitWidget
{
public:
    explicit ResoRamMonitorKindUnitWidget(QWidget *parent = nullptr)
        : ResoRamMonitorUnitWidget(parent)
    {
    }
    QString title() const override { return QLatin1String(kResoArrayKinds[Kind].title); }
    unsigned int dataId() const override { return kResoArrayKinds[Kind].dataId; }
    int dataSize() const override { return kResoArrayKinds[Kind].dataSize; }
};

using ResoRamMonitorDamperEnvCurUnitWidget = ResoRamMonitorKindUnitWidget<0>;
using ResoRamMonitorDamperEnvTarUnitWidget = ResoRamMonitorKindUnitWidget<1>;
using ResoRamMonitorDamperEnvRateUnitWidget = ResoRamMonitorKindUnitWidget<2>;
using ResoRamMonitorDamperEnvLinearUnitWidget = ResoRamMonitorKindUnitWidget<3>;
using ResoRamMonitorDamperEnvAtkUnitWidget = ResoRamMonitorKindUnitWidget<4>;
using ResoRamMonitorResonanceEnvCurUnitWidget = ResoRamMonitorKindUnitWidget<5>;
using ResoRamMonitorResonanceEnvTarUnitWidget = ResoRamMonitorKindUnitWidget<6>;
using ResoRamMonitorResonanceEnvRateUnitWidget = ResoRamMonitorKindUnitWidget<7>;
using ResoRamMonitorResonanceEnvLinearUnitWidget = ResoRamMonitorKindUnitWidget<8>;
using ResoRamMonitorResonanceEnvAtkUnitWidget = ResoRamMonitorKindUnitWidget<9>;
using ResoRamMonitorHighPassFilterUnitWidget = ResoRamMonitorKindUnitWidget<10>;
using ResoRamMonitorCombFilterWriteUnitWidget = ResoRamMonitorKindUnitWidget<11>;
using ResoRamMonitorCombFilterReadUnitWidget = ResoRamMonitorKindUnitWidget<12>;
using ResoRamMonitorCombFilterFeedbackUnitWidget = ResoRamMonitorKindUnitWidget<13>;
using ResoRamMonitorTotalVolumeCurUnitWidget = ResoRamMonitorKindUnitWidget<14>;
using ResoRamMonitorTotalVolumeTarUnitWidget = ResoRamMonitorKindUnitWidget<15>;
using ResoRamMonitorTotalVolumeRateUnitWidget = ResoRamMonitorKindUnitWidget<16>;

} // namespace gui
} // namespace ted
} // namespace kov
