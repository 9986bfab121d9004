// bitplacegen: writes the bit-placement tables (resources/bitplace/*.csv) and
// the struct-size list (resources/AllPsStructSizes.txt) that the binary codec
// reads. Usage: bitplacegen <resources folder>
//
// The tables of Patch, Tone, Melody, Drum, LayerTone, Inst, WaveParam,
// WaveData and Spec are laid out from the program's own dictionary and
// attribute tables by the rule below; the Dsp table and the struct sizes are
// fixed data of the keyboard and are written as they stand.
//
// Layout rule: each set is a packed C struct of its parameters.
//  1. Members come in declaration order (PsUtility::validIdList), with the
//     exceptions listed under "Member order" below.
//  2. Each parameter element is a field whose width is the narrowest of
//     1, 2, 4, 5, 7, 8, 10, 14, 16 and 32 bits that holds the parameter's
//     bit width.
//  3. Fields of 8, 16 or 32 bits are whole-byte members and start on a byte;
//     all others are bit fields at the next free bit, and may cross a byte
//     (a 14-bit field spans three bytes at most, a 32-bit one four bytes).
//  4. Block levels are arrays of records: consecutive members whose outermost
//     block count is the same form one record type, laid out by this same
//     rule from bit 0 with that block level removed. Records start on a byte;
//     each record's size is rounded up to its own alignment (1, 2 or 4 bytes:
//     the declared type of its widest field, uint8_t for up to 8 bits,
//     uint16_t up to 16, uint32_t above), as a record type that is not itself
//     packed keeps its natural size inside the packed struct.
//     Keys run record by record: the block index of the record first.
//  5. The stage setting holds whole copies of other sets (the four zone tones,
//     the two layer tones, the drum set). Each copy is the other category's
//     own table with the member names re-prefixed, starting on a byte, one
//     struct size (AllPsStructSizes) per copy; so cutting a copy out of a
//     stage-setting image gives a valid image of that category.
//  6. A key that must start at a known bit ("pins" below) is moved forward to
//     it; the bits skipped are reserved and packed as 0. A pin never moves a
//     field backwards (the generator stops with an error instead).
//  7. Where a set's size on the keyboard (its last byte) lies beyond the
//     packed end, its last member closes the struct: it moves forward so that it ends in
//     that byte, like a trailing reserved word.
//
// Member order, beyond the declaration order (each a fact of the keyboard's
// structs that no rule derives, fixed by the sizes and field places the sets
// have on the keyboard):
//  - Tone, LayerTone and Drum open with their pitch member (the key at bit 0
//    of each), which the stage setting's zone lookup relies on:
//    Tone 7 (TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE),
//    LayerTone 16 (LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT),
//    Drum 3 (DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT).
//  - Spec: the additional group (72-81) comes first (its bypass switch lies at
//    bit 16 and its first reserved word at bits 32-63), then the touch,
//    temperament and phrase group (64-71; the temperament type at bit 180),
//    then ids 3-58 from the master tune on (bit 202), and 0-2 last. This is
//    the order that keeps the four fixed Spec fields in ascending place.
//  - Patch: the stage setting's additional members (313 and 600-604, all
//    PATCH_ETC_ADDITIONAL_) close the struct after the drum copy: the last
//    byte of the set (11609) lies 14 bytes past the drum copy, where only
//    members outside the copies can lie, and these are the ones added last.
//
// Where the rule alone does not reach the keyboard's layout:
//  - Patch: the first zone tone starts at byte 1940 (bit 15520), 189 bytes
//    past the packed end of the common members (byte 1751): pinned, the gap
//    is reserved.
//    The other copies then fall where they must (2352, 2764, 3176, 3588,
//    4124, 4660) by their struct sizes alone. The last member (604) closes
//    the struct at byte 11609 (rule 7; 2 reserved bytes before it).
//  - Tone: packed end 352 bytes, size on the keyboard 411: the last member
//    (TONE_TONE_ADDITIONAL_RESERVED_4) closes the struct (rule 7).
//  - Spec: SPEC_ADDITIONAL_SYSFX_BYPASS_ONOFF pinned to bit 16 (1 bit
//    reserved), SPEC_TEMPER_TEMPER_TYPE to bit 180 (10), SPEC_SETTING_TUNE
//    to bit 202 (9); the last member closes the struct at byte 76 (rule 7).
//  - Melody (69 bytes) and Drum (6934 bytes) reach their sizes by the rule
//    alone; LayerTone packs into 511 bytes.
//  - Rows kept exactly as the keyboard reports them, taking no room in the
//    packing: every row of Inst, WaveParam and WaveData, and the LayerTone row
//    of LAYERTONE_LAYERTONE_PITCH_LOCK element 2, all at bits 4256-4263
//    (byte 532), 8 bits wide whatever the parameter's width. These are the
//    only fields narrower than their parameter, and the reason those three
//    tables reach past their struct sizes.

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsUtility.h"
#include "dm/source/records/SetSizeLimits.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace kov::dman::sysex::PS;

