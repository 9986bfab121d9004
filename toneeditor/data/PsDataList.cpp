#include "toneeditor/data/PsDataList.h"

#include "dm/source/util/SaveFile.h"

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

void PsDataList::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw QFile::ReadError;

    QStringList names;
    QList<QPair<int, QString>> groups;
    bool readOnly = false;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) {
            readOnly = true;
        } else if (line.startsWith(kGroupPrefix)) {
            readOnly = true;
            groups.append(qMakePair(int(names.size()), line.mid(kGroupPrefix.size()).trimmed()));
        } else {
            names.append(line);
        }
    }
    m_names = names;
    m_groups = groups;
    m_readOnly = readOnly;
}

void PsDataList::save(const QString &path) const
{
    if (m_readOnly)
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw QFile::WriteError;
    QTextStream out(&file);
    for (const QString &name : m_names)
        out << name << '\n';
    out.flush();
    if (out.status() != QTextStream::Ok || !dman::etc::commitSaveFile(file))
        throw QFile::WriteError;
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
