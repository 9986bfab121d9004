#pragma once

// The keyboard emulator behind the one process-wide communicator, the
// message service answering by script, and settings kept in a temporary
// home, for the tests of the transfer lists and the package views.

#include "dm/source/comm/BulkDumpCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/gui/SettingsSandbox.h"
#include "tests/support/EmulatorBulk.h"
#include "tests/support/EmulatorEmptySets.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace kov {
namespace test {

class ViewFixture
{
public:
    static inline const QString kMorve = QStringLiteral("MORVE USB-MIDI");
    static constexpr quint32 kPhraseFixedBytes = 44u * 1000u;
    static constexpr quint32 kPhraseRoom = 100000;

    // Builds the communicator once per process, over a loopback MIDI system
    // with short time-outs.
    ViewFixture()
        : backend(std::make_shared<platform::LoopbackMidiBackend>())
    {
        dman::data::KeyboardInfo::sm_nowKeyboard = dman::data::rk586v0110Info();
        dman::comm::BulkTimings timings;
        timings.replyTimeoutMs = 200;
        timings.rejectPauseMs = 10;
        dman::comm::BulkDumpCommand::setDefaultTimings(timings);
        dman::comm::CommunicatorEnvironment environment;
        environment.midiBackend = backend;
        environment.replyTimeoutMs = 200;
        environment.blockingWaitLimitMs = 5000;
        environment.searchAtStart = false;
        dman::comm::BaseKeyboardCommunicator::setEnvironment(environment);
        communicator = dman::comm::KeyboardCommunicator::instance();

        dman::gui::MessageDialog::initialize();
        dman::gui::MessageDialog::setEnabled(true);
        dman::gui::MessageDialog::setAnswerer([this](QMessageBox &box) { return answer(box); });
        renewKeyboard();
    }

    ~ViewFixture()
    {
        dman::gui::MessageDialog::setAnswerer(nullptr);
        // The communicator outlives the fixture: what it has queued or under
        // way must not reach the channel and the bulk side once they go.
        communicator->communicationThread()->clear();
        communicator->cancelAllCommands();
        communicator->close();
        bulk.reset();
        channel.reset();
    }

    // A keyboard with empty memory on a fresh port pair, opened.
    void renewKeyboard()
    {
        waitIdle();
        communicator->close();
        bulk.reset();
        channel.reset();
        // Its ports go with it, so that the new one is the only keyboard.
        if (emulator)
            emulator->unplug(port);
        emulator.reset();
        emulator = std::make_unique<KeyboardEmulator>(backend);
        emulator->setEmptySets(programEmptySets());
        port = emulator->addPort();
        channel = std::make_unique<EmulatorSystemChannel>(*emulator);
        bulk = std::make_unique<EmulatorBulk>(*emulator, *channel);
        // A phrase memory as the keyboard reports it: the empty areas' own
        // bytes and room for phrases, none of it used.
        channel->setAreaSize(dman::sysex::PS::PhraseDir, kPhraseFixedBytes + kPhraseRoom, kPhraseRoom);
        QVERIFY(communicator->reopenDevice(kMorve, kMorve));
        clearMessages();
        questionAnswer = [](const QMessageBox &) { return int(QMessageBox::Yes); };
    }

    // Nothing queued, nothing running, every reply delivered and every
    // queued result handed to the GUI thread.
    bool waitIdle(int timeoutMs = kEventWaitMs)
    {
        auto *thread = communicator->communicationThread();
        const bool idle = QTest::qWaitFor(
            [&] {
                return thread->queue().isEmpty() && !thread->currentCommand()
                    && !dman::comm::BulkDumpCommand::existRunningBulkDumpCommand();
            },
            timeoutMs);
        if (emulator)
            emulator->waitUntilDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return idle;
    }

    // --- the message service --------------------------------------------------
    QStringList errors() const
    {
        QMutexLocker locker(&m_mutex);
        return m_errors;
    }
    QStringList questions() const
    {
        QMutexLocker locker(&m_mutex);
        return m_questions;
    }
    void clearMessages()
    {
        QMutexLocker locker(&m_mutex);
        m_errors.clear();
        m_questions.clear();
    }

    // What the next questions are answered with; the box is given to look at.
    std::function<int(const QMessageBox &)> questionAnswer;

    // --- files ------------------------------------------------------------------
    static QByteArray pattern(int size, int seed)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 31 + seed * 7 + 1) & 0xFF);
        return bytes;
    }

    // A phrase file of the current model holding the body; its path.
    static QString writePhraseFile(const QString &path, const QByteArray &body)
    {
        dman::file::JdPhraseDataFile file;
        file.setBody(body);
        file.setFileVersion(dman::file::JdFile::currentDataVersion(dman::sysex::PS::PhraseDir));
        return file.saveToFile(path) == dman::file::AbstractFile::Error::None ? path : QString();
    }

    static QByteArray resource(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // First, so that nothing reads the user's own settings.
    SettingsSandbox sandbox;
    std::shared_ptr<platform::LoopbackMidiBackend> backend;
    std::unique_ptr<KeyboardEmulator> emulator;
    std::unique_ptr<EmulatorSystemChannel> channel;
    std::unique_ptr<EmulatorBulk> bulk;
    dman::comm::KeyboardCommunicator *communicator = nullptr;
    int port = -1;

private:
    int answer(QMessageBox &box)
    {
        const bool question = box.icon() == QMessageBox::Question;
        {
            QMutexLocker locker(&m_mutex);
            (question ? m_questions : m_errors).append(box.text());
        }
        if (!question)
            return QMessageBox::Ok;
        return questionAnswer ? questionAnswer(box) : int(QMessageBox::No);
    }

    mutable QMutex m_mutex;
    QStringList m_errors;
    QStringList m_questions;
};

// The base of a test class whose cases share one fixture: made before the
// first case, gone after the last.
class ViewFixtureTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ViewFixture> m_fixture;

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<ViewFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
};

} // namespace test
} // namespace kov
