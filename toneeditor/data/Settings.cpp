/*
 * Keeps the editor's settings in one map in memory and mirrors it to two INI files, a main one and
 * a per-user one. The constructor settles the two paths, loads each known key with a default for a
 * missing one, and saves at once. Keys are either general names or a category name joined to a
 * kind, and the kind decides the file. A store made without files skips all of this and starts
 * empty.
 */
#include "toneeditor/data/Settings.h"

#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>

#include <functional>
#include <memory>

namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

// Stays null until a store is put in place, so users must check it first.
Settings *Settings::s_current = nullptr;

namespace {

// The developer tool's shared list folder. The application never reads it:
// its store has no files and every list comes from the resources.
const QString s_listDefaultRoot = QStringLiteral("/srv/kov/ToneEditor/List/");
// This and the paths below are built from the root above, which must stay first: statics of one
// file are set up in the order they are written.
const QString s_lfoWaveListDefaultPath = s_listDefaultRoot + QStringLiteral("lfowave.lst");
const QString s_tableListDefaultPath = s_listDefaultRoot + QStringLiteral("table.lst");
const QString s_dspListDefaultPath = s_listDefaultRoot + QStringLiteral("dsp.lst");
const QString s_stretchTuneListDefaultPath = s_listDefaultRoot + QStringLiteral("StretchTune.lst");
const QString s_plsListDefaultPath = s_listDefaultRoot + QStringLiteral("Pls/");

// The position is the kind's number and the text becomes part of the key in the files. Reordering
// entries mixes up the settings, and renaming one loses its stored value.
const char *const kKindNames[] = {
    "Directory", "PresetList", "WorkList", "Preset2List", "PresetNumber",
    "WorkNumber", "Preset2Number", "GenerateSource", "ConstPresetData", "WindowGeometry",
};
constexpr int kKindCount = int(sizeof(kKindNames) / sizeof(kKindNames[0]));

// Which file holds a per-category kind: the folders, lists and counts are
// shared (main), the switches and the window geometry per user.
bool kindInUserFile(int kind)
{
    // Relies on the order of the kinds: GenerateSource and those after it go to the user file, so
    // a new kind's place decides its file.
    return kind >= Settings::PsDataType::GenerateSource;
}

const QStringList &generalLoadKeys()
{
    static const QStringList keys = {
        QStringLiteral("SourceOutputPath"), QStringLiteral("LfoWaveListPath"),
        QStringLiteral("TableListPath"), QStringLiteral("DspListPath"),
        QStringLiteral("StretchTuneListPath"), QStringLiteral("PlsListPath"),
        QStringLiteral("MidiInDevice"), QStringLiteral("MidiOutDevice"),
        QStringLiteral("ToneSyncPart"), QStringLiteral("MidiThru"),
        QStringLiteral("LogSentMidiMessages"), QStringLiteral("WaveDataOffsetAdr"),
    };
    return keys;
}

QVariant generalDefault(const QString &key)
{
    if (key == QLatin1String("SourceOutputPath")) return QStringLiteral("Source");
    if (key == QLatin1String("LfoWaveListPath")) return s_lfoWaveListDefaultPath;
    if (key == QLatin1String("TableListPath")) return s_tableListDefaultPath;
    if (key == QLatin1String("DspListPath")) return s_dspListDefaultPath;
    if (key == QLatin1String("StretchTuneListPath")) return s_stretchTuneListDefaultPath;
    if (key == QLatin1String("PlsListPath")) return s_plsListDefaultPath;
    if (key == QLatin1String("ToneSyncPart") || key == QLatin1String("WaveDataOffsetAdr")) return 0;
    // The remaining keys, such as the MIDI devices, start as empty text, which also reads as false
    // for a switch.
    return QString();
}

QVariant kindDefault(const PsCategoryInfo &info, int kind)
{
    switch (kind) {
    case Settings::PsDataType::Directory: return QStringLiteral("Data");
    // For a category named Tone this gives "List/PresetTone.lst", a relative path.
    case Settings::PsDataType::PresetList: return QStringLiteral("List/Preset") + info.name + QStringLiteral(".lst");
    case Settings::PsDataType::WorkList: return QStringLiteral("List/Work") + info.name + QStringLiteral(".lst");
    case Settings::PsDataType::Preset2List: return QStringLiteral("List/Preset2") + info.name + QStringLiteral(".lst");
    case Settings::PsDataType::PresetNumber: return info.preset.count;
    case Settings::PsDataType::WorkNumber: return info.work.count;
    case Settings::PsDataType::Preset2Number: return info.preset2.count;
    case Settings::PsDataType::GenerateSource: return true;
    case Settings::PsDataType::ConstPresetData: return true;
    // A negative size makes the rectangle invalid, so it cannot be mistaken for a stored window
    // position.
    case Settings::PsDataType::WindowGeometry: return QRect(-1, -1, -1, -1);
    }
    return QVariant();
}

} // namespace

