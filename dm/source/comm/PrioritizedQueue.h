#pragma once

#include <QList>
#include <QMutexLocker>
#include <QQueue>
#include <QRecursiveMutex>

#include <functional>
#include <utility>

namespace kov {
namespace dman {
namespace comm {

// One FIFO per priority; dequeue takes from the lowest-numbered queue that
// holds something. Every operation holds the queue mutex for its whole
// length, and it is never held while a command runs. A consumer that sleeps
// while the queue is empty is told of every new element through the enqueue
// notifier, called after the queue mutex is released.
template <typename T>
class PrioritizedQueue
{
public:
    explicit PrioritizedQueue(unsigned int highestPriority)
        : m_highestPriority(highestPriority)
    {
        for (unsigned int i = 0; i <= m_highestPriority; ++i)
            m_queues.append(QQueue<T>());
    }

    unsigned int highestPriority() const { return m_highestPriority; }

    // Set before the queue is shared between threads.
    void setEnqueueNotifier(std::function<void()> notifier) { m_notifier = std::move(notifier); }

    // An out-of-range priority queues nothing; false then.
    bool enqueue(const T &item, int priority)
    {
        if (priority < 0 || unsigned(priority) > m_highestPriority)
            return false;
        {
            QMutexLocker locker(&m_mutex);
            m_queues[priority].enqueue(item);
        }
        if (m_notifier)
            m_notifier();
        return true;
    }

    // A default-constructed (null) element when every queue is empty.
    T dequeue()
    {
        QMutexLocker locker(&m_mutex);
        const int index = findUnemptyQueueIndex();
        if (index < 0)
            return T();
        return m_queues[index].dequeue();
    }

    int findUnemptyQueueIndex() const
    {
        QMutexLocker locker(&m_mutex);
        for (int i = 0; i < m_queues.size(); ++i) {
            if (!m_queues.at(i).isEmpty())
                return i;
        }
        return -1;
    }

    bool isEmpty() const { return findUnemptyQueueIndex() < 0; }

    int count(unsigned int priority) const
    {
        QMutexLocker locker(&m_mutex);
        return priority <= m_highestPriority ? int(m_queues.at(priority).size()) : 0;
    }

    void clear()
    {
        QMutexLocker locker(&m_mutex);
        for (auto &q : m_queues)
            q.clear();
    }

    void clear(unsigned int priority)
    {
        QMutexLocker locker(&m_mutex);
        if (priority <= m_highestPriority)
            m_queues[priority].clear();
    }

    // Removes the elements of one priority that the predicate picks, keeping
    // the order of the others; how many were removed.
    int removeIf(unsigned int priority, const std::function<bool(const T &)> &picked)
    {
        QMutexLocker locker(&m_mutex);
        if (priority > m_highestPriority)
            return 0;
        QQueue<T> &queue = m_queues[priority];
        const qsizetype before = queue.size();
        queue.removeIf(picked);
        return int(before - queue.size());
    }

    // Every element, most urgent first, without removing any.
    QList<T> snapshot() const
    {
        QMutexLocker locker(&m_mutex);
        QList<T> all;
        for (const auto &q : m_queues)
            all += q;
        return all;
    }

private:
    QList<QQueue<T>> m_queues;
    unsigned int m_highestPriority;
    mutable QRecursiveMutex m_mutex;
    std::function<void()> m_notifier;
};

} // namespace comm
} // namespace dman
} // namespace kov
