#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class DspRamMonitorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class DspRamMonitorRamUnitWidget;

// One area of the DSP's memory map: its name and, for each of MPRAM, PRAM A,
// PRAM B, WRAM, DRAM, TRAM and a seventh memory no unit shows, the start
// address and the size in elements.
struct DspMapAttribute {
    const char *name;
    struct Range {
        quint32 start;
        quint32 size;
    } ranges[7];
};

// The twelve areas of the map, one DSP block each; within a memory they
// follow one another without gaps.
extern const DspMapAttribute DspMapAttributeTable[12];

// The DSP RAM monitor window: seven memory units (PRAM A, PRAM B, WRAM, DRAM,
// TRAM, MPRAM, VARAM) and the four FIR coefficient units, on the System set of
// the System page. The area selector fills the address and size fields of the
// six plain memory units from the memory map ("Default" clears them, "All"
// spans each memory), so that one DSP block's slice of every memory is read
// by pressing the units' Read buttons. It sends nothing itself.
class DspRamMonitorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit DspRamMonitorWidget(QWidget *parent = nullptr);
    ~DspRamMonitorWidget() override;

    void initialize() override;
    Category category() const override;

public Q_SLOTS:
    void changeAreaSelect(int index);

private:
    // The six units the area selector fills, in map column order after
    // MPRAM: PRAM A, PRAM B, WRAM, DRAM, TRAM, MPRAM.
    QList<DspRamMonitorRamUnitWidget *> mappedUnits() const;

    std::unique_ptr<Ui::DspRamMonitorWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
