#include "tools/icons/IconTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace kov {
namespace tools {

QList<IconRow> &IconTable::registry()
{
    // Rows register from static objects of several files, so the list is
    // made on first use, whatever order those files are initialised in.
    static QList<IconRow> rows;
    return rows;
}

IconRows::IconRows(std::initializer_list<IconRow> rows)
{
    IconTable::registry().append(QList<IconRow>(rows));
}

QList<IconRow> IconTable::rows()
{
    QList<IconRow> out = registry();
    std::sort(out.begin(), out.end(), [](const IconRow &a, const IconRow &b) { return a.path < b.path; });
    return out;
}

bool IconTable::writeAll(const QString &root, QString *error)
{
    const QDir dir(root);
    for (const IconRow &row : rows()) {
        const QString target = dir.filePath(row.path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || !row.draw().save(&file, "PNG") || !file.commit()) {
            if (error)
                *error = QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
            return false;
        }
    }
    return true;
}

} // namespace tools
} // namespace kov
