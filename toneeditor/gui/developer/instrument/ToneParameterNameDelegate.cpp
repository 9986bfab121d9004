/*
 * Supplies the timbre number names for a tone, one list per timbre category, with one current
 * category picking the list handed out. The lists are built once by initialize() and stay empty
 * before it. After that setMode() reads the timbre type from the set asked about and moves the
 * current category, so it has to run before a list is read for another set.
 */
#include "toneeditor/gui/developer/instrument/ToneParameterNameDelegate.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataList.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Tone;

const QList<TimbreInfo> &timbreInfoList()
{
    static const QList<TimbreInfo> list = {
        {PS::Melody, "Melody", 0},   {PS::Drum, "Drum", 2},       {PS::Piano, "Piano", 1},
        {PS::LMMelody, "LMMelody", 3}, {PS::LMPiano, "LMPiano", 4}, {PS::LayerTone, "LayerTone", 5},
    };
    return list;
}

void ToneParameterNameDelegate::initialize()
{
    auto &table = data::PsItemStringTable::s_instance;
    // With ten Preset names, the first generated name, PresetData0, gets value 10.
    m_current = timbreInfoList().first().category;
    for (const TimbreInfo &row : timbreInfoList()) {
        const auto &info = PS::PsUtility::categoryInfo(row.category);
        QStringList names = table.getPresetPsList(row.category).m_names;
        for (int i = 0; i < info.preset.count; ++i)
            names.append(QStringLiteral("%1PresetData%2").arg(info.name).arg(i));
        names += table.getPreset2PsList(row.category).m_names;
        QList<unsigned int> values;
        for (int i = 0; i < names.size(); ++i)
            values.append(unsigned(i));
        m_names.insert(row.category, names);
        m_values.insert(row.category, values);
    }
}

void ToneParameterNameDelegate::setTimbreNumList(const QString &type)
{
    for (const TimbreInfo &row : timbreInfoList()) {
        // Only the table's side is lowered here, so the caller must pass lower-case text, as
        // followType() does.
        if (PS::PsUtility::categoryInfo(row.category).name.toLower() == type) {
            m_current = row.category;
            return;
        }
    }
    m_current = timbreInfoList().first().category;
}

void ToneParameterNameDelegate::followType(const data::PsDataContainer *set, unsigned int typeId)
{
    // Without a set the category chosen last stays in force.
    if (set)
        setTimbreNumList(set->getData(typeId, {}, 0).toLower());
}

void KeyOnToneParameterNameDelegate::setMode(const data::PsDataContainer *set, QVector<unsigned short>, int)
{
    followType(set, Id::TONE_TONE_KEYON_TIMBRE_TYPE);
}

void KeyOffToneParameterNameDelegate::setMode(const data::PsDataContainer *set, QVector<unsigned short>, int)
{
    followType(set, Id::TONE_TONE_KEYOFF_TIMBRE_TYPE);
}

} // namespace gui
} // namespace ted
} // namespace kov
