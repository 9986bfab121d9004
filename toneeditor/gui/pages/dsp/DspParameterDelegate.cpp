/*
 * Builds lookup tables from the algorithm catalogue and answers item-list and default queries for
 * one current parameter. The tables are filled once per initialize call under a key of algorithm
 * name and element index. setMode then derives the current key from the container, and every
 * getter reads with that key, so an answer belongs to the latest setMode call.
 */
#include "toneeditor/gui/pages/dsp/DspParameterDelegate.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/DspAlgorithmList.h"
#include "toneeditor/data/DspParameterType.h"
#include "toneeditor/data/PsDataContainer.h"

namespace kov {
namespace ted {
namespace gui {

namespace Id = dman::sysex::PS::Id;

void DspParameterDelegate::initialize(const data::DspAlgorithmList *list)
{
    for (const data::DspAlgorithm &algorithm : list->algorithms()) {
        const QList<data::DspParameter> &parameters = algorithm.parameters.parameters7;
        for (int j = 0; j < parameters.size(); ++j) {
            const data::DspParameter &p = parameters.at(j);
            const Key key(algorithm.displayName, unsigned(j));
            m_specialDefaults.insert(key, unsigned(p.defaultValue));
            // A parameter without texts keeps only its default; the list getters then find no
            // entry and return empty lists.
            if (!p.type->hasStringValue())
                continue;
            QStringList texts;
            QList<unsigned int> values;
            QList<QPair<unsigned int, unsigned int>> ranges;
            // Both bounds are included and user values count from zero: minimum 1 and maximum 3
            // give users 0, 1 and 2. The three lists grow together, so one index means the same
            // item in each.
            for (int v = p.minimum; v <= p.maximum; ++v) {
                const int user = v - p.minimum;
                const int midi = p.type->userValueToMidiValue(user);
                const QPair<int, int> range = p.type->midiValueRange(midi);
                texts.append(p.type->getString(user));
                values.append(unsigned(midi));
                ranges.append({unsigned(range.first), unsigned(range.second)});
            }
            m_texts.insert(key, texts);
            m_values.insert(key, values);
            m_ranges.insert(key, ranges);
        }
    }
}

QStringList DspParameterDelegate::getStringList() const
{
    return m_texts.value(m_currentKey);
}

QList<unsigned int> DspParameterDelegate::getPsValueList() const
{
    return m_values.value(m_currentKey);
}

QList<QPair<unsigned int, unsigned int>> DspParameterDelegate::getRangedPsValueList() const
{
    return m_ranges.value(m_currentKey);
}

void DspParameterDelegate::setMode(const data::PsDataContainer *container, QVector<unsigned short>, int element)
{
    // The DSP parameters are top-level: the block path plays no part.
    const QString key = container->getKey(algorithmId(), {}, 0);
    QString algorithm = container->getData(key);
    // With no stored algorithm text, the container's default names the algorithm to look up.
    if (algorithm.isEmpty())
        algorithm = container->defaultPsString(key);
    m_currentKey = Key(algorithm, unsigned(element));
}

unsigned int DspParameterDelegate::specialDefaultValue() const
{
    // A key outside the tables yields 0.
    return m_specialDefaults.value(m_currentKey, 0);
}

unsigned int DspParameterDelegate::algorithmId() const
{
    return Id::Dsp::DSP_DSP_ALGORITHM;
}

unsigned int ToneDspParameterDelegate::algorithmId() const
{
    return Id::Tone::TONE_TONE_DSP_ALGORITHM;
}

} // namespace gui
} // namespace ted
} // namespace kov
