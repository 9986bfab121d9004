#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitKeyWidget.h"

#include <QList>

#include <memory>

namespace Ui {
class PatchZoneWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PatchZoneUnitWidget;

// The " Zone " page of the stage setting: the four zone units side by side
// and, under them, the keyboard on which each zone's key range is a bar to
// drag. The units' bound selectors hold the key ranges and zone switches;
// the page hands them between the units and the keyboard. Its synchronizer
// repeats an edit of one zone on the others whose sync is on.
class PatchZoneWidget : public EditorWidgetBase, public ZoneKeyRangePage
{
    Q_OBJECT
public:
    static constexpr int kZones = 4;

    explicit PatchZoneWidget(QWidget *parent = nullptr);
    ~PatchZoneWidget() override;

    // The synchronizer (before any unit), the keyboard and the four units.
    void initialize() override;
    Category category() const override;

    // Zone 0 to 3; the arrays have four elements. None checks its zone.
    void setZoneKeyRangeWithNum(int low, int high, int zone) override;
    void setZoneKeyRange(int *low, int *high) override;
    void getZoneKeyRange(int *low, int *high) override;
    void getZoneEnable(bool *enable) override;
    // The keyboard reads the ranges and switches again and repaints.
    void keyUpdate();
    bool getPartResoReturnEnable(unsigned int zone) const;

    QList<PatchZoneUnitWidget *> units() const { return m_units; }
    PatchZoneUnitKeyWidget *keyWidget() const { return m_keyWidget; }

private:
    std::unique_ptr<Ui::PatchZoneWidget> ui;
    QList<PatchZoneUnitWidget *> m_units;
    PatchZoneUnitKeyWidget *m_keyWidget = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
