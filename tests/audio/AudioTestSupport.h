#pragma once

// Fixtures shared by the audio tests: WAV files built byte by byte, and the
// independent tools (sox, soxi, Python with numpy and scipy) that check them.

#include "dm/source/audio/WaveFileHeader.h"
#include "tests/support/Waits.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtEndian>

#include <initializer_list>

namespace audiotest {

inline bool havePeer(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Tests that call Python use Debian's, which has numpy and scipy.
inline const QString &python()
{
    static const QString path = QStringLiteral("/usr/bin/python3");
    return path;
}

inline bool havePythonNumpy()
{
    static const bool present = [] {
        if (!QFile::exists(python()))
            return false;
        QProcess p;
        p.start(python(), {QStringLiteral("-c"), QStringLiteral("import numpy, scipy.signal")});
        return p.waitForFinished(kov::test::kEventWaitMs) && p.exitStatus() == QProcess::NormalExit
               && p.exitCode() == 0;
    }();
    return present;
}

inline bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
                QByteArray *errors = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    // A whole tool run: longer than one awaited event.
    if (!p.waitForFinished(2 * kov::test::kEventWaitMs))
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    if (errors)
        *errors = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline QString soxi(const QString &option, const QString &path)
{
    QByteArray out;
    if (!run(QStringLiteral("soxi"), {option, path}, &out))
        return QString();
    return QString::fromLatin1(out).trimmed();
}

inline QByteArray le16(quint16 v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    return QByteArray(b, 2);
}

inline QByteArray le32(quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    return QByteArray(b, 4);
}

// A chunk with its pad byte when the body is odd.
inline QByteArray chunk(const char *id, const QByteArray &body, bool pad = true)
{
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (pad && body.size() % 2)
        c.append('\0');
    return c;
}

// A chunk whose size field says what the caller wants, whatever the body.
inline QByteArray chunkStating(const char *id, quint32 size, const QByteArray &body)
{
    return QByteArray(id, 4) + le32(size) + body;
}

inline QByteArray fmtBody(quint16 tag, quint16 channels, quint32 rate, quint32 byteRate, quint16 blockAlign,
                          quint16 bits)
{
    return le16(tag) + le16(channels) + le32(rate) + le32(byteRate) + le16(blockAlign) + le16(bits);
}

inline QByteArray pcmFmt(quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = quint16(channels * ((bits + 7) / 8));
    return chunk("fmt ", fmtBody(1, channels, rate, quint32(align) * rate, align, bits));
}

// "RIFF", the size of what follows (or the size given), "WAVE", the chunks.
inline QByteArray riff(const QByteArray &chunks, qint64 statedSize = -1)
{
    const quint32 size = statedSize < 0 ? quint32(chunks.size() + 4) : quint32(statedSize);
    return QByteArray("RIFF", 4) + le32(size) + QByteArray("WAVE", 4) + chunks;
}

inline QByteArray samples16(std::initializer_list<int> values)
{
    QByteArray data;
    for (int v : values)
        data += le16(quint16(qint16(v)));
    return data;
}

inline QByteArray samples16(const QVector<int> &values)
{
    QByteArray data;
    data.reserve(values.size() * 2);
    for (int v : values)
        data += le16(quint16(qint16(v)));
    return data;
}

// A canonical PCM file.
inline QByteArray wav(quint32 rate, quint16 bits, quint16 channels, const QByteArray &data)
{
    return kov::dman::file::WaveFileHeader::createHeader(quint32(data.size()), rate, bits, channels) + data;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 16-bit samples of a canonical file.
inline QVector<int> readSamples16(const QString &path)
{
    const QByteArray bytes = readFile(path);
    QVector<int> values;
    for (qsizetype i = 44; i + 1 < bytes.size(); i += 2)
        values.append(qFromLittleEndian<qint16>(bytes.constData() + i));
    return values;
}

} // namespace audiotest
