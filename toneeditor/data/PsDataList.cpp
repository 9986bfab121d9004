#include "toneeditor/data/PsDataList.h"

#include "dm/source/util/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace kov {
namespace ted {
namespace data {

namespace {
const QString kGroupPrefix = QStringLiteral("$group ");
const QString kNa = QStringLiteral("//NA");
} // namespace

PsDataList::PsDataList(const PsDataList &other)
    : m_names(other.m_names)
{
}

PsDataList PsDataList::read(QIODevice &device)
{
    PsDataList list;
    QTextStream in(&device);
    QString line;
    while (in.readLineInto(&line)) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) {
            list.m_readOnly = true;
        } else if (line.startsWith(kGroupPrefix)) {
            list.m_readOnly = true;
            list.m_groups.append(qMakePair(int(list.m_names.size()), line.mid(kGroupPrefix.size()).trimmed()));
        } else {
            list.m_names.append(line);
        }
    }
    return list;
}

bool PsDataList::write(QIODevice &device) const
{
    QTextStream out(&device);
    for (const QString &name : m_names)
        out << name << '\n';
    out.flush();
    return out.status() == QTextStream::Ok;
}

void PsDataList::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw QFile::ReadError;
    const PsDataList loaded = read(file);
    m_names = loaded.m_names;
    m_groups = loaded.m_groups;
    m_readOnly = loaded.m_readOnly;
}

void PsDataList::save(const QString &path) const
{
    if (m_readOnly)
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw QFile::WriteError;
    if (!write(file) || !dman::etc::commitSaveFile(file))
        throw QFile::WriteError;
}

bool PsDataList::holdsAsName(const QString &name)
{
    // Through the same writing and reading as the list file, in the same
    // text mode, so the answer follows them wherever they change.
    PsDataList one;
    one.m_names.append(name);
    QByteArray text;
    QBuffer written(&text);
    if (!written.open(QIODevice::WriteOnly | QIODevice::Text) || !one.write(written))
        return false;
    written.close();
    QBuffer reading(&text);
    if (!reading.open(QIODevice::ReadOnly | QIODevice::Text))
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
