#pragma once

#include "dm/source/phrase/PhraseConvertEvents.h"

#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>

#include <functional>

class QSettings;

namespace kov {
namespace dman {
namespace etc {

// The saved state of one detachable editor tab, in the group "DetachableTab"
// of the settings file. The name is the tab widget's identifier, "-" and the
// tab's text; the caller composes it.
struct DetachableTabSettings
{
    QString name;
    bool detached = false;
    QRect geometry;
    bool maximized = false;

    // Reads detached and geometry; leaves name and maximized alone.
    void load(QSettings *settings, const QString &name);
    // A maximized window keeps the geometry stored before it was maximized.
    void save(QSettings *settings) const;
};

// Everything the application remembers between runs, as public typed members
// that readers and writers use directly; every change is followed by save(),
// which rewrites the whole file. One instance per process (get()); tests may
// build their own to read the same file again as a new run would.
class Settings : public QObject
{
    Q_OBJECT

public:
    static Settings *get();

    // Gives every member its default and reads the file.
    Settings();
    ~Settings() override;

    // Makes sure the data folder exists (the user may have deleted it while
    // the program runs) and returns its path.
    QString mainDataDirectory();
    static void setupDir(const QString &path);
    QSet<PhraseConvertEvents::E> phraseConvertBlockingEvents() const;

    // The settings file, for messages and tests.
    QString fileName() const;
    // True once a write of the settings file has failed. The user is told
    // once, by the first failed write that may show a box.
    bool writeFailed() const { return m_writeFailed; }

    QSettings *m_settings = nullptr;
    QString m_dataDirectory;
    bool m_autoSearch = true;
    QString m_in;
    QString m_out;
    QString m_defaultDataDirectory;
    QString m_lastConnectedModel;
    quint32 m_lastConnectedRevision = 0;
    QString m_sdCardDirectory;
    QRect m_windowGeometry;
    quint32 m_outWaitTime = 0;
    quint32 m_channel = 0;
    quint32 m_from = 1;
    quint32 m_fromMeasure = 1;
    quint32 m_to = 1;
    quint32 m_toMeasure = 9999;
    QSet<PhraseConvertEvents::E> m_blockingEvents;

public Q_SLOTS:
    void load();
    void save();
    void saveDetachableTabSettings(const kov::dman::etc::DetachableTabSettings &record);
    void loadDetachableTabSettings(kov::dman::etc::DetachableTabSettings &record, const QString &name);

Q_SIGNALS:
    void loadedMainDataDirectory(const QString &path);
    void loadedLastConnectedModel(const QString &model);
    void loadedLastConnectedRevision(uint revision);
    void loadedSdCardDirectory(const QString &path);
    void loadedWindowGeometry(const QRect &geometry);

private:
    QSettings *openFile();
    // Rewrites the file with the changes made to what it holds; a failure
    // keeps the earlier file and is reported.
    void writeFile(const std::function<void(QSettings &)> &change);

    bool m_writeFailed = false;
    bool m_writeFailureShown = false;
};

} // namespace etc
} // namespace dman
} // namespace kov
