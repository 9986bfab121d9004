#pragma once

#include "dm/source/gui/Settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtGlobal>

// Keeps a test away from the user's real configuration and home folder: the
// settings file and the default data folder both land in a temporary folder.
// Build it before the first Settings object of the process.
class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", m_home.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }

    QString home() const { return m_home.path(); }
    QString configDir() const { return m_config.path(); }
    QString settingsFile() const
    {
        return m_config.path() + QStringLiteral("/MORVE/ZUL/DataEditorWQ8D/settings.ini");
    }
    // Empties the settings file through QSettings: a settings object would
    // keep serving a removed file's values from Qt's shared cache. The
    // program's settings object reads the empty file at its next load().
    void clear() const
    {
        QSettings raw(settingsFile(), QSettings::IniFormat);
        raw.clear();
        raw.sync();
    }
    // Writes raw values into the settings file and makes the program's
    // settings object read them, as a new run would.
    void store(const QVariantMap &values) const
    {
        QSettings raw(settingsFile(), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            raw.setValue(it.key(), it.value());
        raw.sync();
        kov::dman::etc::Settings::get()->load();
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_config;
};
