#pragma once

#include <QIODevice>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace kov {
namespace dman {
namespace etc {

// An array of T whose elements live on a random-access device and are reached
// through a window of 1024 elements, so that files of any length are worked
// on with a fixed amount of memory. Element i lives at byte i * sizeof(T), in
// the machine's byte order. The window starts at the element whose access
// missed it; elements past the device's end read as zero, and writing the
// window back never makes the device longer.
//
// operator[] may change the element it returns, so it marks the window for
// writing back; value() only reads. A write that fails is remembered
// (failed()), so that a conversion that lost data does not pass for done.
template <typename T>
class MemoryLikeFile
{
    static_assert(std::is_trivially_copyable<T>::value, "elements are stored as raw bytes");

public:
    static constexpr quint64 WindowSize = 1024;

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

    // Writes the window back: its bytes up to the device's end.
    void flush()
    {
        if (!m_loaded || !m_dirty || !m_device)
            return;
        m_dirty = false;
        const quint64 position = m_windowStart * sizeof(T);
        const quint64 end = quint64(qMax<qint64>(m_device->size(), 0));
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
    void moveTo(quint64 i)
    {
        // Unsigned: an index before the window wraps to a large distance.
        if (m_loaded && i - m_windowStart < WindowSize)
            return;
        flush();
        m_windowStart = i;
        m_loaded = true;
        std::memset(static_cast<void *>(m_window.data()), 0, sizeof(m_window));
        if (!m_device)
            return;
        const quint64 position = i * sizeof(T);
        const quint64 end = quint64(qMax<qint64>(m_device->size(), 0));
        if (position >= end)
            return;
        const qint64 bytes = qint64(std::min<quint64>(WindowSize * sizeof(T), end - position));
        if (!m_device->seek(qint64(position))
            || m_device->read(reinterpret_cast<char *>(m_window.data()), bytes) != bytes)
            m_failed = true;
    }

    bool m_ownsDevice;
    QIODevice *m_device;
    std::array<T, WindowSize> m_window{};
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_failed = false;
    quint64 m_windowStart = 0;
};

} // namespace etc
} // namespace dman
} // namespace kov
