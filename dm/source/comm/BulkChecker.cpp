/*
 * Lets one thread put a yes/no question to a checker living on another and sleep until it is
 * answered, canceled or timed out. askAndWait() opens a numbered question in the shared state and
 * has ask() run on the checker's thread; answer() and cancelWait() change that state under its
 * mutex and wake the waiter. The number ties an answer to its question, so a late one cannot
 * settle the next.
 */
#include "dm/source/comm/BulkChecker.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>

namespace kov {
namespace dman {
namespace etc {

// Shared with the waiting thread, which may still hold it while the checker
// is being destroyed.
struct GenericChecker::State {
    QMutex mutex;
    QWaitCondition condition;
    // Raised before use, so the first question is 1 and 0 stays free for "none".
    quint64 lastQuestion = 0;
    quint64 openQuestion = 0; // 0 while none is open
    bool answered = false;
    bool yes = false;
    bool canceled = false;
    int limitMs = DEFAULT_ANSWER_LIMIT_MS;
};

GenericChecker::GenericChecker(QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<State>())
{
}

GenericChecker::~GenericChecker()
{
    cancelWait();
}

void GenericChecker::setAnswerLimit(int ms)
{
    QMutexLocker locker(&m_state->mutex);
    // A negative limit becomes 0, which ends a wait on its first pass. A question already open
    // keeps the limit it started with.
    m_state->limitMs = std::max(0, ms);
}

int GenericChecker::answerLimit() const
{
    QMutexLocker locker(&m_state->mutex);
    return m_state->limitMs;
}

void GenericChecker::cancelWait()
{
    QMutexLocker locker(&m_state->mutex);
    if (m_state->openQuestion == 0)
        return;
    m_state->canceled = true;
    // Closed at once: an answer on its way no longer counts.
    m_state->openQuestion = 0;
    m_state->condition.wakeAll();
}

void GenericChecker::answer(quint64 question, bool yes)
{
    QMutexLocker locker(&m_state->mutex);
    if (question == 0 || question != m_state->openQuestion)
        return;
    m_state->answered = true;
    m_state->yes = yes;
    m_state->condition.wakeAll();
}

bool GenericChecker::isQuestionOpen(quint64 question) const
{
    QMutexLocker locker(&m_state->mutex);
    return question != 0 && question == m_state->openQuestion;
}

void GenericChecker::ask(quint64 question, const QVariant &)
{
    answer(question, false);
}

bool GenericChecker::askAndWait(const QVariant &info, quint64 *asked)
{
    const std::shared_ptr<State> state = m_state;
    quint64 question = 0;
    int limitMs = 0;
    {
        QMutexLocker locker(&state->mutex);
        question = ++state->lastQuestion;
        state->openQuestion = question;
        state->answered = false;
        state->yes = false;
        state->canceled = false;
        limitMs = state->limitMs;
    }
    if (asked)
        *asked = question;

    const bool sameThread = QThread::currentThread() == thread();
    if (sameThread)
        ask(question, info);
    else
        QMetaObject::invokeMethod(this, [this, question, info] { ask(question, info); }, Qt::QueuedConnection);

    const QDeadlineTimer deadline{qint64(limitMs)};
    QMutexLocker locker(&state->mutex);
    // On the checker's own thread nothing could answer while it waits: only
    // an answer given inside ask() counts there.
    while (!sameThread && !state->answered && !state->canceled) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            break;
        // A limit of 600 ms is slept in rounds of about 256, 256 and 88 ms, with waitRequired()
        // after a round that brings no answer.
        const qint64 round = left < 0 ? WAIT_SIGNAL_INTERVAL_MS : std::min<qint64>(left, WAIT_SIGNAL_INTERVAL_MS);
        // Being woken proves nothing by itself: the loop condition decides whether there is an
        // answer.
        if (state->condition.wait(&state->mutex, QDeadlineTimer(round)))
            continue;
        if (state->answered || state->canceled)
            break;
        // Slots connected directly run on this thread and may call answer() or cancelWait(), which
        // lock the same non-recursive mutex; holding it here would deadlock.
        locker.unlock();
        Q_EMIT waitRequired();
        locker.relock();
    }
    const bool yes = state->answered && state->yes;
    state->openQuestion = 0;
    locker.unlock();
    Q_EMIT questionClosed();
    return yes;
}

} // namespace etc
} // namespace dman
} // namespace kov
