#pragma once

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/PsItemStringTable.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace kov {
namespace ted {
namespace gui {

// One timbre type of a tone: the category its timbre comes from, the
// type's name (the category's name) and the value the type parameter holds.
struct TimbreInfo {
    dman::sysex::PS::Category category;
    const char *name;
    unsigned int typeValue;
};

// The six timbre types in list order (not the order of their values).
const QList<TimbreInfo> &timbreInfoList();

// The names a tone's timbre number offers: those of the category of the
// timbre type chosen beside it (Preset names, one generated name per
// Preset area, then Preset2 names), each worth its position.
class ToneParameterNameDelegate : public data::PsItemStringTable::Delegate
{
public:
    ToneParameterNameDelegate() = default;

    void initialize();
    // The category whose lower-case name is the text; Melody, the first
    // type, when none is.
    void setTimbreNumList(const QString &type);
    dman::sysex::PS::Category currentCategory() const { return m_current; }

    QStringList getStringList() const override { return m_names.value(m_current); }
    QList<unsigned int> getPsValueList() const override { return m_values.value(m_current); }
    void setMode(const data::PsDataContainer *, QVector<unsigned short>, int) override {}

protected:
    void followType(const data::PsDataContainer *set, unsigned int typeId);

private:
    dman::sysex::PS::Category m_current = dman::sysex::PS::Melody;
    QHash<dman::sysex::PS::Category, QStringList> m_names;
    QHash<dman::sysex::PS::Category, QList<unsigned int>> m_values;
};

// Follows the key-on timbre type of the set asked about.
class KeyOnToneParameterNameDelegate : public ToneParameterNameDelegate
{
public:
    void setMode(const data::PsDataContainer *set, QVector<unsigned short>, int) override;
};

// Follows the key-off timbre type of the set asked about.
class KeyOffToneParameterNameDelegate : public ToneParameterNameDelegate
{
public:
    void setMode(const data::PsDataContainer *set, QVector<unsigned short>, int) override;
};

} // namespace gui
} // namespace ted
} // namespace kov
