#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kov {
namespace ted {
namespace data {

// The model's waves an oscillator can play: each wave's list number, name
// and the split number the keyboard plays for it. The keyboard derives an
// oscillator's split from the wave it is given; the program asks it for the
// shown set, and derives it from this list for a set the keyboard does not
// hold (a further selected row).
struct LayerToneSplits {
    QStringList names;
    QList<unsigned int> listNumbers;
    QHash<unsigned int, unsigned int> splitNumbers;

    // One file: a line "list number TAB name TAB split number ..." each; a
    // blank line or one of fewer than three fields is skipped. Numbers that
    // are not decimal read as 0.
    static LayerToneSplits read(const QString &path);
    // The model's own list, read once.
    static const LayerToneSplits &model();
    // The split the keyboard plays for the wave at listNumber; false where
    // the model names no such wave.
    static bool splitOfWave(unsigned int listNumber, unsigned int *split);
};

} // namespace data
} // namespace ted
} // namespace kov
