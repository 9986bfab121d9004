#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <map>
#include <tuple>

namespace kov {
namespace test {

// Where each parameter of a category's sets lies in a set's image, read from
// the program's bit-placement tables, so that the keyboard emulator keeps one
// memory behind its parameter messages and its bulk sessions: a parameter
// message reads or writes the bits of its field in the image that a bulk
// session moves whole. Layouts are built once per category, on first use,
// safely from any thread, and only read afterwards.
class EmulatorSetLayout
{
public:
    struct Field {
        quint32 firstBit = 0;
        quint32 lastBit = 0;
    };

    // The layout of the category's sets; null for a category whose sets have
    // no bit-placement table (their images are opaque to the emulator).
    static const EmulatorSetLayout *of(int category);

    // The field of one value (block numbers outermost first, padded with 0
    // as a parameter message carries them); null when the image has none.
    const Field *field(int id, const std::array<int, 4> &blocks, int element) const;

    // An image of the category's size with every parameter at its default.
    const QByteArray &defaultImage() const { return m_default; }

    // Whether the sets carry their name among their parameters (a tone, a
    // stage setting, a DSP set), and the id of that name.
    bool carriesName() const { return m_nameId >= 0; }
    int nameId() const { return m_nameId; }
    // The name's values as the image holds them; empty without a name.
    QVector<quint32> name(const QByteArray &image) const;
    // The image with the name's values set to the text's characters, padded
    // with blanks; the image as it was when the sets carry no name.
    QByteArray withName(QByteArray image, const QString &name) const;

    static quint32 read(const QByteArray &image, const Field &field);
    // False, with the image unchanged, when the field lies beyond it.
    static bool write(QByteArray &image, const Field &field, quint32 value);

private:
    using Key = std::tuple<int, std::array<int, 4>, int>;

    explicit EmulatorSetLayout(int category);

    std::map<Key, Field> m_fields;
    QByteArray m_default;
    int m_nameId = -1;
    int m_nameLength = 0;
};

} // namespace test
} // namespace kov
