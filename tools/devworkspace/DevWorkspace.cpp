#include "tools/devworkspace/DevWorkspace.h"

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataList.h"
#include "toneeditor/data/Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kov {
namespace tools {

using ted::data::PsDataContainer;
using ted::data::PsDataList;
using ted::data::Settings;
namespace PS = dman::sysex::PS;

namespace {

// The categories of the developer windows.
constexpr PS::Category kCategories[] = {
    PS::System, PS::Patch, PS::Tone, PS::Piano, PS::Melody, PS::Drum, PS::LMPiano, PS::LMMelody, PS::LayerTone,
    PS::Split, PS::Inst, PS::WaveParam, PS::StretchTune, PS::ExtTbl, PS::Table, PS::ToneStretchTune, PS::Spec,
    PS::Resonator,
};

QString categoryName(PS::Category category)
{
    return PS::PsUtility::categoryInfo(category).name;
}

QStringList numbered(const QString &stem, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(stem + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

using Keys = QList<QPair<QString, QVariant>>;

// The list file of a category's memory type, relative to the workspace.
QString listPath(PS::Category category, int kind)
{
    const char *prefix = kind == Settings::PsDataType::WorkList      ? "List/Work"
                         : kind == Settings::PsDataType::Preset2List ? "List/Preset2"
                                                                     : "List/Preset";
    return QLatin1String(prefix) + categoryName(category) + QStringLiteral(".lst");
}

// The keys of one category's window.
Keys categoryKeys(PS::Category category, int presetRows, int workRows, int preset2Rows)
{
    auto key = [category](int kind) { return Settings::generatePsDataKey(category, kind); };
    return {
        {key(Settings::PsDataType::Directory), QStringLiteral("Data")},
        {key(Settings::PsDataType::PresetList), listPath(category, Settings::PsDataType::PresetList)},
        {key(Settings::PsDataType::WorkList), listPath(category, Settings::PsDataType::WorkList)},
        {key(Settings::PsDataType::Preset2List), listPath(category, Settings::PsDataType::Preset2List)},
        {key(Settings::PsDataType::PresetNumber), presetRows},
        {key(Settings::PsDataType::WorkNumber), workRows},
        {key(Settings::PsDataType::Preset2Number), preset2Rows},
        {key(Settings::PsDataType::GenerateSource), true},
        {key(Settings::PsDataType::ConstPresetData), true},
    };
}

// The item lists the pages read from files, each with the setting that
// names it and its lines, written as the program's own lists are: the LFO
// waves one per line in the order of the wave selector's pictures, the key
// and velocity tables one neutral name per table number from 0 with CR LF,
// as many as cover every table a parameter's default names, and the
// stretch tunings.
struct ItemList {
    const char *setting;
    const char *path;
    QStringList lines;
    bool crlf;
};

QStringList tableNames()
{
    QStringList names;
    for (int i = 0; i < DevWorkspace::kTableNames; ++i)
        names.append(QStringLiteral("Table%1").arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

const QList<ItemList> &itemLists()
{
    static const QList<ItemList> lists = {
        {"LfoWaveListPath", "List/lfowave.lst",
         {QStringLiteral("Sin"), QStringLiteral("Tri"), QStringLiteral("SawUp"), QStringLiteral("SawDown"),
          QStringLiteral("Puls_1:3"), QStringLiteral("Puls_2:2"), QStringLiteral("Puls_3:1")},
         false},
        {"TableListPath", "List/table.lst", tableNames(), true},
        {"StretchTuneListPath", "List/StretchTune.lst", numbered(QStringLiteral("StretchTune"), 8), false},
    };
    return lists;
}

// Key and value of every setting of the workspace.
Keys keys()
{
    Keys list;
    list.append({QStringLiteral("SourceOutputPath"), QStringLiteral("Source")});
    for (const ItemList &l : itemLists())
        list.append({QLatin1String(l.setting), QLatin1String(l.path)});
    for (PS::Category category : kCategories)
        list += categoryKeys(category, DevWorkspace::kPresetRows, DevWorkspace::kWorkRows, DevWorkspace::kPreset2Rows);
    return list;
}

bool writeText(const QString &path, const QStringList &lines, QString *error, bool crlf = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // Written in binary, so that the line ends are the ones asked for.
    for (const QString &line : lines)
        file.write(line.toUtf8() + (crlf ? "\r\n" : "\n"));
    if (!file.commit()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

QStringList DevWorkspace::presetNames(PS::Category category)
{
    return numbered(categoryName(category) + QStringLiteral("Set"), kPresetRows - 1);
}

QStringList DevWorkspace::workNames(PS::Category category)
{
    return numbered(categoryName(category) + QStringLiteral("Work"), kWorkRows);
}

QStringList DevWorkspace::preset2Names(PS::Category category)
{
    return numbered(categoryName(category) + QStringLiteral("SetB"), kPreset2Rows);
}

void DevWorkspace::applyTo(Settings &settings)
{
    for (const auto &k : keys())
        settings.m_values.insert(k.first, k.second);
}

void DevWorkspace::applyTo(Settings &settings, PS::Category category, int presetRows, int workRows, int preset2Rows)
{
    for (const auto &k : categoryKeys(category, presetRows, workRows, preset2Rows))
        settings.m_values.insert(k.first, k.second);
}

QString DevWorkspace::write(const QString &folder, QString *error)
{
    QString ignored;
    QString &why = error ? *error : ignored;
    const QDir root(folder);
    if (!root.mkpath(QStringLiteral("."))) {
        why = folder + QStringLiteral(": cannot be made");
        return QString();
    }
    for (PS::Category category : kCategories) {
        const QStringList preset = presetNames(category);
        const QStringList work = workNames(category);
        const QStringList preset2 = preset2Names(category);
        if (!writeText(root.filePath(listPath(category, Settings::PsDataType::PresetList)), preset, &why)
            || !writeText(root.filePath(listPath(category, Settings::PsDataType::WorkList)), work, &why)
            || !writeText(root.filePath(listPath(category, Settings::PsDataType::Preset2List)), preset2, &why))
            return QString();
        // Sets with no value stored: every parameter reads its default.
        PsDataContainer set(category);
        for (const QString &base : preset + work + preset2) {
            try {
                set.save(root.filePath(QStringLiteral("Data/") + PsDataContainer::baseNameToFileName(category, base)));
            } catch (...) {
                why = base + QStringLiteral(": set file cannot be written");
                return QString();
            }
        }
    }
    for (const ItemList &l : itemLists()) {
        if (!writeText(root.filePath(QLatin1String(l.path)), l.lines, &why, l.crlf))
            return QString();
    }

    // The store itself puts each key into the file it reads it from (the
    // main file or the user file beside it); it takes a main file that
    // exists, else it goes to the user's own configuration.
    const QString ini = root.filePath(QLatin1String(kSettingsFile));
    QFile mainFile(ini);
    if (!mainFile.exists() && !mainFile.open(QIODevice::WriteOnly)) {
        why = ini + QStringLiteral(": cannot be written");
        return QString();
    }
    mainFile.close();
    Settings settings(ini, true);
    applyTo(settings);
    if (!settings.save()) {
        why = ini + QStringLiteral(": cannot be written");
        return QString();
    }
    return ini;
}

} // namespace tools
} // namespace kov
