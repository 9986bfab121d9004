#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QHash>
#include <QString>
#include <QVariant>

class QSettings;

namespace kov {
namespace ted {
namespace data {

// The parameter editors' settings: list file paths, per-category data folders
// and name lists, MIDI device names, window geometry. Optionally backed by a
// main and a user ini file; the application runs it without files, so every
// value reads empty there.
class Settings
{
public:
    struct PsDataType {
        enum E {
            Directory = 0,
            PresetList = 1,
            WorkList = 2,
            Preset2List = 3,
            PresetNumber = 4,
            WorkNumber = 5,
            Preset2Number = 6,
            GenerateSource = 7,
            ConstPresetData = 8,
            WindowGeometry = 9,
        };
    };

    Settings(const QString &path, bool useFiles);

    // A new store with files for path, made current. The store is kept until
    // the next initialize() or the end of the program; one made elsewhere
    // and set into s_current stays its maker's.
    static void initialize(const QString &path);
    static QString generatePsDataKey(dman::sysex::PS::Category category, int kind);

    // Both do nothing for a store without files. save() reports whether both
    // files were written; a file that was not keeps its earlier text.
    void load();
    bool save();
    void loadValue(QSettings &file, const QString &key, const QVariant &defaultValue);
    void saveValue(QSettings &file, const QString &key);

    // The value under key; an absent key is added with an empty value.
    QVariant value(const QString &key);
    QString text(const QString &key) { return value(key).toString(); }

    QString mainIniPath() const { return m_mainIniPath; }
    QString userIniPath() const { return m_userIniPath; }
    bool useFiles() const { return m_useFiles; }

    QHash<QString, QVariant> m_values;

    static Settings *s_current;

private:
    QString m_mainIniPath;
    QString m_userIniPath;
    bool m_useFiles = false;
};

} // namespace data
} // namespace ted
} // namespace kov
