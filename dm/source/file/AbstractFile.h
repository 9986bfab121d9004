#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kov {
namespace dman {
namespace file {

// Base of every file format read and written as a whole: holds the body and
// does the loading and saving once for all formats.
class AbstractFile
{
public:
    class Error
    {
    public:
        enum E {
            None = 0,
            Read = 1,              // missing or unreadable
            Write = 2,             // too little space, or cannot be written
            Format = 3,            // not a valid file of this format or version
            ModelNameMismatch = 4, // never produced here; the message service names it
            TooLarge = 5           // set by the send checks, never produced here
        };
    };

    AbstractFile() = default;
    virtual ~AbstractFile();

    virtual void setBody(const QByteArray &body);
    virtual QByteArray body() const;
    virtual void initialize() = 0;
    virtual Error::E load(QByteArray image) = 0;
    virtual Error::E save(QByteArray &image) const = 0;
    virtual bool verifyData() = 0;
    // Bytes of a stored file that are not body; -1 when the format has no
    // fixed header.
    virtual int surplusSize() const;
    virtual QString description() const;
    // A file longer than this is refused as a format error before it is read
    // into memory.
    virtual qint64 maxImageSize() const;

    // The target is replaced only once the whole image is written, so a
    // failed save leaves the old file as it was.
    Error::E saveToFile(const QString &path) const;
    Error::E saveToFile(QIODevice *device) const;
    Error::E loadFromFile(const QString &path);
    Error::E loadFromFile(QIODevice *device);

protected:
    AbstractFile(const AbstractFile &) = default;
    AbstractFile &operator=(const AbstractFile &) = default;

    QByteArray m_body;
};

} // namespace file
} // namespace dman
} // namespace kov
