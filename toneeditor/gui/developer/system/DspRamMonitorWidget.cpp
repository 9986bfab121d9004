/*
 * Connects the area selector to the address and size fields of the memory units. The selector's
 * item index is the key: changeAreaSelect turns it into a row of DspMapAttributeTable and picks
 * each unit's column through kMapColumns. The items added in initialize() must therefore follow
 * the table's order, and mappedUnits() that of kMapColumns. Within a column, a start is the
 * previous start plus the previous size, as in 300 + 130 = 430 for MPRAM, so a changed size shifts
 * the areas after it.
 */
#include "toneeditor/gui/developer/system/DspRamMonitorWidget.h"

#include "ui_DspRamMonitorWidget.h"

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/gui/developer/system/DspRamMonitorFirUnitWidget.h"
#include "toneeditor/gui/developer/system/DspRamMonitorRamUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

//                          MPRAM        PRAM A     PRAM B     WRAM       DRAM       TRAM       seventh
const DspMapAttribute DspMapAttributeTable[12] = {
    {"mix", {{0, 300}, {0, 7}, {0, 72}, {0, 36}, {64, 0}, {64, 0}, {0, 0}}},
    {"sys0", {{300, 130}, {7, 8}, {72, 6}, {36, 12}, {64, 14}, {64, 14}, {0, 5632}}},
    {"sys1", {{430, 187}, {15, 37}, {78, 17}, {48, 20}, {78, 42}, {78, 42}, {5632, 58310}}},
    {"sys2", {{617, 42}, {52, 2}, {95, 8}, {68, 4}, {120, 5}, {120, 5}, {63942, 32769}}},
    {"mas0", {{659, 6}, {54, 0}, {103, 0}, {72, 4}, {125, 0}, {125, 0}, {96711, 0}}},
    {"mas1", {{665, 167}, {54, 6}, {103, 23}, {76, 10}, {125, 0}, {125, 0}, {96711, 0}}},
    {"mas2", {{832, 150}, {60, 0}, {126, 13}, {86, 14}, {125, 4}, {125, 4}, {96711, 16}}},
    {"adc0", {{982, 160}, {60, 26}, {139, 14}, {100, 26}, {129, 0}, {129, 0}, {96727, 0}}},
    {"ins0", {{1142, 200}, {86, 26}, {153, 24}, {126, 32}, {129, 20}, {129, 20}, {96727, 32769}}},
    {"ins1", {{1342, 200}, {112, 26}, {177, 24}, {158, 32}, {149, 20}, {149, 20}, {129496, 32769}}},
    {"ins2", {{1542, 200}, {138, 26}, {201, 24}, {190, 32}, {169, 20}, {169, 20}, {162265, 32769}}},
    {"ins3", {{1742, 200}, {164, 26}, {225, 24}, {222, 32}, {189, 20}, {189, 20}, {195034, 32769}}},
};

namespace {

// The map column of each unit of mappedUnits(), in that order.
constexpr int kMapColumns[] = {1, 2, 3, 4, 5, 0};
constexpr int kDefaultItem = 0;
// One past the twelve areas, which take items 1 to 12; it has to move when the table grows.
constexpr int kAllItem = 13;

} // namespace

DspRamMonitorWidget::DspRamMonitorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::DspRamMonitorWidget>())
{
    ui->setupUi(this);
    connect(ui->areaSelect, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DspRamMonitorWidget::changeAreaSelect);
}

DspRamMonitorWidget::~DspRamMonitorWidget() = default;

EditorWidgetBase::Category DspRamMonitorWidget::category() const
{
    return PS::System;
}

QList<DspRamMonitorRamUnitWidget *> DspRamMonitorWidget::mappedUnits() const
{
    return {ui->paRamUnitWidget, ui->pbRamUnitWidget, ui->wRamUnitWidget,
            ui->dRamUnitWidget,  ui->tRamUnitWidget,  ui->mpRamUnitWidget};
}

void DspRamMonitorWidget::initialize()
{
    setWindowTitle(QStringLiteral("Dsp Ram Monitor"));
    for (EditorWidgetBase *unit : std::initializer_list<EditorWidgetBase *>{
             ui->paRamUnitWidget, ui->pbRamUnitWidget, ui->wRamUnitWidget, ui->dRamUnitWidget, ui->tRamUnitWidget,
             ui->mpRamUnitWidget, ui->vaRamUnitWidget, ui->ins0UnitWidget, ui->ins1UnitWidget, ui->ins2UnitWidget,
             ui->ins3UnitWidget})
        initializeSubUnit(unit);
    // The first item added to an empty combo box becomes current and emits the signal connected in
    // the constructor, so changeAreaSelect already runs here with index 0. The units have been
    // through initializeSubUnit by then.
    ui->areaSelect->addItem(QStringLiteral("Default"));
    for (const DspMapAttribute &area : DspMapAttributeTable)
        ui->areaSelect->addItem(QLatin1String(area.name));
    ui->areaSelect->addItem(QStringLiteral("All"));
}

void DspRamMonitorWidget::changeAreaSelect(int index)
{
    const QList<DspRamMonitorRamUnitWidget *> units = mappedUnits();
    for (int u = 0; u < units.size(); ++u) {
        DspRamMonitorRamUnitWidget *unit = units.at(u);
        // Both stay 0 for "Default" and for -1, which a combo box reports when it has no current
        // item. A Read with size 0 then clears the unit's table.
        quint32 start = 0;
        quint32 size = 0;
        if (index == kAllItem) {
            size = quint32(unit->getdataSize());
        } else if (index > kDefaultItem && index < kAllItem) {
            // "Default" takes item 0, hence index - 1. For item 3, "sys1", PRAM A (u = 0, column
            // 1) gets start 15 and size 37, and MPRAM (u = 5, column 0) gets 430 and 187.
            const DspMapAttribute::Range &range = DspMapAttributeTable[index - 1].ranges[kMapColumns[u]];
            start = range.start;
            size = range.size;
        }
        unit->setAdrs(start);
        unit->setSize(size);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
