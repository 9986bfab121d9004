/*
 * Builds one text table in memory and writes it to a device in a single step at the end. For each
 * file a reader fills the one shared PsDataContainer, then the category's template goes through
 * fill, whose callback turns a placeholder key into a file number, a file name, a name text or a
 * single value. The overload with a MemType only supplies a reader that loads from disk. Because
 * the container is reused, a reader must leave no values of the row before in it.
 */
#include "toneeditor/gui/developer/tools/ParameterListGenerator.h"

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/PsDataContainer.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

namespace {

// Drops three lines from the front; a text with fewer than three line breaks ends up empty.
QString withoutHeadingLines(QString copy)
{
    for (int n = 0; n < 3; ++n) {
        const int end = copy.indexOf(QLatin1Char('\n'));
        copy.remove(0, end < 0 ? copy.size() : end + 1);
    }
    return copy;
}

// An empty stored text counts as not set, so the default takes its place.
QString valueText(const PsDataContainer &set, const QString &key)
{
    const QString text = set.getData(key);
    return text.isEmpty() ? set.defaultPsString(key) : text;
}

// A name array written as text: one character per element, its code the
// element's value (a text that is no number gives code 0).
QString nameText(const PsDataContainer &set, Category category, const QString &key)
{
    // Cuts off the TEXT ending: "A|B|TEXT" leaves "A|B|", where B names the parameter and the
    // elements are read under "A|B|0", "A|B|1" and so on.
    const QString base = key.chopped(4);
    const QStringList fields = base.split(QLatin1Char('|'));
    if (fields.size() < 2)
        return QString();
    const auto id = PsUtility::findId(category, fields.at(1));
    if (!id)
        return QString();
    const int count = PsGetParameterAttrib(category, *id).elementCount;
    QString text;
    for (int e = 0; e < count; ++e) {
        bool ok = false;
        const uint code = valueText(set, base + QString::number(e)).toUInt(&ok);
        // Only the low eight bits count: 321 gives code 65, the letter A.
        text += QChar(ok ? code & 0xFF : 0);
    }
    return text;
}

} // namespace

QByteArray ParameterListGenerator::getTemplateData(Category category)
{
    QFile file(QStringLiteral(":/tmpl/ParameterList_%1.csv.tmpl").arg(PsUtility::categoryInfo(category).name.toLower()));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString ParameterListGenerator::csvCell(const QString &text)
{
    static const QRegularExpression special(QStringLiteral("[,\"\\r\\n]"));
    if (!text.contains(special))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString ParameterListGenerator::fill(const QString &copy, const std::function<QString(const QString &)> &replacement)
{
    static const QRegularExpression placeholder(QStringLiteral("(<[\\|:\\-#_0-9A-Z]+>)"));
    // Within one call, replacement is asked once for each distinct key, however often the key
    // stands in the template.
    QHash<QString, QString> done;
    QString out;
    out.reserve(copy.size());
    qsizetype from = 0;
    auto it = placeholder.globalMatch(copy);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(copy).mid(from, match.capturedStart() - from);
        const QString key = match.captured(1).mid(1).chopped(1);
        auto cached = done.find(key);
        if (cached == done.end())
            cached = done.insert(key, replacement(key));
        out += *cached;
        from = match.capturedEnd();
    }
    out += QStringView(copy).mid(from);
    return out;
}

void ParameterListGenerator::generate(Category category, MemType memType, const QStringList &files, QIODevice *device)
{
    generate(category, files, device, [&](int row, PsDataContainer &set) {
        try {
            set.load(files.at(row), QString(), memType, row);
        } catch (...) {
            // Defaults in place of an unreadable file would pass for real
            // values in the table.
            throw QStringLiteral("Cannot read \"%1\".").arg(files.at(row));
        }
    });
}

void ParameterListGenerator::generate(Category category, const QStringList &files, QIODevice *device,
                                      const SetReader &read)
{
    PsDataContainer set(category);
    const QByteArray data = getTemplateData(category);
    // The template ends at its first zero byte, if it has one.
    const QString tmpl = QString::fromLatin1(data.left(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));

    QString table;
    for (int i = 0; i < files.size(); ++i) {
        const QString &path = files.at(i);
        read(i, set);
        const QString copy = i == 0 ? tmpl : withoutHeadingLines(tmpl);
        // The file keys are tested first and do not reach the container; the file number counts
        // from 0.
        table += fill(copy, [&](const QString &key) {
            if (key.contains(QLatin1String("FILE-#")))
                return QString::number(i);
            if (key.contains(QLatin1String("FILE-NAME")))
                return csvCell(QFileInfo(path).fileName());
            if (key.endsWith(QLatin1String("TEXT")))
                return csvCell(nameText(set, category, key));
            return csvCell(valueText(set, key));
        });
    }

    if (!device->open(QIODevice::WriteOnly))
        throw device->errorString();
    const QByteArray bytes = table.toUtf8();
    // A QSaveFile replaces its target only on commit and must not reach the plain close below,
    // since QSaveFile::close ends the program.
    if (auto *save = qobject_cast<QSaveFile *>(device)) {
        QString error;
        if (!dman::etc::writeAndCommit(*save, bytes, &error))
            throw error;
        return;
    }
    if (device->write(bytes) != bytes.size()) {
        // The text is copied first because close clears it.
        const QString error = device->errorString();
        device->close();
        throw error;
    }
    device->close();
}

} // namespace data
} // namespace ted
} // namespace kov
