#include "toneeditor/data/PsDataList.h"

#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/TextFileLines.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kov {
namespace ted {
namespace data {

namespace {
const QString kGroupPrefix = QStringLiteral("$group ");
const QString kNa = QStringLiteral("//NA");
} // namespace

PsDataList::PsDataList(const PsDataList &other)
    : m_names(other.m_names)
    , m_nameBytes(other.m_nameBytes)
{
}

QString PsDataList::nameOfLine(QByteArrayView line)
{
    QString name = QString::fromUtf8(line);
    // A CR is no part of a name, wherever the line holds one.
    name.remove(QLatin1Char('\r'));
    return name;
}

void PsDataList::takeLine(const QString &line, QByteArrayView bytes)
{
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) {
        m_readOnly = true;
    } else if (line.startsWith(kGroupPrefix)) {
        m_readOnly = true;
        m_groups.append(qMakePair(int(m_names.size()), line.mid(kGroupPrefix.size()).trimmed()));
    } else {
        // The bytes are kept where the name's UTF-8 differs from them (a
        // Latin-1 letter, a CR), so that a save writes the name as the
        // file names it.
        m_nameBytes.append(bytes == line.toUtf8() ? QByteArray() : bytes.toByteArray());
        m_names.append(line);
    }
}

PsDataList PsDataList::read(QIODevice &device)
{
    PsDataList list;
    TextFileLines lines(device.readAll());
    while (lines.next()) {
        // A line that is not text as written (a Latin-1 letter, the cut
        // last line of a UTF-16 or UTF-32 file) is a name all the same, read
        // as far as it decodes: every later row keeps its place.
        QString name = lines.text();
        // A CR is no part of a name, wherever the line holds one.
        name.remove(QLatin1Char('\r'));
        // A UTF-16 or UTF-32 list's bytes are no names' bytes: a save
        // writes it as UTF-8.
        list.takeLine(name, lines.wide() ? QByteArrayView() : lines.utf8());
    }
    return list;
}

bool PsDataList::write(QIODevice &device) const
{
    QByteArray text;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QString &name = m_names.at(i);
        const QByteArray kept = m_nameBytes.value(i);
        // Kept bytes stand for their row's name only while the row holds
        // that name.
        text += !kept.isEmpty() && nameOfLine(kept) == name ? kept : name.toUtf8();
        text += '\n';
    }
    return device.write(text) == text.size();
}

void PsDataList::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QFile::ReadError;
    const PsDataList loaded = read(file);
    m_names = loaded.m_names;
    m_groups = loaded.m_groups;
    m_readOnly = loaded.m_readOnly;
    m_nameBytes = loaded.m_nameBytes;
}

void PsDataList::save(const QString &path) const
{
    if (m_readOnly)
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw QFile::WriteError;
    if (!write(file) || !dman::etc::commitSaveFile(file))
        throw QFile::WriteError;
}

bool PsDataList::holdsAsName(const QString &name)
{
    // Through the same writing and reading as the list file, so the answer
    // follows them wherever they change.
    PsDataList one;
    one.m_names.append(name);
    QByteArray text;
    QBuffer written(&text);
    if (!written.open(QIODevice::WriteOnly) || !one.write(written))
        return false;
    written.close();
    QBuffer reading(&text);
    if (!reading.open(QIODevice::ReadOnly))
        return false;
    const PsDataList back = read(reading);
    return !back.m_readOnly && back.m_names == one.m_names;
}

void PsDataList::appendNa(int count)
{
    if (m_names.size() > count) {
        m_names.append(kNa);
        return;
    }
    while (m_names.size() < count)
        m_names.append(kNa);
}

} // namespace data
} // namespace ted
} // namespace kov
