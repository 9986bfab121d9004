#pragma once

// What the developer window tests share: a temporary working folder, a
// settings store without files whose keys the test sets, the test host
// with the keyboard emulator (its System channel and bulk side too), the
// dialog answerers, and a Tone window whose page has one bound control.

#include "dm/source/comm/BulkDumpCommand.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/framework/TestControls.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/EmulatorBulk.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/shell/EditorFormBase.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"
#include "tools/devworkspace/DevWorkspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>

#include <memory>

namespace kov {
namespace test {

// A Tone page with one bound control: the tone level (0..127, default 100).
class LevelPage : public ted::gui::EditorWidgetBase
{
    Q_OBJECT
public:
    explicit LevelPage(QWidget *parent = nullptr)
        : EditorWidgetBase(parent)
    {
        new QVBoxLayout(this);
    }
    Category category() const override { return dman::sysex::PS::Tone; }
    void initialize() override
    {
        control = new SpinControl(this);
        layout()->addWidget(control);
        setupParts(control, dman::sysex::PS::Id::Tone::TONE_TONE_LEVEL, {}, 0);
    }
    SpinControl *control = nullptr;
};

// A Tone window hosting the level page, as a category window hosts its page.
class LevelWindow : public ted::gui::EditorFormBase
{
    Q_OBJECT
public:
    explicit LevelWindow(QWidget *parent = nullptr)
        : EditorFormBase(dman::sysex::PS::Tone, parent)
        , page(new LevelPage(this))
    {
        setWidget(page);
    }
    LevelPage *page;
};

class ShellFixture
{
public:
    using Category = dman::sysex::PS::Category;
    using Settings = ted::data::Settings;

    static inline const QString kLevelKey = QStringLiteral("|TONE_TONE_LEVEL|0");

    // How long a read waits in a test whose keyboard leaves it unanswered.
    static constexpr int kSilentReplyMs = 300;

    // The emulator answers every read unless a test silences it: a read is
    // awaited as long as a loaded machine needs, unless the test gives a
    // short time-out.
    static EditorTestHost::Options keyboard(int replyTimeoutMs = kEventWaitMs)
    {
        EditorTestHost::Options options;
        options.replyTimeoutMs = replyTimeoutMs;
        return options;
    }

    explicit ShellFixture(EditorTestHost::Options options = keyboard())
        : m_previousFolder(QDir::currentPath())
        , m_previousSettings(Settings::s_current)
    {
        QDir::setCurrent(dir.path());
        Settings::s_current = &settings;
        // The emulator answers every bulk message: a reply is awaited as long
        // as a loaded machine needs.
        dman::comm::BulkTimings timings;
        timings.replyTimeoutMs = kEventWaitMs;
        timings.rejectPauseMs = 20;
        dman::comm::BulkDumpCommand::setDefaultTimings(timings);
        host = std::make_unique<EditorTestHost>(options);
        if (options.withKeyboard) {
            channel = std::make_unique<EmulatorSystemChannel>(host->emulator());
            bulk = std::make_unique<EmulatorBulk>(host->emulator(), *channel);
            channel->setBulkSessionEnable(1);
        }
    }

    ~ShellFixture()
    {
        // A write the windows queued last may still be under way on the
        // communication thread, through the channel and the bulk side.
        host->disconnectKeyboard();
        bulk.reset();
        channel.reset();
        host.reset();
        dman::comm::BulkDumpCommand::setDefaultTimings(dman::comm::BulkTimings());
        Settings::s_current = m_previousSettings;
        QDir::setCurrent(m_previousFolder);
    }

    void set(const QString &key, const QVariant &value) { settings.m_values.insert(key, value); }
    void set(Category category, int kind, const QVariant &value)
    {
        set(Settings::generatePsDataKey(category, kind), value);
    }

    // The usual keys of a category, as the developer workspace sets them:
    // data folder "Data", lists "List/...", the three row counts given.
    void setUp(Category category, int preset, int work = 2, int preset2 = 2)
    {
        tools::DevWorkspace::applyTo(settings, category, preset, work, preset2);
        set(QStringLiteral("SourceOutputPath"), QStringLiteral("Source"));
    }

    QString path(const QString &relative) const { return dir.filePath(relative); }

    void writeText(const QString &relative, const QStringList &lines) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        for (const QString &line : lines)
            out << line << '\n';
    }
    QStringList readLines(const QString &relative) const
    {
        QFile f(path(relative));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Makes the file at path one this process cannot open, the way named:
    // "no permission" takes its read permission (false when the process
    // reads it still, as root does), "gone" removes it, "link loop" puts a
    // link there that leads back to itself (no user opens that). Any other
    // way leaves the file.
    bool makeUnreadable(const QString &path, const QString &how) const
    {
        if (how == QLatin1String("no permission")) {
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            return !QFile(path).open(QIODevice::ReadOnly);
        }
        if (how == QLatin1String("gone") || how == QLatin1String("link loop"))
            QFile::remove(path);
        if (how == QLatin1String("link loop")) {
            const QString partner = path + QStringLiteral(".loop");
            QFile::link(partner, path);
            QFile::link(path, partner);
        }
        return true;
    }

    QString setPath(Category category, const QString &name) const
    {
        return path(QStringLiteral("Data/") + ted::data::PsDataContainer::baseNameToFileName(category, name));
    }
    // A Tone set file whose level is the given text.
    void writeToneSet(const QString &name, const QString &level) const
    {
        ted::data::PsDataContainer set(dman::sysex::PS::Tone);
        set.setDumpedData({{kLevelKey, level}});
        set.save(setPath(dman::sysex::PS::Tone, name));
    }
    QString storedLevel(const QString &name) const
    {
        ted::data::PsDataContainer set(dman::sysex::PS::Tone);
        try {
            set.load(setPath(dman::sysex::PS::Tone, name), name, dman::sysex::PS::Preset, 0);
        } catch (...) {
            return QStringLiteral("<unreadable>");
        }
        return set.getData(kLevelKey);
    }

    // A Tone window on a Preset list of these names, row count given.
    LevelWindow *openToneWindow(const QStringList &names, int count)
    {
        setUp(dman::sysex::PS::Tone, count);
        writeText(QStringLiteral("List/PresetTone.lst"), names);
        return host->openWindow<LevelWindow>();
    }

    QTemporaryDir dir;
    Settings settings{QString(), false};
    std::unique_ptr<EditorTestHost> host;
    std::unique_ptr<EmulatorSystemChannel> channel;
    std::unique_ptr<EmulatorBulk> bulk;
    DialogAnswers answers;

private:
    QString m_previousFolder;
    Settings *m_previousSettings;
};

} // namespace test
} // namespace kov
