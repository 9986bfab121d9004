#pragma once

#include "toneeditor/gui/pages/stagesetting/KeyboadWidget.h"

#include <array>

namespace kov {
namespace ted {
namespace gui {

// What the key-range widget asks of the zone page that owns it: the zone
// switches and key ranges its zone units show, and the hand-over of a
// dragged range to a zone unit, whose key-range selectors write the
// parameters. Zones 0 to 3; the arrays have four elements.
class ZoneKeyRangePage
{
public:
    virtual ~ZoneKeyRangePage() = default;
    virtual void getZoneEnable(bool *enable) = 0;
    virtual void getZoneKeyRange(int *low, int *high) = 0;
    virtual void setZoneKeyRangeWithNum(int low, int high, int zone) = 0;
    virtual void setZoneKeyRange(int *low, int *high) = 0;
};

// The keyboard under the zone units: each zone's key range is a thick bar on
// the zone's own row, from the middle of its low key to the middle of its
// high key, with a handle at each end (grey when the zone is off). Dragging
// a handle moves that end; the release hands the range, low <= high, to the
// page. Moving alone writes nothing.
class PatchZoneUnitKeyWidget : public KeyboadWidget
{
    Q_OBJECT
public:
    static constexpr int kZones = 4;
    // Half the reach of a handle and of a zone's row, in pixels.
    static constexpr int kGrabReach = 6;

    PatchZoneUnitKeyWidget(ZoneKeyRangePage *page, QWidget *parent, int whiteKeyWidth, int whiteKeyLength,
                           int blackKeyWidth, int blackKeyLength, KeyType type);

    virtual void getZoneEnable();
    virtual void getZoneKeyRange();
    virtual void setZoneKeyRangeAll();
    virtual void setZoneKeyRangeWithNum(int zone);

    Category category() const override;
    // The keyboard's, then every zone over the whole keyboard.
    void initialize() override;
    void clickKey(int key) override;

    // Read the ranges from the page at the next paint.
    void requestReload() { m_reloadRequested = true; }

    // The zone's row and the column of a key's handle.
    int zoneRow(int zone) const;
    int endColumn(int key) const;
    int lowKey(int zone) const { return m_low.at(zone); }
    int highKey(int zone) const { return m_high.at(zone); }
    // The zone whose low (high) end is held, -1 for none.
    int grabbedLow() const { return m_grabbedLow; }
    int grabbedHigh() const { return m_grabbedHigh; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool onRow(int zone, int y) const;
    bool onEnd(int zone, int key, int x, int y) const;
    // The end (low or high) of the zone takes the key at x; the other end
    // bounds it, so low <= high always holds.
    void moveLow(int zone, int x);
    void moveHigh(int zone, int x);

    ZoneKeyRangePage *m_page;
    std::array<bool, kZones> m_enable{{true, true, true, true}};
    std::array<int, kZones> m_low{{0, 0, 0, 0}};
    std::array<int, kZones> m_high{{127, 127, 127, 127}};
    int m_grabbedLow = -1;
    int m_grabbedHigh = -1;
    int m_pressX = -1;
    bool m_reloadRequested = true;
};

} // namespace gui
} // namespace ted
} // namespace kov
