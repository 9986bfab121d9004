/*
 * Turns the bit-placement rows of a category into a map from parameter id, block numbers and
 * element to a bit range, and builds a default image alongside it. Callers get the shared layout
 * from of(), look up a field and hand it to read() or write() together with an image they own. The
 * name functions go through the same map, one element at a time. A layout does not change once its
 * constructor has run, so only the lookup in of() takes a lock.
 */
#include "tests/support/EmulatorSetLayout.h"

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/BitStreamHandler.h"
#include "toneeditor/data/PsStructSizeHandler.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringView>

#include <memory>

namespace kov {
namespace test {

namespace PS = dman::sysex::PS;

namespace {

// The ASCII space. It pads a short name and stands in for a name element that has no field.
constexpr quint32 kBlank = 32;

// The parameter that names a set of the category, -1 for none: the same
// names the data selector and the parameter lists show.
int nameIdOf(int category)
{
    switch (category) {
    case PS::Tone: return int(PS::Id::Tone::TONE_TONE_NAME);
    case PS::Patch: return int(PS::Id::Patch::PATCH_ETC_NAME);
    case PS::Dsp: return int(PS::Id::Dsp::DSP_DSP_NAME);
    default: return -1;
    }
}

} // namespace

// The lock is held while a layout is built, so two threads asking for the same category cannot
// build it twice. The map is static and owns the layouts, so a returned pointer stays good after
// the lock is gone.
const EmulatorSetLayout *EmulatorSetLayout::of(int category)
{
    if (!PS::isCategory(category))
        return nullptr;
    static QMutex mutex;
    static std::map<int, std::unique_ptr<EmulatorSetLayout>> layouts;
    QMutexLocker lock(&mutex);
    auto it = layouts.find(category);
    if (it == layouts.end()) {
        std::unique_ptr<EmulatorSetLayout> layout(new EmulatorSetLayout(category));
        // A layout without fields is kept as null, so later calls for that category find the entry
        // and do not parse the tables again.
        if (layout->m_fields.empty())
            layout.reset();
        it = layouts.emplace(category, std::move(layout)).first;
    }
    return it->second.get();
}

EmulatorSetLayout::EmulatorSetLayout(int category)
{
    const PS::Category c = PS::Category(category);
    const ted::data::BitPlaceTable rows = ted::data::BitPlaceCsvHandler::table(PS::PsUtility::bitPlaceCsvPath(c));
    const quint32 size = ted::data::PsStructSizeHandler::get(c);
    if (rows.isEmpty() || size == 0)
        return;
    // The image needs its full size before the loop, because write() refuses a field past the end.
    // Bits that no row covers stay 0.
    m_default = QByteArray(qsizetype(size), '\0');
    for (const ted::data::BitPlaceRow &row : rows) {
        // "outer:inner|NAME|element"; a key without blocks starts with "|".
        const QList<QStringView> parts = QStringView(row.key).split(u'|');
        if (parts.size() != 3)
            continue;
        const std::optional<unsigned int> id = PS::PsUtility::findId(c, parts.at(1).toString());
        bool elementOk = false;
        const int element = parts.at(2).toInt(&elementOk);
        if (!id || !elementOk)
            continue;
        // Unused block places stay 0 to match the key a lookup builds: "2:5|NAME|3" gives blocks
        // {2, 5, 0, 0} and element 3, and "|NAME|0" gives four zeros. A fifth block or one that is
        // not a number drops the whole row.
        std::array<int, 4> blocks{{0, 0, 0, 0}};
        int depth = 0;
        bool blocksOk = true;
        for (QStringView b : parts.at(0).split(u':', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = b.toInt(&ok);
            if (!ok || depth >= 4) {
                blocksOk = false;
                break;
            }
            blocks[size_t(depth++)] = n;
        }
        if (!blocksOk)
            continue;
        const Field field{row.firstBit, row.lastBit};
        m_fields[Key{int(*id), blocks, element}] = field;
        write(m_default, field, ::PsGetParameterAttrib(c, *id).defaultValue);
    }
    m_nameId = nameIdOf(category);
    if (m_nameId >= 0)
        m_nameLength = ::PsGetParameterAttrib(c, quint32(m_nameId)).elementCount;
}

const EmulatorSetLayout::Field *EmulatorSetLayout::field(int id, const std::array<int, 4> &blocks, int element) const
{
    const auto it = m_fields.find(Key{id, blocks, element});
    return it == m_fields.end() ? nullptr : &it->second;
}

// Without a name the length is 0, so the loop does not run and the id -1 is not looked up.
QVector<quint32> EmulatorSetLayout::name(const QByteArray &image) const
{
    QVector<quint32> values;
    for (int i = 0; i < m_nameLength; ++i) {
        const Field *f = field(m_nameId, {{0, 0, 0, 0}}, i);
        values.append(f ? read(image, *f) : kBlank);
    }
    return values;
}

// Works on its own copy of the image. With four name elements "AB" is written as 65, 66, 32, 32;
// longer text is cut. The mask keeps seven bits, so a character 0xE9 is stored as 0x69.
QByteArray EmulatorSetLayout::withName(QByteArray image, const QString &name) const
{
    for (int i = 0; i < m_nameLength; ++i) {
        if (const Field *f = field(m_nameId, {{0, 0, 0, 0}}, i))
            write(image, *f, i < name.size() ? (name.at(i).unicode() & 0x7F) : kBlank);
    }
    return image;
}

quint32 EmulatorSetLayout::read(const QByteArray &image, const Field &field)
{
    return BitStreamHandler::read(image, field.firstBit, field.lastBit);
}

// The test compares the byte of the last bit with the size: in a 10-byte image bit 79 is in byte 9
// and is accepted, bit 80 is in byte 10 and is refused.
bool EmulatorSetLayout::write(QByteArray &image, const Field &field, quint32 value)
{
    // A set never grows by a parameter write: a field past its end is not
    // part of the set the keyboard holds.
    if (qsizetype(field.lastBit / 8) >= image.size())
        return false;
    return BitStreamHandler::write(image, value, field.firstBit, field.lastBit);
}

} // namespace test
} // namespace kov
