#include "tools/emptyfiles/EmptyFiles.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsStructSizeHandler.h"

namespace kov {
namespace tools {

using dman::data::DataCategory;
using dman::data::KeyboardInfo;
using dman::file::JdFileBody;
namespace PS = dman::sysex::PS;

namespace {

void appendLe32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// First user area of each melody type: the melody category picks its empty
// file by the type of the area.
const int kMelodyTypeFirstAreas[] = {0, 20, 70, 90, 110, 130};

} // namespace

QByteArray emptyPhrase()
{
    constexpr quint32 kTicksPerQuarter = 96;
    constexpr quint8 kBeatsPerMeasure = 4;
    constexpr quint32 kMeasure = kTicksPerQuarter * kBeatsPerMeasure;
    constexpr quint8 kLongDelta = 0xFF;
    constexpr quint8 kEndOfPhrase = 0xFC;

    QByteArray records;
    // A delta of a whole measure does not fit one byte: a long-delta record
    // carries it, split around its marker.
    records.append(char(kMeasure & 0xff));
    records.append(char(kLongDelta));
    records.append(char((kMeasure >> 8) & 0xff));
    records.append(char((kMeasure >> 16) & 0xff));
    records.append(char((kMeasure >> 24) & 0xff));
    records.append(char(0));
    records.append(char(kEndOfPhrase));
    records.append(3, '\0');

    QByteArray phrase("PMOR");
    appendLe32(phrase, quint32(34 + records.size()));
    appendLe32(phrase, 1);
    appendLe32(phrase, kMeasure);
    phrase.append(char(0));
    phrase.append(char(kTicksPerQuarter));
    phrase.append(char(kBeatsPerMeasure));
    phrase.append(3, '\0');
    phrase.append("Untitled    ", 12);
    phrase.append(records);
    return phrase;
}

QByteArray emptyBody(PS::Category category)
{
    if (category == PS::PhraseDir)
        return emptyPhrase();
    // Every parameter at its attribute default, packed by the category's
    // bit-placement table; a category without one (the directories) is
    // all zero bytes of its struct size.
    if (ted::data::BitPlaceCsvHandler::table(PS::PsUtility::bitPlaceCsvPath(category)).isEmpty())
        return QByteArray(int(ted::data::PsStructSizeHandler::get(category)), '\0');
    const ted::data::PsDataContainer defaults(category);
    return ted::data::PsAllParameterHandler::psDataToBinary(&defaults);
}

QList<EmptyFile> makeEmptyFiles()
{
    KeyboardInfo *const previous = KeyboardInfo::sm_nowKeyboard;
    QList<EmptyFile> files;
    // One entry per resource folder: the entries before 1.10 share "586".
    const QList<KeyboardInfo *> models = {dman::data::rk586Info(), dman::data::rk586v0110Info()};
    for (KeyboardInfo *model : models) {
        KeyboardInfo::sm_nowKeyboard = model;
        for (const auto &row : model->dataCategoryInfoList) {
            const DataCategory *category = row.category;
            QList<int> areas = {0};
            if (category == dman::data::melodyDataCategory())
                areas = QList<int>(std::begin(kMelodyTypeFirstAreas), std::end(kMelodyTypeFirstAreas));
            for (int area : areas) {
                QSharedPointer<dman::file::JdFile> file = category->getFileFormatter();
                QList<JdFileBody> bodies;
                for (PS::Category c : category->psIdList())
                    bodies.append(JdFileBody(c, emptyBody(c)));
                file->setDataList(bodies);
                QString path = category->emptyDataResourcePath(area);
                path.remove(0, 2); // ":/"
                files.append({path, file});
            }
        }
    }
    KeyboardInfo::sm_nowKeyboard = previous;
    return files;
}

} // namespace tools
} // namespace kov
