#pragma once

#include <QIODevice>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace kov {
namespace dman {
namespace etc {

// An array of T whose elements live on a random-access device and are reached
// through a window of a fixed number of elements (1024 unless the user asks
// for more: the converters take larger windows, since every window costs a
// few system calls), so that files of any length are worked on with a fixed
// amount of memory. Element i lives at byte i * sizeof(T), in
// the machine's byte order. The window starts at the element whose access
// missed it; elements past the device's end read as zero, and writing the
// window back never makes the device longer.
//
// operator[] may change the element it returns, so it marks the window for
// writing back; value() only reads. A write that fails is remembered
// (failed()), so that a conversion that lost data does not pass for done.
template <typename T, quint64 Window = 1024>
class MemoryLikeFile
{
    static_assert(std::is_trivially_copyable<T>::value, "elements are stored as raw bytes");

public:
    static constexpr quint64 WindowSize = Window;

    explicit MemoryLikeFile(QIODevice *device, bool ownsDevice = false)
        : m_ownsDevice(ownsDevice)
        , m_device(device)
    {
    }
    ~MemoryLikeFile()
    {
        flush();
        if (m_ownsDevice)
            delete m_device;
    }
    MemoryLikeFile(const MemoryLikeFile &) = delete;
    MemoryLikeFile &operator=(const MemoryLikeFile &) = delete;

    T &operator[](quint64 i)
    {
        moveTo(i);
        m_dirty = true;
        return m_window[std::size_t(i - m_windowStart)];
    }

    T value(quint64 i)
    {
        moveTo(i);
        return m_window[std::size_t(i - m_windowStart)];
    }

    // Elements i .. i + count - 1 in one piece for reading, when count fits a
    // window; the window moves to i when they are not all in it.
    const T *span(quint64 i, quint64 count)
    {
        if (!m_loaded || i < m_windowStart || i + count > m_windowStart + WindowSize)
            moveTo(i, true);
        return m_window.data() + (i - m_windowStart);
    }

    // Elements i .. i + count - 1 in one piece for writing, when count fits a
    // window; the caller gives every one of them its value. The window moves
    // to i when they are not all in it, and then reads the device only where
    // it keeps elements beyond them: a pass that replaces an array reads
    // nothing of it.
    T *writeSpan(quint64 i, quint64 count)
    {
        if (!m_loaded || i < m_windowStart || i + count > m_windowStart + WindowSize)
            moveTo(i, true, count);
        m_dirty = true;
        return m_window.data() + (i - m_windowStart);
    }

    // Writes the window back: its bytes up to the device's end.
    void flush()
    {
        if (!m_loaded || !m_dirty || !m_device)
            return;
        m_dirty = false;
        const quint64 position = m_windowStart * sizeof(T);
        const quint64 end = deviceSize();
        if (position >= end)
            return;
        const qint64 bytes = qint64(std::min<quint64>(WindowSize * sizeof(T), end - position));
        if (!m_device->seek(qint64(position))
            || m_device->write(reinterpret_cast<const char *>(m_window.data()), bytes) != bytes)
            m_failed = true;
    }

    QIODevice *device() const { return m_device; }
    quint64 windowStart() const { return m_windowStart; }
    bool isLoaded() const { return m_loaded; }
    bool failed() const { return m_failed; }

private:
    // The array never changes the device's size, so it is asked once.
    quint64 deviceSize()
    {
        if (m_size < 0)
            m_size = qMax<qint64>(m_device->size(), 0);
        return quint64(m_size);
    }

    // replaced: how many elements from i on the caller overwrites unread.
    void moveTo(quint64 i, bool force = false, quint64 replaced = 0)
    {
        // Unsigned: an index before the window wraps to a large distance.
        if (!force && m_loaded && i - m_windowStart < WindowSize)
            return;
        flush();
        m_windowStart = i;
        m_loaded = true;
        qint64 bytes = 0;
        const quint64 position = i * sizeof(T);
        const quint64 end = m_device ? deviceSize() : 0;
        if (position < end) {
            bytes = qint64(std::min<quint64>(WindowSize * sizeof(T), end - position));
            if (replaced * sizeof(T) >= quint64(bytes)) {
                // Every element the device holds here is about to be replaced.
                std::memset(reinterpret_cast<char *>(m_window.data()) + replaced * sizeof(T), 0,
                            std::size_t((WindowSize - replaced) * sizeof(T)));
                return;
            }
            if (!m_device->seek(qint64(position))
                || m_device->read(reinterpret_cast<char *>(m_window.data()), bytes) != bytes) {
                m_failed = true;
                bytes = 0;
            }
        }
        // What lies past the device's end reads as zero.
        std::memset(reinterpret_cast<char *>(m_window.data()) + bytes, 0,
                    std::size_t(WindowSize * sizeof(T) - quint64(bytes)));
    }

    bool m_ownsDevice;
    QIODevice *m_device;
    std::vector<T> m_window = std::vector<T>(std::size_t(WindowSize));
    qint64 m_size = -1;
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_failed = false;
    quint64 m_windowStart = 0;
};

} // namespace etc
} // namespace dman
} // namespace kov
