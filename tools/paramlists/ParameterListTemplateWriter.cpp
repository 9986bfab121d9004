/*
 * Turns the placeholders of a C template into a CSV table of placeholders. The text is first read
 * into a flat list of keys, in which a name array may shrink to one cell; the keys are then nested
 * by their record numbers into cells and arrays, and the nested content is laid out recursively on
 * a growing grid, which is finally written line by line under three heading lines. Key order
 * matters throughout, because arrays are recognised from how record numbers rise and fall in
 * sequence. The result can be measured again from its text alone.
 */
#include "tools/paramlists/ParameterListTemplateWriter.h"

#include "dm/source/ps/PsUtility.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace kov {
namespace tools {

using namespace dman::sysex::PS;

namespace {

struct Key {
    // Record numbers from the outermost array inwards; empty for a parameter outside any array.
    QVector<int> path;
    QString name;
    QString element;
};

struct Item;
using Content = QList<Item>;

// A plain cell, or an array of records.
struct Item {
    // Decides which field counts: key for a plain cell, records for an array, with one Content per
    // record.
    bool isRun = false;
    Key key;
    QList<Content> records;
};

// Reads placeholders of the form $$path|name|element$$ in the order of the text. A path of 0:2
// becomes {0, 2}. Anything without exactly three fields is skipped.
QList<Key> templateKeys(const QByteArray &cTemplate)
{
    static const QRegularExpression placeholder(QStringLiteral("\\$\\$([^$]*)\\$\\$"));
    QList<Key> keys;
    auto it = placeholder.globalMatch(QString::fromLatin1(cTemplate));
    while (it.hasNext()) {
        const QStringList fields = it.next().captured(1).split(QLatin1Char('|'));
        if (fields.size() != 3)
            continue;
        Key key;
        if (!fields.at(0).isEmpty()) {
            for (const QString &index : fields.at(0).split(QLatin1Char(':')))
                key.path.append(index.toInt());
        }
        key.name = fields.at(1);
        key.element = fields.at(2);
        keys.append(key);
    }
    return keys;
}

// Name arrays that the list shows as one text cell.
QString textParameter(Category category)
{
    switch (category) {
    case Dsp:
        return QStringLiteral("DSP_DSP_NAME");
    case Patch:
        return QStringLiteral("PATCH_ETC_NAME");
    default:
        return QString();
    }
}

// The first key of that name becomes the text cell, keeping its place and path; the later ones are
// dropped.
QList<Key> mergeTextCells(QList<Key> keys, const QString &name)
{
    if (name.isEmpty())
        return keys;
    QList<Key> merged;
    bool done = false;
    for (const Key &key : keys) {
        if (key.name != name) {
            merged.append(key);
        } else if (!done) {
            Key text = key;
            text.element = QStringLiteral("TEXT");
            merged.append(text);
            done = true;
        }
    }
    return merged;
}

// The envelope (KFF, TVF or TVA) whose steps a key belongs to; empty for
// any other key.
QString envelopeOf(const QString &name)
{
    static const QRegularExpression envelope(QStringLiteral("_(KFF|TVF|TVA)_ENV_"));
    return envelope.match(name).captured(1);
}

// The block a key's parameter belongs to: its name without the last word.
QString blockOf(const QString &name)
{
    // A name without an underscore is returned whole, since left() with -1 gives the full string.
    return name.left(name.lastIndexOf(QLatin1Char('_')));
}

// The keys at level depth and below, as plain cells and arrays of records.
// An array runs while the keys go one level deeper and their record number
// at this level does not fall back. Where the records of one array hold the
// steps of several envelopes, each envelope's steps are an array of their
// own; the parameters of one block that the C template gives apart (all the
// rates, then all the levels) are one array; and an array of a single record
// is no array: its cells stand beside the others, without a record number.
Content buildContent(const QList<Key> &keys, int depth)
{
    // Arrays are collected here as raw keys and nested only afterwards, because a later run may
    // still add its keys to an earlier array.
    struct Pending {
        bool isRun = false;
        Key cell;
        QString block;
        QList<Key> keys;
        bool flat = true; // no key deeper than the records
    };
    QList<Pending> pending;
    int i = 0;
    while (i < keys.size()) {
        // Every key must have at least depth numbers in its path, or i would not advance. The
        // recursion ensures this by passing down only keys whose path is longer than the current
        // depth.
        if (keys.at(i).path.size() == depth) {
            Pending cell;
            cell.cell = keys.at(i++);
            pending.append(cell);
            continue;
        }
        QList<Key> run;
        int previous = -1;
        while (i < keys.size() && keys.at(i).path.size() > depth) {
            const int index = keys.at(i).path.at(depth);
            // Equal numbers continue the same record, while a lower one starts a new run: 0 0 1 1
            // 0 0 1 1 gives two runs of two records each.
            if (index < previous)
                break;
            run.append(keys.at(i++));
            previous = index;
        }
        // Keys outside any envelope add the empty string to the set, so one envelope mixed with
        // other parameters is split too. Keys nested deeper are not counted and go to the part
        // with the empty name.
        QSet<QString> envelopes;
        for (const Key &key : qAsConst(run)) {
            if (key.path.size() == depth + 1)
                envelopes.insert(envelopeOf(key.name));
        }
        // QHash has no fixed order, so the parts' order of first appearance is kept separately; it
        // decides the order of the columns.
        QStringList order;
        QHash<QString, QList<Key>> parts;
        for (const Key &key : qAsConst(run)) {
            const QString part =
                envelopes.size() > 1 && key.path.size() == depth + 1 ? envelopeOf(key.name) : QString();
            if (!parts.contains(part))
                order.append(part);
            parts[part].append(key);
        }
        for (const QString &part : qAsConst(order)) {
            const QList<Key> &partKeys = parts.value(part);
            const bool flat = std::all_of(partKeys.cbegin(), partKeys.cend(),
                                          [depth](const Key &key) { return key.path.size() == depth + 1; });
            const QString block = blockOf(partKeys.first().name);
            // Searches all earlier arrays at this level, not just the last. A run of X_ENV_RATE
            // and a later run of X_ENV_LEVEL share the block X_ENV and become one array, provided
            // neither holds nested records.
            const auto same = std::find_if(pending.begin(), pending.end(), [&](const Pending &earlier) {
                return earlier.isRun && earlier.flat && flat && earlier.block == block;
            });
            if (same != pending.end()) {
                same->keys += partKeys;
                continue;
            }
            Pending array;
            array.isRun = true;
            array.block = block;
            array.keys = partKeys;
            array.flat = flat;
            pending.append(array);
        }
    }

    Content content;
    for (const Pending &item : qAsConst(pending)) {
        if (!item.isRun) {
            Item cell;
            cell.key = item.cell;
            content.append(cell);
            continue;
        }
        // Groups by record number rather than by position, since merged runs repeat their numbers:
        // rates 0, 1 followed by levels 0, 1 give record 0 its rate and level, then record 1 its
        // own.
        QList<int> order;
        QHash<int, QList<Key>> records;
        for (const Key &key : item.keys) {
            const int index = key.path.at(depth);
            if (!records.contains(index))
                order.append(index);
            records[index].append(key);
        }
        // The single record's content joins this level directly. Its keys keep their full path, so
        // the placeholders still name the record.
        if (order.size() == 1) {
            content += buildContent(records.value(order.first()), depth + 1);
            continue;
        }
        Item run;
        run.isRun = true;
        for (int index : order)
            run.records.append(buildContent(records.value(index), depth + 1));
        content.append(run);
    }
    return content;
}

struct Grid {
    QStringList groups;
    QStringList headings;
    QList<QStringList> lines; // data lines

