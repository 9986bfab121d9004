#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QString>
#include <QStringList>

namespace kov {
namespace ted {
namespace data {
class Settings;
}
} // namespace ted
namespace tools {

// A small workspace for the developer windows: a settings file with small
// row counts, a data folder with a set file for every listed name of the
// eighteen window categories, the Preset and Work lists of each, and the
// item lists the pages read from files (LFO waves, neutral key and velocity
// table names, neutral stretch tunings), so that no page falls back to the
// shared list folder. Everything is relative to the workspace folder, which
// the developer host makes its working folder. Tests, the pictures and a
// first start use it.
//
//   <folder>/devworkspace.ini      settings of the categories' folders,
//                                  lists and row counts
//   <folder>/devworkspace.user.ini the item lists' paths, the source
//                                  folder and the categories' switches
//   <folder>/Data/<name>.<cat>     one set per listed name
//   <folder>/List/Preset<Cat>.lst  PresetRows - 1 names (the last row //NA)
//   <folder>/List/Work<Cat>.lst    WorkRows names
//   <folder>/List/Preset2<Cat>.lst Preset2Rows names
//   <folder>/List/lfowave.lst      the seven LFO waves
//   <folder>/List/table.lst        TableNames names, CR LF
//   <folder>/List/StretchTune.lst  eight names
class DevWorkspace
{
public:
    static constexpr int kPresetRows = 4;
    static constexpr int kWorkRows = 2;
    static constexpr int kPreset2Rows = 2;
    // Table numbers 0 to 15: more than every default a table parameter has.
    static constexpr int kTableNames = 16;
    static constexpr const char *kSettingsFile = "devworkspace.ini";

    DevWorkspace() = delete;

    // The names listed for a category: its Preset list, its Work list and
    // its second Preset list.
    static QStringList presetNames(dman::sysex::PS::Category category);
    static QStringList workNames(dman::sysex::PS::Category category);
    static QStringList preset2Names(dman::sysex::PS::Category category);

    // Writes the workspace into folder (made when missing); the path of its
    // settings file, or empty with the reason in error.
    static QString write(const QString &folder, QString *error = nullptr);
    // Puts the workspace's keys into a store (one without files, as a test
    // makes); paths stay relative to the workspace folder.
    static void applyTo(ted::data::Settings &settings);
    // Puts one category's keys into a store, with the given row counts
    // instead of the workspace's.
    static void applyTo(ted::data::Settings &settings, dman::sysex::PS::Category category, int presetRows,
                        int workRows, int preset2Rows);
};

} // namespace tools
} // namespace kov
