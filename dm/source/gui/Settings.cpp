#include "dm/source/gui/Settings.h"

#include "dm/source/gui/MessageDialog.h"
#include "dm/source/util/PlatformFileHelpers.h"
#include "dm/source/util/SaveFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <QSettings>

#include <memory>

namespace kov {
namespace dman {
namespace etc {

namespace {

const QString kOrganisation = QStringLiteral("MORVE/ZUL/") + QStringLiteral("DataEditorWQ8D");
const QString kApplication = QStringLiteral("settings");

const QString kDataDirectory = QStringLiteral("DataDirectory");
const QString kLastConnectedModel = QStringLiteral("LastConnectedModel");
const QString kLastConnectedRevision = QStringLiteral("LastConnectedRevision");
const QString kSdCardDirectory = QStringLiteral("SdCardDirectory");
const QString kWindowGeometry = QStringLiteral("WindowGeometry");
const QString kMidiGroup = QStringLiteral("Midi");
const QString kAutoSearch = QStringLiteral("AutoSearch");
const QString kIn = QStringLiteral("In");
const QString kOut = QStringLiteral("Out");
const QString kOutWaitTime = QStringLiteral("OutWaitTime");
const QString kPhraseGroup = QStringLiteral("PhraseConverter");
const QString kChannel = QStringLiteral("Channel");
const QString kFrom = QStringLiteral("From");
const QString kFromMeasure = QStringLiteral("FromMeasure");
const QString kTo = QStringLiteral("To");
const QString kToMeasure = QStringLiteral("ToMeasure");
const QString kBlockingEvents = QStringLiteral("BlockingEvents");
const QString kTabGroup = QStringLiteral("DetachableTab");

constexpr quint32 kFromLast = 3; // "Selected Measure"
constexpr quint32 kToLast = 2;   // "Selected Measure"

QRect defaultWindowGeometry()
{
    QRect rect(0, 0, 800, 600);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        rect.moveCenter(screen->availableGeometry().center());
    return rect;
}

// A value that is not a number reads as 0, as toUInt() gives.
quint32 readUInt(const QSettings &s, const QString &key, quint32 fallback)
{
    const QVariant v = s.value(key);
    return v.isValid() ? v.toUInt() : fallback;
}

} // namespace

void DetachableTabSettings::load(QSettings *settings, const QString &tabName)
{
    settings->beginGroup(kTabGroup);
    detached = settings->value(QStringLiteral("%1-Detached").arg(tabName), false).toBool();
    geometry = settings->value(QStringLiteral("%1-Geometry").arg(tabName)).toRect();
    settings->endGroup();
}

void DetachableTabSettings::save(QSettings *settings) const
{
    settings->beginGroup(kTabGroup);
    settings->setValue(QStringLiteral("%1-Detached").arg(name), detached);
    if (!maximized)
        settings->setValue(QStringLiteral("%1-Geometry").arg(name), geometry);
    settings->endGroup();
    settings->sync();
}

Settings *Settings::get()
{
    static QMutex mutex;
    // Kept until the process ends; owning it here (rather than leaking it)
    // keeps leak checkers quiet at exit.
    static std::unique_ptr<Settings> instance;
    QMutexLocker locker(&mutex);
    if (!instance) {
        instance = std::make_unique<Settings>();
        // Whichever thread asks first, the slots belong to the GUI thread.
        if (QCoreApplication *app = QCoreApplication::instance())
            instance->moveToThread(app->thread());
    }
    return instance.get();
}

Settings::Settings()
    : m_settings(openFile())
    , m_defaultDataDirectory(QDir(DefaultDataRootPath::get()).absoluteFilePath(kOrganisation + QStringLiteral("/Data")))
    , m_windowGeometry(defaultWindowGeometry())
{
    m_dataDirectory = m_defaultDataDirectory;
    load();
}

QSettings *Settings::openFile()
{
    auto *settings = new QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication, this);
    // Text the ini reader could not parse: what it understood is used, the
    // rest reads as defaults, and the next save rewrites the file whole (the
    // object only reads; a save writes the file by its name).
    if (settings->status() == QSettings::FormatError) {
        qWarning("settings file %s is damaged; the values it still held are used and it is rewritten at the next save",
                 qPrintable(settings->fileName()));
    }
    return settings;
}

Settings::~Settings() = default;

void Settings::load()
{
    QSettings &s = *m_settings;
    m_dataDirectory = s.value(kDataDirectory, m_defaultDataDirectory).toString();
    Q_EMIT loadedMainDataDirectory(m_dataDirectory);
    m_lastConnectedModel = s.value(kLastConnectedModel, m_lastConnectedModel).toString();
    Q_EMIT loadedLastConnectedModel(m_lastConnectedModel);
    m_lastConnectedRevision = readUInt(s, kLastConnectedRevision, m_lastConnectedRevision);
    Q_EMIT loadedLastConnectedRevision(m_lastConnectedRevision);
    m_sdCardDirectory = s.value(kSdCardDirectory, m_sdCardDirectory).toString();
    Q_EMIT loadedSdCardDirectory(m_sdCardDirectory);
    m_windowGeometry = s.value(kWindowGeometry, m_windowGeometry).toRect();
    Q_EMIT loadedWindowGeometry(m_windowGeometry);

    s.beginGroup(kMidiGroup);
    m_autoSearch = s.value(kAutoSearch, true).toBool();
    m_in = s.value(kIn, QString()).toString();
    m_out = s.value(kOut, QString()).toString();
    m_outWaitTime = readUInt(s, kOutWaitTime, 0);
    s.endGroup();

    s.beginGroup(kPhraseGroup);
    m_channel = readUInt(s, kChannel, 0);
    m_from = qMin(readUInt(s, kFrom, 1), kFromLast);
    m_fromMeasure = readUInt(s, kFromMeasure, 1);
    m_to = qMin(readUInt(s, kTo, 1), kToLast);
    m_toMeasure = readUInt(s, kToMeasure, 9999);
    m_blockingEvents.clear();
    const QStringList parts = s.value(kBlockingEvents, QString()).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        m_blockingEvents.insert(PhraseConvertEvents::settingTextToEnum(part));
    s.endGroup();
}

void Settings::save()
{
    writeFile([this](QSettings &s) {
        s.setValue(kDataDirectory, m_dataDirectory);
        s.setValue(kLastConnectedModel, m_lastConnectedModel);
        s.setValue(kLastConnectedRevision, m_lastConnectedRevision);
        s.setValue(kSdCardDirectory, m_sdCardDirectory);
        s.setValue(kWindowGeometry, m_windowGeometry);

        s.beginGroup(kMidiGroup);
        s.setValue(kAutoSearch, m_autoSearch);
        s.setValue(kIn, m_in);
        s.setValue(kOut, m_out);
        s.setValue(kOutWaitTime, m_outWaitTime);
        s.endGroup();

        s.beginGroup(kPhraseGroup);
        s.setValue(kChannel, m_channel);
        s.setValue(kFrom, m_from);
        s.setValue(kFromMeasure, m_fromMeasure);
        s.setValue(kTo, m_to);
        s.setValue(kToMeasure, m_toMeasure);
        QString blocking;
        for (PhraseConvertEvents::E event : qAsConst(m_blockingEvents))
            blocking += PhraseConvertEvents::toSettingText(event) + QLatin1Char(',');
        s.setValue(kBlockingEvents, blocking);
        s.endGroup();
    });
}

void Settings::writeFile(const std::function<void(QSettings &)> &change)
{
    // Never through the file's own settings object: its sync() would rename
    // a text cut by a full disk over the file and report nothing. The file
    // is replaced only by a whole text, and that object then reads it.
    if (saveSettingsFile(m_settings->fileName(), change)) {
        m_settings->sync();
        return;
    }
    // Every change is saved at once, so a file that cannot be written would
    // otherwise fail silently on each one; tell the user the first time.
    m_writeFailed = true;
    // While the main window is being built no box may show; a later failed
    // write tells.
    if (m_writeFailureShown || !gui::MessageDialog::isEnabled())
        return;
    m_writeFailureShown = true;
    // Shown now, while the window whose change could not be saved still
    // stands: a queued box would come after a closing main window is gone,
    // and hold the ending program on a box without a window.
    gui::MessageDialog::showErrorStatic(gui::MessageDialog::Type::FileWriteError, m_settings->fileName());
}

QString Settings::mainDataDirectory()
{
    setupDir(m_dataDirectory);
    return m_dataDirectory;
}

void Settings::setupDir(const QString &path)
{
    // A failure shows later, in the file operation that needs the folder.
    if (!QDir(path).exists())
        QDir().mkpath(path);
}

QSet<PhraseConvertEvents::E> Settings::phraseConvertBlockingEvents() const
{
    return m_blockingEvents;
}

QString Settings::fileName() const
{
    return m_settings->fileName();
}

void Settings::saveDetachableTabSettings(const DetachableTabSettings &record)
{
    writeFile([&record](QSettings &s) { record.save(&s); });
}

void Settings::loadDetachableTabSettings(DetachableTabSettings &record, const QString &name)
{
    record.load(m_settings, name);
}

} // namespace etc
} // namespace dman
} // namespace kov