    // Makes the position exist and widens every line to at least that column. Headings and groups
    // grow together, so they have equal length.
    void ensure(int line, int column)
    {
        while (lines.size() <= line)
            lines.append(QStringList());
        for (QStringList &l : lines) {
            while (l.size() <= column)
                l.append(QString());
        }
        while (headings.size() <= column) {
            headings.append(QString());
            groups.append(QString());
        }
    }
    void put(int line, int column, const QString &text)
    {
        ensure(line, column);
        lines[line][column] = text;
    }
};

// Splits a parameter name for the headings: with the prefix TONE_, the name TONE_A_B_C gives the
// group "a_b" and the heading "c". Without a further underscore the group is empty and the heading
// is the whole rest.
struct Namer {
    QString prefix; // "TONE_"
    Category category;

    // The words between the category and the last word.
    QString group(const QString &name) const
    {
        QString rest = name.startsWith(prefix) ? name.mid(prefix.size()) : name;
        const int last = rest.lastIndexOf(QLatin1Char('_'));
        return last < 0 ? QString() : rest.left(last).toLower();
    }
    QString heading(const Key &key) const
    {
        QString rest = key.name.startsWith(prefix) ? key.name.mid(prefix.size()) : key.name;
        const int last = rest.lastIndexOf(QLatin1Char('_'));
        QString text = rest.mid(last + 1).toLower();
        // The element number is shown only for a known parameter with several elements. The id is
        // looked up first, so that attributes are requested only for names that exist.
        if (key.element != QLatin1String("TEXT") && PsUtility::findId(category, key.name)
            && PsGetParameterAttrib(category, PsUtility::stringToId(category, key.name)).elementCount > 1)
            text += QStringLiteral("[%1]").arg(key.element);
        return text;
    }
    QString placeholder(const Key &key) const
    {
        QVector<int> path = key.path;
        // The step envelopes sit one level down inside their loop record in
        // the set; the list names them by their step number alone.
        if (category == Inst && path.size() == 2 && key.name.contains(QLatin1String("_ENV_STEP_")))
            path.removeFirst();
        QStringList indexes;
        for (int index : path)
            indexes.append(QString::number(index));
        return QStringLiteral("<%1|%2|%3>").arg(indexes.join(QLatin1Char(':')), key.name, key.element);
    }
};

// Goes down through first records to a plain cell. An array has at least two records and none is
// empty, so first() always finds an item.
const Key &firstKey(const Item &item)
{
    const Item *at = &item;
    while (at->isRun)
        at = &at->records.first().first();
    return at->key;
}

// Lays content out from (line, column); returns its width and height.
QPair<int, int> layout(const Content &content, int line, int column, bool headings, Grid &grid, const Namer &namer)
{
    // Height starts at 1 because plain cells share the first line. Items stand side by side, so
    // widths add up, while the height is that of the tallest item.
    int width = 0;
    int height = 1;
    for (const Item &item : content) {
        const int at = column + width;
        if (!item.isRun) {
            grid.put(line, at, namer.placeholder(item.key));
            if (headings) {
                grid.headings[at] = namer.heading(item.key);
                grid.groups[at] = namer.group(item.key.name);
            }
            ++width;
            continue;
        }
        grid.ensure(line, at);
        if (headings) {
            grid.headings[at] = QStringLiteral("#");
            grid.groups[at] = namer.group(firstKey(item).name);
        }
        int recordWidth = 0;
        int recordLine = line;
        for (int r = 0; r < item.records.size(); ++r) {
            // The number shown is the record's position in the array, not the index from its path.
            grid.put(recordLine, at, QString::number(r));
            // Only the first record writes headings, as all records share the same columns. Each
            // record starts below the previous one: if the first is four lines high, the second
            // begins at line + 4.
            const QPair<int, int> size = layout(item.records.at(r), recordLine, at + 1, headings && r == 0, grid, namer);
            recordWidth = std::max(recordWidth, size.first);
            recordLine += size.second;
        }
        width += 1 + recordWidth;
        height = std::max(height, recordLine - line);
    }
    return {width, height};
}

// Cells are written without quoting, so none may contain a comma.
QByteArray csvLine(const QStringList &cells)
{
    QByteArray line;
    for (const QString &cell : cells)
        line += cell.toLatin1() + ',';
    return line + "\r\n";
}

} // namespace

QByteArray ParameterListTemplateWriter::write(Category category, const QByteArray &cTemplate)
{
    const QString name = PsUtility::categoryInfo(category).name;
    const Namer namer{name.toUpper() + QLatin1Char('_'), category};
    const Content content = buildContent(mergeTextCells(templateKeys(cTemplate), textParameter(category)), 0);

    Grid grid;
    grid.put(0, 1, QString());
    grid.put(0, 0, QStringLiteral("<|%1_FILE-#|0>").arg(name.toUpper()));
    grid.put(0, 1, QStringLiteral("<|%1_FILE-NAME|0>").arg(name.toUpper()));
    grid.headings[0] = QStringLiteral("FILE-#");
    grid.headings[1] = QStringLiteral("FILE-NAME");
    // Starts at column 2, behind the file's number and name, which stand on the first data line
    // only.
    layout(content, 0, 2, true, grid, namer);

    QStringList title(grid.headings.size());
    title[0] = name;
    QByteArray text = csvLine(title);
    QStringList groups = grid.groups;
    // Runs from right to left so that each cell is compared with a neighbour not yet cleared. For
    // a a a this leaves only the first; from the left, the third would meet an emptied cell and
    // stay.
    for (int c = groups.size() - 1; c > 0; --c) {
        if (groups.at(c) == groups.at(c - 1))
            groups[c].clear();
    }
    text += csvLine(groups);
    text += csvLine(grid.headings);
    for (const QStringList &line : grid.lines)
        text += csvLine(line);
    return text;
}

ParameterListTemplateWriter::Size ParameterListTemplateWriter::measure(const QByteArray &listTemplate)
{
    // Lower-case letters and square brackets are not matched, so headings and the category's name
    // do not count as placeholders.
    static const QRegularExpression placeholder(QStringLiteral("(<[\\|:\\-#_0-9A-Z]+>)"));
    Size size;
    const QList<QByteArray> lines = listTemplate.split('\n');
    int count = 0;
    // The piece after the final line break is empty and is not counted; the three heading lines
    // are taken off below.
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            ++count;
    }
    size.dataLines = std::max(0, count - 3);
    if (lines.size() > 2)
        size.columns = int(lines.at(2).count(','));
    // Counts every match in the text, the file's number and name included.
    auto it = placeholder.globalMatch(QString::fromLatin1(listTemplate));
    while (it.hasNext()) {
        it.next();
        ++size.placeholders;
    }
    return size;
}

QString ParameterListTemplateWriter::fileName(Category category)
{
    return QStringLiteral("ParameterList_%1.csv.tmpl").arg(PsUtility::categoryInfo(category).name.toLower());
}

} // namespace tools
} // namespace kov
