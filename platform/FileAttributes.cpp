/*
 * Reads and writes the hidden and read-only bits of a file through Linux's FAT attribute ioctls.
 * Both public functions open the path, read the current bits and give up with false if either step
 * fails. Writing needs that read too, because the new value is built from the old one.
 */
#include "platform/FileAttributes.h"

#include <QFile>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kov {
namespace platform {

// With current 0x30 (directory and archive) and only hidden wished, the result is 0x10 | 0x02 =
// 0x12.
quint32 fatAttributesFor(quint32 current, const CardFileAttributes &wished)
{
    quint32 result = current & FatAttribute::Directory;
    if (wished.hidden)
        result |= FatAttribute::Hidden;
    if (wished.readOnly)
        result |= FatAttribute::ReadOnly;
    return result;
}

CardFileAttributes cardAttributesOf(quint32 fatAttributes)
{
    CardFileAttributes a;
    a.hidden = (fatAttributes & FatAttribute::Hidden) != 0;
    a.readOnly = (fatAttributes & FatAttribute::ReadOnly) != 0;
    return a;
}

namespace {

// An open descriptor of the path, closed on every way out.
class Descriptor
{
public:
    // Read-only access is enough for the ioctls, and it also lets directories be opened, which a
    // writing mode would refuse.
    explicit Descriptor(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool readFat(int fd, quint32 *attributes)
{
    __u32 value = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &value) != 0)
        return false;
    *attributes = value;
    return true;
}

} // namespace

bool readCardFileAttributes(const QString &path, CardFileAttributes *attributes)
{
    const Descriptor file(path);
    quint32 value = 0;
    if (file.fd() < 0 || !readFat(file.fd(), &value))
        return false;
    // A null pointer is allowed and merely asks whether the attributes can be read.
    if (attributes)
        *attributes = cardAttributesOf(value);
    return true;
}

bool writeCardFileAttributes(const QString &path, const CardFileAttributes &attributes)
{
    const Descriptor file(path);
    quint32 current = 0;
    if (file.fd() < 0 || !readFat(file.fd(), &current))
        return false;
    __u32 value = fatAttributesFor(current, attributes);
    return ::ioctl(file.fd(), FAT_IOCTL_SET_ATTRIBUTES, &value) == 0;
}

} // namespace platform
} // namespace kov