Settings::Settings(const QString &path, bool useFiles)
    : m_useFiles(useFiles)
{
    if (!useFiles)
        return;
    const QFileInfo given(path);
    // A path to a file that does not exist counts as no path: the store then uses the
    // configuration folder.
    if (!path.isEmpty() && given.exists()) {
        m_mainIniPath = given.absoluteFilePath();
        // The base name ends at the first dot, so "my.tool.ini" is paired with "my.user.ini" in
        // the same folder.
        m_userIniPath = given.absoluteDir().filePath(given.baseName() + QStringLiteral(".user.ini"));
    } else {
        // The user's own configuration folder: the program's folder is not
        // writable once the program is installed.
        const QStringList args = QCoreApplication::arguments();
        const QString program = args.isEmpty() ? QStringLiteral("ToneEditor") : QFileInfo(args.first()).baseName();
        const QDir dir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        // The folder may not exist on a first start, and no file could be written without it.
        dir.mkpath(QStringLiteral("."));
        m_mainIniPath = dir.filePath(program + QStringLiteral(".ini"));
        m_userIniPath = dir.filePath(program + QStringLiteral(".user.ini"));
    }
    load();
    // Writing back at once puts the defaults of missing keys into the files, where they can be
    // seen and edited.
    save();
}

void Settings::initialize(const QString &path)
{
    // The store made here is owned here; making a new one frees the last.
    static std::unique_ptr<Settings> owned;
    // The new store has loaded and saved before the old one is freed. Pointers to the old store
    // end here, so users should go through s_current each time.
    owned = std::make_unique<Settings>(path, true);
    s_current = owned.get();
}

// Gives, for a category named Tone and the kind PresetList, "Tone_PresetList". A kind outside the
// table leaves the key ending in the underscore. Loading, saving and lookups must all build their
// keys here to meet on the same entry.
QString Settings::generatePsDataKey(Category category, int kind)
{
    QString key = PsUtility::categoryInfo(category).name + QLatin1Char('_');
    if (kind >= 0 && kind < kKindCount)
        key += QLatin1String(kKindNames[kind]);
    return key;
}

// Overwrites the known keys in memory, so changes not yet saved are lost; other keys in the map
// stay.
void Settings::load()
{
    if (!m_useFiles)
        return;
    QSettings mainFile(m_mainIniPath, QSettings::IniFormat);
    QSettings userFile(m_userIniPath, QSettings::IniFormat);
    // General keys live in the user file only, as in save().
    for (const QString &key : generalLoadKeys())
        loadValue(userFile, key, generalDefault(key));
    for (const PsCategoryInfo &info : PsUtility::categoryList()) {
        for (int kind = 0; kind < kKindCount; ++kind) {
            loadValue(kindInUserFile(kind) ? userFile : mainFile,
                      generatePsDataKey(info.category, kind), kindDefault(info, kind));
        }
    }
}

// True also for a store without files, which has nothing to write. Both files are tried even if
// the first fails, and one failure makes the result false.
bool Settings::save()
{
    if (!m_useFiles)
        return true;
    static const QStringList saveKeys = {
        QStringLiteral("SourceOutputPath"), QStringLiteral("LfoWaveListPath"),
        QStringLiteral("TableListPath"), QStringLiteral("FilterTableListPath"),
        QStringLiteral("DspListPath"), QStringLiteral("StretchTuneListPath"),
        QStringLiteral("MidiInDevice"), QStringLiteral("MidiOutDevice"),
        QStringLiteral("ToneSyncPart"), QStringLiteral("MidiThru"),
        QStringLiteral("LogSentMidiMessages"), QStringLiteral("WaveDataOffsetAdr"),
    };
    const auto writeKinds = [this](QSettings &file, bool userFile) {
        for (const PsCategoryInfo &info : PsUtility::categoryList()) {
            for (int kind = 0; kind < kKindCount; ++kind) {
                // Each kind goes to exactly one file, chosen by the same test as in load(); a
                // different choice here would make saved values vanish on the next start.
                if (kindInUserFile(kind) == userFile)
                    saveValue(file, generatePsDataKey(info.category, kind));
            }
        }
    };
    // Each file is replaced only by its whole text (a full disk would
    // otherwise leave it cut or empty while the save reads as done); one
    // that cannot be written keeps its earlier text.
    bool saved = true;
    const auto write = [&saved](const QString &path, const std::function<void(QSettings &)> &change) {
        QString error;
        if (dman::etc::saveSettingsFile(path, change, &error))
            return;
        saved = false;
        qWarning("%s was not written and keeps its earlier settings: %s", qPrintable(QDir::toNativeSeparators(path)),
                 qPrintable(error));
    };
    write(m_mainIniPath, [&](QSettings &file) { writeKinds(file, false); });
    write(m_userIniPath, [&](QSettings &file) {
        for (const QString &key : saveKeys)
            saveValue(file, key);
        writeKinds(file, true);
    });
    return saved;
}

void Settings::loadValue(QSettings &file, const QString &key, const QVariant &defaultValue)
{
    // Numbers and switches read from an INI file come back as text while defaults keep their own
    // type, so readers must convert the value.
    m_values.insert(key, file.value(key, defaultValue));
}

void Settings::saveValue(QSettings &file, const QString &key)
{
    file.setValue(key, value(key));
}

// Not const, because asking for an unknown key adds it with an invalid value.
QVariant Settings::value(const QString &key)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        it = m_values.insert(key, QVariant());
    return it.value();
}

} // namespace data
} // namespace ted
} // namespace kov
