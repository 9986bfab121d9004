#include "tests/support/MainWindowHost.h"

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EmulatorEmptySets.h"
#include "tests/support/EmulatorSetLayout.h"
#include "tests/support/PostedEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kov {
namespace test {

namespace PS = dman::sysex::PS;

namespace {

// A folder that keeps the settings and the data folder past the process;
// empty for temporary ones.
QString &keptFolder()
{
    static QString folder;
    return folder;
}

// The settings object lives as long as the process, so its folders do too:
// the settings file, and the home folder below which the data folder lies.
QString configFolder()
{
    if (!keptFolder().isEmpty())
        return keptFolder() + QStringLiteral("/settings");
    static QTemporaryDir folder;
    return folder.path();
}

QString homeFolder()
{
    if (!keptFolder().isEmpty())
        return keptFolder() + QStringLiteral("/home");
    static QTemporaryDir folder;
    return folder.path();
}

// A filled stage setting's zones play tones of their own: the n-th stage
// setting names the preset melody tones 4n to 4n + 3 on zones 1 to 4, so
// that a tab that reads another zone's tone, or another stage setting's,
// shows another name.
QByteArray withZoneTones(QByteArray image, int stageSetting)
{
    const EmulatorSetLayout *layout = EmulatorSetLayout::of(PS::Patch);
    if (!layout)
        return image;
    for (int zone = 0; zone < MainWindowHost::ZONES; ++zone) {
        if (const EmulatorSetLayout::Field *tone =
                layout->field(int(PS::Id::Patch::PATCH_PART_TONE_NUM), {{zone, 0, 0, 0}}, 0))
            EmulatorSetLayout::write(image, *tone, quint32(MainWindowHost::ZONES * stageSetting + zone));
    }
    return image;
}

} // namespace

MainWindowHost::MainWindowHost()
    : MainWindowHost(Options())
{
}

MainWindowHost::MainWindowHost(const Options &options)
    : m_options(options)
    , m_backend(std::make_shared<platform::LoopbackMidiBackend>())
{
    prepareProcess();
    dman::midi::MidiClient::setBackend(m_backend);
    m_emulator = std::make_unique<KeyboardEmulator>(m_backend);
    m_emulator->setEmptySets(programEmptySets());
    if (options.keyboard)
        m_port = m_emulator->addPort();
    m_channel = std::make_unique<EmulatorSystemChannel>(*m_emulator);
    m_bulk = std::make_unique<EmulatorBulk>(*m_emulator, *m_channel);

    dman::comm::CommunicatorEnvironment env;
    env.midiBackend = m_backend;
    env.replyTimeoutMs = options.replyTimeoutMs;
    env.probeTimeoutMs = options.probeTimeoutMs;
    env.blockingWaitLimitMs = options.blockingWaitLimitMs;
    dman::comm::BaseKeyboardCommunicator::setEnvironment(env);
}

bool MainWindowHost::keepFoldersIn(const QString &folder)
{
    const QString path = QFileInfo(folder).absoluteFilePath();
    const QDir dir(path);
    if (!dir.mkpath(QStringLiteral("settings")) || !dir.mkpath(QStringLiteral("home")))
        return false;
    keptFolder() = path;
    return true;
}

void MainWindowHost::prepareProcess()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder());
    qputenv("HOME", homeFolder().toLocal8Bit());
}

MainWindowHost::~MainWindowHost()
{
    deliverPostedEvents();
    m_window.reset();
    // instance() would make a new one; delete the one the window made.
    delete m_communicator.data();
    m_bulk.reset();
    m_channel.reset();
    m_emulator.reset();
}

dman::gui::MainWindow *MainWindowHost::window()
{
    if (!m_window) {
        m_window = std::make_unique<dman::gui::MainWindow>(nullptr);
        m_communicator = dman::comm::KeyboardCommunicator::instance();
    }
    return m_window.get();
}

void MainWindowHost::fillUserAreas()
{
    using dman::data::KeyboardInfo;
    const QList<KeyboardInfo *> models = KeyboardInfo::keyboardInfoList();
    if (models.isEmpty())
        return;
    KeyboardInfo::sm_nowKeyboard = models.constFirst();
    for (const dman::data::KeyboardDataCategoryInfo &row : models.constFirst()->dataCategoryInfoList) {
        const dman::data::DataCategory *category = row.category;
        for (int i = 0; i < qMin(FILLED_AREAS, row.areaCount); ++i) {
            const int area = row.areaMinNum + i;
            const QSharedPointer<dman::file::JdFile> file = category->getFileFormatter();
            if (!file || file->load(category->emptyData(area)) != dman::file::AbstractFile::Error::None)
                continue;
            const QString number = QString::number(i + 1);
            const QString kind = category->name().left(EmulatorSystemChannel::NAME_LENGTH - 1 - number.size()).trimmed();
            // The stage settings' names are alike in the characters the name
            // field shows ("Stage Setting 1" to "4"), as a keyboard's may be;
            // the other areas' begin with their number, so that what the
            // field shows tells them apart.
            const bool stageSetting = category->psId() == PS::Patch;
            const QString name = stageSetting ? kind + QLatin1Char(' ') + number : number + QLatin1Char(' ') + kind;
            for (dman::comm::BulkDumpData set : category->jdFileToBulkDumpDataList(file.data(), area)) {
                if (set.category == PS::Patch)
                    set.data = withZoneTones(set.data, i);
                m_bulk->storeNamedSet(set.category, set.memType, set.number, set.data, name);
            }
        }
    }
    // As a keyboard switched on with these data: its working copies hold
    // what its current areas hold.
    m_emulator->startFromCurrentAreas();
}

dman::comm::KeyboardCommunicator *MainWindowHost::communicator() const
{
    return m_communicator.data();
}

} // namespace test
} // namespace kov
