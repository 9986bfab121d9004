#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

namespace kov {
namespace dman {
namespace data {

// Converts between the keyboard's one sequence of tone numbers and the
// (timbre category, area) form, with the table "ToneArea.txt" that each model
// keeps in its resource folder. A folder's table is read once, on the first
// conversion that names it, and kept for the rest of the run.
class ToneAreaConverter
{
public:
    using Category = sysex::PS::Category;

    ToneAreaConverter() = delete;

    static void setup(const QString &folder);

    // Category 0 and area 0 for a tone number the table does not list.
    static Category toneAreaToTimbreCategory(const QString &folder, int toneNumber);
    static int toneAreaToTimbreArea(const QString &folder, int toneNumber);
    // -1 for a category the table lacks or an area beyond its list.
    static int timbreAreaToToneArea(const QString &folder, Category category, int area);

private:
    using TimbreArea = QPair<Category, int>;

    static QSet<QString> s_init;
    static QHash<QString, QHash<Category, QList<int>>> s_timbre2tone;
    static QHash<QString, QHash<int, TimbreArea>> s_tone2timbre;
};

} // namespace data
} // namespace dman
} // namespace kov
