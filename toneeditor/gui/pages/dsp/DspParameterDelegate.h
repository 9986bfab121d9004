#pragma once

#include "toneeditor/data/PsItemStringTable.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kov {
namespace ted {
namespace data {
class DspAlgorithmList;
}
namespace gui {

// The item lists and defaults of a DSP block's parameter7 elements, which
// depend on the block's algorithm: the parameter set calls setMode before
// each conversion of an element, and the delegate answers with the list of
// the parameter the set's current algorithm places at that element (none for
// a number, so the set shows and sends it as it is) and its default.
// Registered by the DSP page for its category; the item table owns it.
class DspParameterDelegate : public data::PsItemStringTable::Delegate
{
public:
    // (display name of the algorithm, element index)
    using Key = QPair<QString, unsigned int>;

    // Tables of every 7-bit parameter of every algorithm of the catalogue.
    void initialize(const data::DspAlgorithmList *list);

    QStringList getStringList() const override;
    QList<unsigned int> getPsValueList() const override;
    QList<QPair<unsigned int, unsigned int>> getRangedPsValueList() const override;
    void setMode(const data::PsDataContainer *container, QVector<unsigned short> blockPath, int element) override;
    bool hasSpecialDefaultValue() const override { return true; }
    unsigned int specialDefaultValue() const override;

    // The algorithm parameter of the delegate's category.
    virtual unsigned int algorithmId() const;

    Key currentKey() const { return m_currentKey; }

private:
    Key m_currentKey{QString(), 0};
    QHash<Key, QStringList> m_texts;
    QHash<Key, QList<unsigned int>> m_values;
    QHash<Key, QList<QPair<unsigned int, unsigned int>>> m_ranges;
    QHash<Key, unsigned int> m_specialDefaults;
};

// The same for the DSP block inside a tone.
class ToneDspParameterDelegate : public DspParameterDelegate
{
public:
    unsigned int algorithmId() const override;
};

} // namespace gui
} // namespace ted
} // namespace kov
