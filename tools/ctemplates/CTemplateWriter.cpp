/*
 * Turns the parameter keys of a category into the text of a C initializer, with a $$key$$
 * placeholder where each value goes. tableKeys takes the keys from a bit-placement table and
 * keyOrder decides between that order and one derived from the parameter attributes. write then
 * walks the keys once, in that order, and opens and closes braces as the block path and member
 * name change. Keys have the form path|NAME|element, the path being block indexes joined by
 * colons, and empty outside any block.
 */
#include "tools/ctemplates/CTemplateWriter.h"

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsUtility.h"

#include <QVector>

namespace kov {
namespace tools {

using namespace dman::sysex::PS;

namespace {

struct Param {
    QString name;
    quint16 elements;
    QVector<quint16> blocks; // what is left of the block sizes at this level
};

QString blockText(const QVector<quint16> &path)
{
    QString text;
    for (int i = 0; i < path.size(); ++i) {
        if (i)
            text += QLatin1Char(':');
        text += QString::number(path.at(i));
    }
    return text;
}

// Emits keys record by record: neighbours with the same outermost block size form one run, and the
// whole run is repeated for each index. With A of blocks {2,3} and B of blocks {2}, one element
// each, the order is 0:0|A|0, 0:1|A|0, 0:2|A|0, 0|B|0, then the same under 1. Each recursion
// strips one block level, so it ends when none is left.
void ruleKeys(const QList<Param> &params, const QVector<quint16> &path, QStringList &keys)
{
    int i = 0;
    while (i < params.size()) {
        const Param &first = params.at(i);
        if (first.blocks.isEmpty()) {
            for (int e = 0; e < first.elements; ++e)
                keys.append(blockText(path) + QLatin1Char('|') + first.name + QLatin1Char('|') + QString::number(e));
            ++i;
            continue;
        }
        const quint16 size = first.blocks.first();
        QList<Param> run;
        while (i < params.size() && !params.at(i).blocks.isEmpty() && params.at(i).blocks.first() == size) {
            Param inner = params.at(i);
            inner.blocks.removeFirst();
            run.append(inner);
            ++i;
        }
        for (quint16 b = 0; b < size; ++b) {
            QVector<quint16> inner = path;
            inner.append(b);
            ruleKeys(run, inner, keys);
        }
    }
}

QStringList ruleKeyOrder(Category category)
{
    QList<unsigned int> ids = PsUtility::validIdList(category);
    // The rule order for Dsp is this fixed id list, not the declaration order.
    if (category == Dsp)
        ids = {3, 1, 0, 2};
    QList<Param> params;
    for (unsigned int id : ids) {
        const ParameterAttrib &row = PsGetParameterAttrib(category, id);
        Param p{PsUtility::idToString(category, id), row.elementCount, {}};
        for (quint16 size : row.blockSizes)
            p.blocks.append(size);
        params.append(p);
    }
    QStringList keys;
    ruleKeys(params, QVector<quint16>(), keys);
    return keys;
}

QString indent(int depth)
{
    return QString(depth * 4, QLatin1Char(' '));
}

} // namespace

QStringList CTemplateWriter::keyOrder(Category category, const QStringList &tableRows)
{
    // Dsp keeps its rule order even when table rows are given.
    if (category == Dsp || tableRows.isEmpty())
        return ruleKeyOrder(category);
    return tableRows;
}

QByteArray CTemplateWriter::write(Category category, const QStringList &tableRows)
{
    const QString name = PsUtility::categoryInfo(category).name;
    QString text = QStringLiteral("{ //%1\n").arg(name);

    QStringList openPath; // block indexes with an open record brace
    QString openArray;    // "path|NAME" of an open element array
    int arrayColumn = 0;
    auto closeArray = [&] {
        if (openArray.isEmpty())
            return;
        // A last line of fewer than four elements has no line end yet; a full one already has.
        if (arrayColumn)
            text += QLatin1Char('\n');
        text += indent(openPath.size() + 1) + QStringLiteral("},\n");
        openArray.clear();
        arrayColumn = 0;
    };

    for (const QString &key : keyOrder(category, tableRows)) {
        const QStringList fields = key.split(QLatin1Char('|'));
        if (fields.size() != 3)
            continue;
        // Splitting an empty string would give one empty entry, and so open a record without an
        // index.
        const QStringList path = fields.at(0).isEmpty() ? QStringList() : fields.at(0).split(QLatin1Char(':'));
        const QString &member = fields.at(1);
        const unsigned int id = PsUtility::stringToId(category, member);
        // A name the category doesn't know is written as a single value.
        const int elements = PsUtility::findId(category, member) ? PsGetParameterAttrib(category, id).elementCount : 1;
        const QString arrayName = fields.at(0) + QLatin1Char('|') + member;

        // The array name includes the path, so the same member in the next record starts a new
        // array.
        if (openArray != arrayName)
            closeArray();
        // Only the differing tail of the path is closed and reopened: going from 0:1 to 0:2 keeps
        // record 0 open, closes [1] and opens [2].
        int common = 0;
        while (common < openPath.size() && common < path.size() && openPath.at(common) == path.at(common))
            ++common;
        if (common < openPath.size())
            closeArray();
        while (openPath.size() > common) {
            openPath.removeLast();
            text += indent(openPath.size() + 1) + QStringLiteral("},\n");
        }
        while (openPath.size() < path.size()) {
            text += indent(openPath.size() + 1) + QStringLiteral("{ // [%1]\n").arg(path.at(openPath.size()));
            openPath.append(path.at(openPath.size()));
        }

        const int depth = openPath.size() + 1;
        if (elements <= 1) {
            text += indent(depth) + QStringLiteral("$$%1$$, // %2\n").arg(key, member);
            continue;
        }
        if (openArray.isEmpty()) {
            text += indent(depth) + QStringLiteral("{ // %1[%2]\n").arg(member).arg(elements);
            openArray = arrayName;
        }
        if (arrayColumn == 0)
            text += indent(depth + 1);
        else
            text += QLatin1Char(' ');
        text += QStringLiteral("$$%1$$,").arg(key);
        if (++arrayColumn == 4) {
            text += QLatin1Char('\n');
            arrayColumn = 0;
        }
    }
    // The array goes first, as its indent depends on the records still open.
    closeArray();
    while (!openPath.isEmpty()) {
        openPath.removeLast();
        text += indent(openPath.size() + 1) + QStringLiteral("},\n");
    }
    text += QStringLiteral("}, //end of %1\n\n").arg(name);
    return text.toLatin1();
}

QStringList CTemplateWriter::tableKeys(const QByteArray &csv)
{
    QStringList keys;
    for (const QByteArray &raw : csv.split('\n')) {
        const QByteArray line = raw.trimmed();
        // Reading ends at the first blank line, so rows after one are not taken.
        if (line.isEmpty())
            break;
        keys.append(QString::fromLatin1(line.left(line.indexOf(','))));
    }
    return keys;
}

QString CTemplateWriter::fileName(Category category)
{
    return QStringLiteral("ps_%1.c.tmpl").arg(PsUtility::categoryInfo(category).name.toLower());
}

} // namespace tools
} // namespace kov
