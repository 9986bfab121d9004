/*
 * Draws each zone's key range as a bar across the keyboard and lets the mouse drag its two ends.
 * m_low and m_high are a working copy: paintEvent() fills them from the page when a reload is
 * requested, a drag alters them, and the release hands the dragged zone's pair back to the page.
 * m_grabbedLow and m_grabbedHigh carry the zone being dragged from press to release.
 */
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitKeyWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace kov {
namespace ted {
namespace gui {

namespace {

// Zone 0 lies one fifth down the white keys; a zone with index 4 would fall exactly on their lower
// edge.
constexpr int kRowsPerLength = 5;
constexpr int kPenWidth = 8;
const QColor kOnEnd(70, 130, 180, 255);
const QColor kOnBar(70, 130, 180, 150);
const QColor kOffEnd(169, 169, 169, 255);
const QColor kOffBar(169, 169, 169, 150);

} // namespace

PatchZoneUnitKeyWidget::PatchZoneUnitKeyWidget(ZoneKeyRangePage *page, QWidget *parent, int whiteKeyWidth,
                                               int whiteKeyLength, int blackKeyWidth, int blackKeyLength,
                                               KeyType type)
    : KeyboadWidget(parent, whiteKeyWidth, whiteKeyLength, blackKeyWidth, blackKeyLength, type)
    , m_page(page)
{
    // Hovering shows which handles can be taken.
    setMouseTracking(true);
}

PatchZoneUnitKeyWidget::Category PatchZoneUnitKeyWidget::category() const
{
    return dman::sysex::PS::Patch;
}

// Every zone starts with the full range of note numbers, 0 to 127, until the page's own ranges are
// fetched.
void PatchZoneUnitKeyWidget::initialize()
{
    KeyboadWidget::initialize();
    m_low.fill(0);
    m_high.fill(127);
}

void PatchZoneUnitKeyWidget::clickKey(int key)
{
    setKeyNum(key);
    update();
}

void PatchZoneUnitKeyWidget::getZoneEnable()
{
    // The page writes through a bare pointer, so the array needs room for every zone the page
    // fills in.
    m_page->getZoneEnable(m_enable.data());
}

void PatchZoneUnitKeyWidget::getZoneKeyRange()
{
    m_page->getZoneKeyRange(m_low.data(), m_high.data());
}

void PatchZoneUnitKeyWidget::setZoneKeyRangeAll()
{
    m_page->setZoneKeyRange(m_low.data(), m_high.data());
}

void PatchZoneUnitKeyWidget::setZoneKeyRangeWithNum(int zone)
{
    // Passes on one zone's pair, so a finished drag reports no other zone.
    m_page->setZoneKeyRangeWithNum(m_low.at(zone), m_high.at(zone), zone);
}

int PatchZoneUnitKeyWidget::zoneRow(int zone) const
{
    // Multiplying before dividing loses less to integer rounding: a length of 99 puts zone 1 at
    // 198 / 5 = 39, where dividing first would give 38.
    return whiteKeyLength() * (zone + 1) / kRowsPerLength;
}

int PatchZoneUnitKeyWidget::endColumn(int key) const
{
    return getXfromKeyNumber(key, nullptr) + keyWidth(key) / 2;
}

bool PatchZoneUnitKeyWidget::onRow(int zone, int y) const
{
    const int row = zoneRow(zone);
    // The band is open above and closed below, which makes it twice the reach in height: with a
    // reach of 4 and a row at 40, y from 37 to 44 is a hit.
    return row - kGrabReach < y && y <= row + kGrabReach;
}

bool PatchZoneUnitKeyWidget::onEnd(int zone, int key, int x, int y) const
{
    const int end = endColumn(key);
    return onRow(zone, y) && end - kGrabReach < x && x <= end + kGrabReach;
}

// The moved end stops at the other end and does not push it along: with the high end at 60,
// dragging the low end to key 65 leaves it at 60. A range of a single key is therefore allowed.
void PatchZoneUnitKeyWidget::moveLow(int zone, int x)
{
    m_low[zone] = getKeyNumberfromX(x);
    if (m_high[zone] <= m_low[zone])
        m_low[zone] = m_high[zone];
}

void PatchZoneUnitKeyWidget::moveHigh(int zone, int x)
{
    m_high[zone] = getKeyNumberfromX(x);
    if (m_high[zone] <= m_low[zone])
        m_high[zone] = m_low[zone];
}

void PatchZoneUnitKeyWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    for (int z = 0; z < kZones; ++z) {
        if (!onRow(z, p.y()))
            continue;
        if (onEnd(z, m_low[z], p.x(), p.y())) {
            m_grabbedLow = z;
            m_pressX = p.x();
            setCursor(Qt::ClosedHandCursor);
            // Qt still delivers moves while a button is held, so the drag works without tracking;
            // the release turns it on again.
            setMouseTracking(false);
        }
        // Tested independently of the low end, since both handles can lie under the pointer when a
        // range is narrow.
        if (onEnd(z, m_high[z], p.x(), p.y())) {
            m_grabbedHigh = z;
            m_pressX = p.x();
            setCursor(Qt::ClosedHandCursor);
            setMouseTracking(false);
        }
    }
}

void PatchZoneUnitKeyWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    bool endFound = false;
    for (int z = 0; z < kZones; ++z) {
        if (!onRow(z, p.y())) {
            if (!endFound)
                setCursor(Qt::ArrowCursor);
        } else if (onEnd(z, m_low[z], p.x(), p.y()) || onEnd(z, m_high[z], p.x(), p.y())) {
            setCursor(Qt::OpenHandCursor);
            endFound = true;
        }
    }

    // Runs after the hover loop so that the closed hand of a drag replaces the cursor chosen
    // there.
    for (int z = 0; z < kZones; ++z) {
        if (z == m_grabbedLow && z == m_grabbedHigh) {
            // Both ends were under the press: the direction of the first
            // move decides which one follows.
            if (p.x() < m_pressX) {
                m_grabbedHigh = -1;
                moveLow(z, p.x());
                setCursor(Qt::ClosedHandCursor);
            } else if (p.x() > m_pressX) {
                m_grabbedLow = -1;
                moveHigh(z, p.x());
                setCursor(Qt::ClosedHandCursor);
            }
            update();
        } else if (z == m_grabbedLow) {
            moveLow(z, p.x());
            setCursor(Qt::ClosedHandCursor);
            update();
        } else if (z == m_grabbedHigh) {
            moveHigh(z, p.x());
            setCursor(Qt::ClosedHandCursor);
            update();
        }
    }
}

void PatchZoneUnitKeyWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    for (int z = 0; z < kZones; ++z) {
        if (z == m_grabbedLow) {
            moveLow(z, x);
            setCursor(Qt::ArrowCursor);
            setZoneKeyRangeWithNum(z);
        }
        if (z == m_grabbedHigh) {
            moveHigh(z, x);
            setCursor(Qt::ArrowCursor);
            setZoneKeyRangeWithNum(z);
        }
    }
    // No zone has index -1, so later moves without a press change no range.
    m_pressX = -1;
    m_grabbedLow = -1;
    m_grabbedHigh = -1;
    setMouseTracking(true);
    update();
}

void PatchZoneUnitKeyWidget::paintEvent(QPaintEvent *event)
{
    // The keyboard here shows ranges, no current key.
    setHighlight(false);
    // The base paints first because the bars have to lie on top of the keys.
    KeyboadWidget::paintEvent(event);

    getZoneEnable();
    // The switches are read at every paint but the ranges on request only. Otherwise the repaints
    // during a drag would overwrite the moving end with the page's older value.
    if (m_reloadRequested) {
        getZoneKeyRange();
        m_reloadRequested = false;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int z = 0; z < kZones; ++z) {
        const int row = zoneRow(z);
        const QPoint low(endColumn(m_low[z]), row);
        const QPoint high(endColumn(m_high[z]), row);
        painter.setPen(QPen(m_enable[z] ? kOnEnd : kOffEnd, kPenWidth));
        painter.drawPoint(low);
        painter.drawPoint(high);
        // The bar has the colour of its ends but is translucent, so the keys show through it while
        // the handles stay solid.
        painter.setPen(QPen(m_enable[z] ? kOnBar : kOffBar, kPenWidth));
        painter.drawLine(low, high);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
