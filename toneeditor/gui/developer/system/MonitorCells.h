#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {

// What the DSP and resonator memory monitors share: their cells in
// upper-case hexadecimal, their "Caution" boxes, and the System parameters
// they use as ports.
namespace MonitorCells {

// value in upper-case hexadecimal, zero-padded to digits (more when needed).
QString hex(quint64 value, int digits);
// The digits of a number's decimal form: 3 for 256 elements, 4 for 2048.
int decimalDigits(int count);
// A cell's text as a hexadecimal number ("0x" in front or not) that fits in
// bits; false for an empty cell, a text that is no hexadecimal number, or
// one too wide.
bool parseHex(const QString &text, int bits, quint32 *value);
// The text of cell (row, column); empty when the cell has no item.
QString cellText(const QTableWidget *table, int row, int column = 0);
QString headerText(const QTableWidget *table, int row);

void caution(QWidget *parent, const QString &text);
// Sends value to a single-element System parameter at the set's place on the
// keyboard, without storing it in the set; nothing while the set is locked.
void writePort(data::PsDataContainer *set, unsigned int id, quint32 value);
// Reads a single-element System parameter of the keyboard's Work area, up to
// three tries; false when none was answered.
bool readPort(unsigned int id, quint32 *value);

} // namespace MonitorCells

} // namespace gui
} // namespace ted
} // namespace kov