namespace {

// The field widths the keyboard's structs use.
const int kWidths[] = {1, 2, 4, 5, 7, 8, 10, 14, 16, 32};

int fieldWidth(int bitWidth)
{
    for (int w : kWidths)
        if (w >= bitWidth)
            return w;
    throw std::runtime_error("bit width over 32: " + std::to_string(bitWidth));
}

bool isWholeByte(int width) { return width == 8 || width == 16 || width == 32; }

// The declared type of a field of this width, in bits.
int unitBits(int width) { return width <= 8 ? 8 : width <= 16 ? 16 : 32; }

quint32 roundUp(quint32 v, quint32 to) { return (v + to - 1) / to * to; }

[[noreturn]] void fail(const QString &what) { throw std::runtime_error(what.toStdString()); }

// The bits of the override rows, kept as the keyboard reports them.
const quint32 kByte532First = 4256;
const quint32 kByte532Last = 4263;

// The struct sizes of the 49 category numbers (0 where a number names no
// category) are the program's own table.
using kov::dman::sysex::PS::kStructSizes;

struct Row {
    QVector<int> path;
    QString name;
    int element = 0;
    quint32 first = 0;
    quint32 last = 0;

    QString key() const
    {
        QStringList parts;
        for (int b : path)
            parts << QString::number(b);
        return parts.join(QLatin1Char(':')) + QLatin1Char('|') + name + QLatin1Char('|')
            + QString::number(element);
    }
};

struct Layout {
    QVector<Row> rows;
    quint32 endBit = 0; // packed end, reserved room of records and copies included
};

// One member of a struct: a field (a parameter with its block levels
// stripped so far), an array of records, or copies of another set's struct.
struct Node {
    enum Kind { Field, Records, Copies } kind = Field;
    // Field
    QString name;
    int width = 0;
    int elements = 0;
    // Records and Copies
    int count = 0;
    QVector<Node> children;
    // Copies
    const Layout *copyOf = nullptr;
    QString fromPrefix;
    QString toPrefix;
    quint32 strideBytes = 0;
    bool withBlockLevel = true;
};

struct Member {
    unsigned int id;
    QString name;
    const ParameterAttrib *attrib;
    QVector<int> blocks; // block levels not yet turned into records
};

// Builds the nodes of a member list: consecutive members whose outermost
// remaining block count is the same become one array of records.
QVector<Node> groupMembers(const QVector<Member> &members)
{
    QVector<Node> nodes;
    for (int i = 0; i < members.size();) {
        const Member &m = members.at(i);
        if (m.blocks.isEmpty()) {
            Node n;
            n.kind = Node::Field;
            n.name = m.name;
            n.width = fieldWidth(m.attrib->bitWidth);
            n.elements = m.attrib->elementCount;
            nodes.append(n);
            ++i;
            continue;
        }
        const int count = m.blocks.first();
        QVector<Member> inner;
        int j = i;
        for (; j < members.size() && !members.at(j).blocks.isEmpty() && members.at(j).blocks.first() == count; ++j) {
            Member sub = members.at(j);
            sub.blocks.removeFirst();
            inner.append(sub);
        }
        Node n;
        n.kind = Node::Records;
        n.count = count;
        n.children = groupMembers(inner);
        nodes.append(n);
        i = j;
    }
    return nodes;
}

// Alignment in bits of a record type: the unit of its widest field, as a C
// compiler aligns a record by the declared types of its members, bit fields
// included (uint8_t up to 8 bits, uint16_t up to 16, uint32_t above).
int recordAlignment(const QVector<Node> &nodes)
{
    int align = 8;
    for (const Node &n : nodes) {
        if (n.kind == Node::Field)
            align = std::max(align, unitBits(n.width));
        else if (n.kind == Node::Records)
            align = std::max(align, recordAlignment(n.children));
        else if (n.kind == Node::Copies)
            align = 32;
    }
    return align;
}

struct PackContext {
    QHash<QString, quint32> pins;              // key -> first bit
    QHash<QString, QPair<quint32, quint32>> kept; // key -> bits, taking no room
};

QVector<int> prefixed(const QVector<int> &prefix, const QVector<int> &path)
{
    QVector<int> p = prefix;
    p += path;
    return p;
}

quint32 applyPin(const PackContext &ctx, const QString &key, quint32 pos)
{
    const auto it = ctx.pins.constFind(key);
    if (it == ctx.pins.constEnd())
        return pos;
    if (it.value() < pos)
        fail(QStringLiteral("pin of %1 at bit %2 lies before its packed place %3").arg(key).arg(it.value()).arg(pos));
    return it.value();
}

Layout pack(const QVector<Node> &nodes, const PackContext &ctx, const QVector<int> &prefix);

// The rows of one record (bit 0 relative), with the record's own key prefix
// left out; the caller shifts and prefixes them.
Layout packRecord(const QVector<Node> &children)
{
    return pack(children, PackContext(), QVector<int>());
}

Layout pack(const QVector<Node> &nodes, const PackContext &ctx, const QVector<int> &prefix)
{
    Layout out;
    quint32 pos = 0;
    for (const Node &n : nodes) {
        switch (n.kind) {
        case Node::Field:
            for (int e = 0; e < n.elements; ++e) {
                Row r;
                r.path = prefix;
                r.name = n.name;
                r.element = e;
                const QString key = r.key();
                const auto kept = ctx.kept.constFind(key);
                if (kept != ctx.kept.constEnd()) {
                    r.first = kept.value().first;
                    r.last = kept.value().second;
                    out.rows.append(r);
                    continue;
                }
                if (isWholeByte(n.width))
                    pos = roundUp(pos, 8);
                pos = applyPin(ctx, key, pos);
                r.first = pos;
                r.last = pos + n.width - 1;
                out.rows.append(r);
                pos += n.width;
            }
            break;
        case Node::Records: {
            const Layout rec = packRecord(n.children);
            const quint32 stride = roundUp(rec.endBit, recordAlignment(n.children));
            pos = roundUp(pos, 8);
            if (!rec.rows.isEmpty()) {
                Row first = rec.rows.first();
                first.path = prefixed(prefixed(prefix, {0}), first.path);
                pos = applyPin(ctx, first.key(), pos);
            }
            for (int b = 0; b < n.count; ++b) {
                for (Row r : rec.rows) {
                    r.path = prefixed(prefixed(prefix, {b}), r.path);
                    r.first += pos + b * stride;
                    r.last += pos + b * stride;
                    out.rows.append(r);
                }
            }
            pos += n.count * stride;
            break;
        }
        case Node::Copies: {
            const quint32 stride = n.strideBytes * 8;
            pos = roundUp(pos, 8);
            auto copyRow = [&](Row r, int b) {
                if (!r.name.startsWith(n.fromPrefix))
                    fail(QStringLiteral("copied name %1 lacks prefix %2").arg(r.name, n.fromPrefix));
                r.name = n.toPrefix + r.name.mid(n.fromPrefix.size());
                r.path = n.withBlockLevel ? prefixed(prefixed(prefix, {b}), r.path) : prefixed(prefix, r.path);
                return r;
            };
            if (!n.copyOf->rows.isEmpty())
                pos = applyPin(ctx, copyRow(n.copyOf->rows.first(), 0).key(), pos);
            for (int b = 0; b < n.count; ++b) {
                for (const Row &src : n.copyOf->rows) {
                    Row r = copyRow(src, b);
                    r.first += pos + b * stride;
                    r.last += pos + b * stride;
                    out.rows.append(r);
                }
            }
            pos += n.count * stride;
            break;
        }
        }
    }
    out.endBit = pos;
    return out;
}

QVector<Member> membersOf(Category category, const QList<unsigned int> &ids)
{
    QVector<Member> members;
    for (unsigned int id : ids) {
        Member m;
        m.id = id;
        m.name = PsUtility::idToString(category, id);
        if (m.name.isEmpty())
            fail(QStringLiteral("category %1 has no id %2").arg(int(category)).arg(id));
        m.attrib = &PsGetParameterAttrib(category, id);
        for (quint16 b : m.attrib->blockSizes)
            m.blocks.append(b);
        members.append(m);
    }
    return members;
}

QList<unsigned int> moveToFront(QList<unsigned int> ids, unsigned int lead)
{
    if (!ids.removeOne(lead))
        fail(QStringLiteral("no id %1 to lead with").arg(lead));
    ids.prepend(lead);
    return ids;
}

QList<unsigned int> range(unsigned int first, unsigned int last)
{
    QList<unsigned int> ids;
    for (unsigned int id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

// Rule 7: moves the last member forward so that it ends in the set's last
// byte, then packs again.
Layout closeAt(const QVector<Node> &nodes, PackContext ctx, quint32 reachedBytes)
{
    Layout lay = pack(nodes, ctx, QVector<int>());
    quint32 maxLast = 0;
    for (const Row &r : lay.rows)
        maxLast = std::max(maxLast, r.last);
    if (maxLast / 8 + 1 == reachedBytes)
        return lay;
    if (maxLast / 8 + 1 > reachedBytes)
        fail(QStringLiteral("packed set reaches %1 bytes, beyond %2").arg(maxLast / 8 + 1).arg(reachedBytes));
    const Node &last = nodes.last();
    if (last.kind != Node::Field)
        fail(QStringLiteral("the last member is no field"));
    const Row &lastRow = lay.rows.last();
    ctx.pins.insert(lastRow.key(), reachedBytes * 8 - last.width);
    return pack(nodes, ctx, QVector<int>());
}

struct Sets {
    Layout tone, melody, drum, layerTone, inst, waveParam, waveData, spec, patch;
};

Layout keptAt532(Category category)
{
    Layout lay = pack(groupMembers(membersOf(category, PsUtility::validIdList(category))), PackContext(), {});
    for (Row &r : lay.rows) {
        r.first = kByte532First;
        r.last = kByte532Last;
    }
    return lay;
}

// Checks that the Patch's copied members are the other set's members under
// another prefix, with one block level more where there are several copies.
void checkCopyMembers(Category source, const QString &fromPrefix, const QString &toPrefix, unsigned int firstPatchId,
                      int copies)
{
    const QList<unsigned int> ids = PsUtility::validIdList(source);
    for (unsigned int id : ids) {
        const ParameterAttrib &a = PsGetParameterAttrib(source, id);
        const ParameterAttrib &p = PsGetParameterAttrib(Patch, firstPatchId + id);
        const QString name = PsUtility::idToString(source, id);
        const QString patchName = PsUtility::idToString(Patch, firstPatchId + id);
        if (!name.startsWith(fromPrefix) || toPrefix + name.mid(fromPrefix.size()) != patchName)
            fail(QStringLiteral("Patch %1 is not a copy of %2").arg(patchName, name));
        QVector<int> expected;
        if (copies > 1)
            expected.append(copies);
        for (quint16 b : a.blockSizes)
            expected.append(b);
        QVector<int> actual;
        for (quint16 b : p.blockSizes)
            actual.append(b);
        if (a.elementCount != p.elementCount || a.bitWidth != p.bitWidth || expected != actual)
            fail(QStringLiteral("Patch %1 differs from %2").arg(patchName, name));
    }
}

Sets makeSets()
{
    Sets s;

    s.tone = closeAt(groupMembers(membersOf(Tone, moveToFront(PsUtility::validIdList(Tone), 7))), PackContext(), 411);
    s.melody = pack(groupMembers(membersOf(Melody, PsUtility::validIdList(Melody))), PackContext(), {});
    s.drum = pack(groupMembers(membersOf(Drum, moveToFront(PsUtility::validIdList(Drum), 3))), PackContext(), {});

    PackContext layerCtx;
    layerCtx.kept.insert(QStringLiteral("|LAYERTONE_LAYERTONE_PITCH_LOCK|2"), qMakePair(kByte532First, kByte532Last));
    s.layerTone = pack(groupMembers(membersOf(LayerTone, moveToFront(PsUtility::validIdList(LayerTone), 16))),
                       layerCtx, {});

    s.inst = keptAt532(Inst);
    s.waveParam = keptAt532(WaveParam);
    s.waveData = keptAt532(WaveData);

    QList<unsigned int> specIds = range(72, 81) + range(64, 71) + range(3, 58) + range(0, 2);
    PackContext specCtx;
    specCtx.pins.insert(QStringLiteral("|SPEC_ADDITIONAL_SYSFX_BYPASS_ONOFF|0"), 16);
    specCtx.pins.insert(QStringLiteral("|SPEC_TEMPER_TEMPER_TYPE|0"), 180);
    specCtx.pins.insert(QStringLiteral("|SPEC_SETTING_TUNE|0"), 202);
    s.spec = closeAt(groupMembers(membersOf(Spec, specIds)), specCtx, 77);

    // Patch: the common members, the copies, then the additional members.
    checkCopyMembers(Tone, QStringLiteral("TONE_TONE_"), QStringLiteral("PATCH_TONE_"), 334, 4);
    checkCopyMembers(LayerTone, QStringLiteral("LAYERTONE_LAYERTONE_"), QStringLiteral("PATCH_LAYERTONE_"), 437, 2);
    checkCopyMembers(Drum, QStringLiteral("DRUM_DRUM_"), QStringLiteral("PATCH_DRUM_"), 503, 1);
    const QList<unsigned int> additional = QList<unsigned int>{313} + range(600, 604);
    QList<unsigned int> common;
    for (unsigned int id : PsUtility::validIdList(Patch))
        if (id < 334 && !additional.contains(id))
            common.append(id);
    QVector<Node> nodes = groupMembers(membersOf(Patch, common));
    auto copies = [](const Layout &of, const char *from, const char *to, Category c, int count, bool level) {
        Node n;
        n.kind = Node::Copies;
        n.copyOf = &of;
        n.fromPrefix = QString::fromLatin1(from);
        n.toPrefix = QString::fromLatin1(to);
        n.count = count;
        n.strideBytes = kStructSizes[c];
        n.withBlockLevel = level;
        return n;
    };
    nodes.append(copies(s.tone, "TONE_TONE_", "PATCH_TONE_", Tone, 4, true));
    nodes.append(copies(s.layerTone, "LAYERTONE_LAYERTONE_", "PATCH_LAYERTONE_", LayerTone, 2, true));
    nodes.append(copies(s.drum, "DRUM_DRUM_", "PATCH_DRUM_", Drum, 1, false));
    nodes += groupMembers(membersOf(Patch, additional));
    PackContext patchCtx;
    patchCtx.pins.insert(QStringLiteral("0:0|PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0"), 1940 * 8);
    s.patch = closeAt(nodes, patchCtx, 11610);
    return s;
}

QByteArray csvOf(const QVector<Row> &rows)
{
    QByteArray out;
    for (const Row &r : rows)
        out += r.key().toLatin1() + ',' + QByteArray::number(r.first) + ',' + QByteArray::number(r.last) + '\n';
    return out;
}

// The Dsp table as the keyboard has it (not in the order of its template).
QByteArray dspCsv()
{
    QVector<Row> rows;
    auto add = [&rows](QVector<int> path, const char *name, int element, quint32 first, quint32 last) {
        Row r;
        r.path = path;
        r.name = QString::fromLatin1(name);
        r.element = element;
        r.first = first;
        r.last = last;
        rows.append(r);
    };
    for (int n = 0; n < 16; ++n)
        add({}, "DSP_DSP_NAME", n, 8 * n, 8 * n + 7);
    add({}, "DSP_DSP_REV_SEND", 0, 128, 135);
    add({}, "DSP_DSP_ALGORITHM", 0, 144, 159);
    for (int n = 0; n < 8; ++n)
        add({}, "DSP_DSP_PARAMETER7", n, 160 + 8 * n, 167 + 8 * n);
    add({}, "DSP_DSP_PANEL_SW_ROTARY_SW_ONOFF", 0, 224, 231);
    for (int sw = 0; sw < 2; ++sw) {
        const quint32 base = 232 + 24 * sw;
        add({sw}, "DSP_DSP_PANEL_SW_ASSIGN_PARAMETER_INDEX", 0, base, base + 7);
        add({sw}, "DSP_DSP_PANEL_SW_ASSIGN_ON_VALUE", 0, base + 8, base + 15);
        add({sw}, "DSP_DSP_PANEL_SW_ASSIGN_OFF_VALUE", 0, base + 16, base + 23);
    }
    add({}, "DSP_CHANGED", 0, 288, 295);
    return csvOf(rows);
}

QByteArray structSizesText()
{
    QByteArray out;
    for (quint32 size : kStructSizes)
        out += QByteArray::number(size) + '\n';
    return out;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bitplacegen <resources folder>\n");
        return 2;
    }
    try {
        const QDir dir(args.at(1));
        if (!dir.mkpath(QStringLiteral("bitplace")))
            fail(QStringLiteral("cannot create %1/bitplace").arg(dir.path()));
        const Sets s = makeSets();
        const QPair<const char *, const Layout *> tables[] = {
            {"patch", &s.patch}, {"tone", &s.tone}, {"melody", &s.melody}, {"drum", &s.drum},
            {"layertone", &s.layerTone}, {"inst", &s.inst}, {"waveparam", &s.waveParam},
            {"wavedata", &s.waveData}, {"spec", &s.spec},
        };
        for (const auto &t : tables)
            writeFile(dir.filePath(QStringLiteral("bitplace/%1.csv").arg(QLatin1String(t.first))), csvOf(t.second->rows));
        writeFile(dir.filePath(QStringLiteral("bitplace/dsp.csv")), dspCsv());
        writeFile(dir.filePath(QStringLiteral("AllPsStructSizes.txt")), structSizesText());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bitplacegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
