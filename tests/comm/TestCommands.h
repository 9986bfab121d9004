#pragma once

// Small commands for the queue and thread tests: each records its name when
// it runs, can be held at a gate until the test lets it go, and ends with a
// chosen error code.

#include "dm/source/comm/AbstractCommand.h"
#include "tests/support/Waits.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QStringList>

#include <memory>

namespace kov {
namespace test {

class RunLog
{
public:
    void append(const QString &entry)
    {
        QMutexLocker locker(&m_mutex);
        m_entries.append(entry);
    }
    QStringList entries() const
    {
        QMutexLocker locker(&m_mutex);
        return m_entries;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_entries;
};

class ScriptedCommand : public dman::comm::AbstractCommand
{
    Q_OBJECT
public:
    ScriptedCommand(QString name, std::shared_ptr<RunLog> log, bool textResult = false)
        : AbstractCommand(nullptr)
        , m_name(std::move(name))
        , m_log(std::move(log))
        , m_textResult(textResult)
    {
    }

    // The command stops in its work until release() is called.
    void holdAtGate() { m_gated = true; }
    void release() { m_gate.release(); }
    // Blocks until the command is held at its gate.
    bool waitUntilAtGate(int ms) { return m_atGate.tryAcquire(1, ms); }
    void failWith(dman::comm::CommandErrorCode::T code) { m_failure = code; }
    // Makes it work that needs no keyboard, such as a phrase conversion.
    void workWithoutKeyboard() { m_needsKeyboard = false; }
    bool ranWork() const { return m_ran; }

    QVariant result() const override
    {
        if (m_textResult)
            return QVariant(m_name);
        return QVariant(int(errorCode()));
    }
    bool isRequiredClearMidiIn() const override { return false; }
    bool needsKeyboard() const override { return m_needsKeyboard; }

protected:
    void mainProcess() override
    {
        m_ran = true;
        m_log->append(m_name);
        if (m_gated) {
            m_atGate.release();
            // Bounded, so that a test failing before release() ends with its
            // failure instead of hanging the thread's destructor.
            m_gate.tryAcquire(1, kEventWaitMs);
        }
        if (m_failure != dman::comm::CommandErrorCode::NoError && !canceled())
            setErrorCode(m_failure);
        finish();
    }

private:
    QString m_name;
    std::shared_ptr<RunLog> m_log;
    bool m_textResult;
    bool m_gated = false;
    bool m_needsKeyboard = true;
    std::atomic<bool> m_ran{false};
    QSemaphore m_gate;
    QSemaphore m_atGate;
    dman::comm::CommandErrorCode::T m_failure = dman::comm::CommandErrorCode::NoError;
};

} // namespace test
} // namespace kov
