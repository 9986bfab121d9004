#include "tools/devworkspace/DevWorkspace.h"

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataList.h"
#include "toneeditor/data/Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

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

// Key and value of every setting of the workspace.
Keys keys()
{
    Keys list;
    list.append({QStringLiteral("SourceOutputPath"), QStringLiteral("Source")});
    list.append({QStringLiteral("StretchTuneListPath"), QStringLiteral("List/StretchTune.lst")});
    for (PS::Category category : kCategories)
        list += categoryKeys(category, DevWorkspace::kPresetRows, DevWorkspace::kWorkRows, DevWorkspace::kPreset2Rows);
    return list;
}

bool writeText(const QString &path, const QStringList &lines, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    for (const QString &line : lines)
        file.write(line.toUtf8() + '\n');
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
        if (!writeText(root.filePath(listPath(category, Settings::PsDataType::PresetList)), preset, &why)
            || !writeText(root.filePath(listPath(category, Settings::PsDataType::WorkList)), work, &why))
            return QString();
        // Sets with no value stored: every parameter reads its default.
        PsDataContainer set(category);
        for (const QString &base : preset + work) {
            try {
                set.save(root.filePath(QStringLiteral("Data/") + PsDataContainer::baseNameToFileName(category, base)));
            } catch (...) {
                why = base + QStringLiteral(": set file cannot be written");
                return QString();
            }
        }
    }
    if (!writeText(root.filePath(QStringLiteral("List/StretchTune.lst")), numbered(QStringLiteral("StretchTune"), 8),
                   &why))
        return QString();

    const QString ini = root.filePath(QLatin1String(kSettingsFile));
    QSettings file(ini, QSettings::IniFormat);
    for (const auto &k : keys())
        file.setValue(k.first, k.second);
    file.sync();
    if (file.status() != QSettings::NoError) {
        why = ini + QStringLiteral(": cannot be written");
        return QString();
    }
    return ini;
}

} // namespace tools
} // namespace kov
