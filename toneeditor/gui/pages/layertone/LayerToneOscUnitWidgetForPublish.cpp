#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidgetForPublish.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/LayerToneSplits.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/pages/layertone/InitByWave.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidget.h"
#include "toneeditor/gui/pages/layertone/VariantConverter.h"

#include "ui_LayerToneOscUnitWidget.h"

#include <QDebug>
#include <QScopedValueRollback>

#include <algorithm>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LayerTone;
namespace Split = PS::Id::Split;

// A keyboard read that got no answer ends the wave change.
struct NoAnswer {};

// The Split set a table row stands for, envelope 0 only.
void fillSplit(data::PsDataContainer *split, const InitByWave &row)
{
    const auto put = [split](quint32 value, unsigned int id, const QVector<unsigned short> &block) {
        split->setData(unsigned(value), id, block, 0, false);
    };
    put(quint32(row.tvfCutoff), Split::SPLIT_TVF_CUTOFF, {});
    put(quint32(row.tvfResonance), Split::SPLIT_TVF_RESONANCE, {});
    put(quint32(row.tvfFilterType), Split::SPLIT_TVF_FILTER_TYPE, {});
    put(quint32(row.pitchKey), Split::SPLIT_PITCH_KEYCENT_PITCH_KEY, {});
    put(quint32(row.pitchCent), Split::SPLIT_PITCH_KEYCENT_PITCH_CENT, {});
    for (quint16 i = 0; i < row.pitchEnvLevels.size(); ++i) {
        put(row.pitchEnvLevels.at(i), Split::SPLIT_PITCH_ENV_LEVEL, {i});
        put(row.pitchEnvRates.value(i), Split::SPLIT_PITCH_ENV_RATE, {i});
    }
    for (quint16 i = 0; i < row.tvfEnvLevels.size(); ++i) {
        put(row.tvfEnvLevels.at(i), Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_LEVEL, {0, i});
        put(row.tvfEnvRates.value(i), Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_RATE, {0, i});
    }
    for (quint16 i = 0; i < row.tvaEnvLevels.size(); ++i) {
        put(row.tvaEnvLevels.at(i), Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL, {0, i});
        put(row.tvaEnvRates.value(i), Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE, {0, i});
    }
}

// The wave list's number of the wave a split number plays.
class SplitListNumber : public kov::VariantConverter
{
public:
    QVariant execute(QVariant value) override
    {
        return LayerToneOscUnitWidgetForPublish::listNumberOfSplit(value.toUInt());
    }
};

// What the wave list shows of a set whose wave it lacks: the wave of the
// set's stored split number (the converter's list number), the first item
// where the converter gives none.
QString waveOfSplit(const data::PsDataContainer *set, const EditorPartsComboBox *combo, int osc,
                    unsigned int splitNumberId, unsigned int uiNumberId, kov::VariantConverter *converter)
{
    const QVector<unsigned short> block{quint16(osc)};
    const int listNumber = converter->execute(set->getDataAsPsValue(splitNumberId, block, 0)).toInt();
    if (listNumber < 0)
        return combo->count() > 0 ? combo->itemText(0) : QString();
    return set->psValueToString(set->category(), uiNumberId, unsigned(listNumber), block, 0);
}

} // namespace

void LayerToneOscUnitWidgetForPublish::initialize()
{
    ui->pronounciationKeyOffLabel->hide();
    LayerToneOscUnitWidget::initialize();
}

unsigned int LayerToneOscUnitWidgetForPublish::splitNumberPsId() const
{
    return LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER;
}

unsigned int LayerToneOscUnitWidgetForPublish::readSplitNumber() const
{
    bool ok = false;
    comm::KeyboardCommunicatorTed *comm = psData()->keyboard();
    const unsigned int number = comm ? comm->receiveParameter(PS::LayerTone, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 0,
                                                              quint16(psData()->m_areaNumber), {quint16(m_osc)},
                                                              psData()->memType(), &ok)
                                     : 0;
    if (!ok)
        throw NoAnswer{};
    return number;
}

bool LayerToneOscUnitWidgetForPublish::splitOfRow(const data::PsDataContainer *row, unsigned int *split) const
{
    return data::LayerToneSplits::splitOfWave(row->getDataAsPsValue(LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER,
                                                                    {quint16(m_osc)}, 0),
                                              split);
}

void LayerToneOscUnitWidgetForPublish::partsToDefault(EditorPartsMixin *control)
{
    data::PsDataContainer *set = psData();
    if (control != waveSelector() || !set || !set->talksToKeyboard()) {
        LayerToneOscUnitWidget::partsToDefault(control);
        return;
    }
    // One act: every further row's wave change in it follows the Init By
    // Wave setting the shown set was answered.
    const UndoStep step(this);
    // The shown set at its default already changes no wave and asks the
    // keyboard nothing of its own, while each further row away from its
    // default takes the wave as it would alone, the shown set standing in
    // for it: the setting is asked for them here, through the shown set.
    const QString key = control->makePsDataKey(set);
    if (set->getData(key) == set->defaultPsString(key) && !m_page->initByWaveAskedInAct()) {
        const QList<data::PsDataContainer *> rows = set->linksReached();
        const bool rowsAway = std::any_of(rows.cbegin(), rows.cend(), [&](const data::PsDataContainer *row) {
            return row->category() == set->category() && row->getData(key) != row->defaultPsString(key);
        });
        if (rowsAway && !m_page->initByWaveFor(set))
            dman::comm::requestMessage(dman::comm::MessageKind::CommunicationError);
    }
    const QScopedValueRollback<bool> defaulting(m_defaulting, true);
    LayerToneOscUnitWidget::partsToDefault(control);
}

QString LayerToneOscUnitWidgetForPublish::shownWave(const data::PsDataContainer *row) const
{
    const QString held = row->getData(LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, {quint16(m_osc)}, 0);
    if (ui->splitUiNumber->positionOf(held) >= 0)
        return held;
    SplitListNumber converter;
    return waveOfSplit(row, ui->splitUiNumber, m_osc, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER,
                       LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, &converter);
}

void LayerToneOscUnitWidgetForPublish::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (widget != ui->splitUiNumber || !psData()) {
        LayerToneOscUnitWidget::setPsDataValueFromParts(widget, value);
        return;
    }
    data::PsDataContainer *set = psData();
    // A selected row is given no wave change where alone it would see
    // none, and keeps its split and its own settings: it holds the chosen
    // wave already, or, where the user chose the wave, its list shows that
    // wave already (a wave past the list shows as the wave of its split
    // number), and the choice of the wave a list shows changes nothing. A
    // Default changes a row that holds another wave, whatever its list
    // shows. A row the shown set stands in for was judged so by the act
    // that reached it. Each other row takes the split its wave plays and,
    // with Init By Wave on, the split's settings.
    const QString key = ui->splitUiNumber->makePsDataKey(set);
    const bool chosen = set->talksToKeyboard() && !m_defaulting;
    QList<const data::PsDataContainer *> kept;
    for (const data::PsDataContainer *row : set->linksReached()) {
        if (row->category() == set->category() && (row->getData(key) == value || (chosen && shownWave(row) == value)))
            kept.append(row);
    }
    // The change rewrites more than its controls show (pan, volume, the split
    // number, envelope steps without a dial): the edit's undo step holds every
    // key it wrote, on each synchronized oscillator too.
    // A set standing in for a row is not written itself.
    const auto changes = [&](const data::PsDataContainer *row, bool shown) {
        return shown || (row != set && row->category() == set->category() && !kept.contains(row));
    };
    EditorPartsMixin *wave = waveSelector();
    editEachReached([&](data::PsDataContainer *row, bool shown) {
        if (changes(row, shown))
            row->setData(value, wave->psId(), wave->getPsBlock(), wave->psIndex(), shown);
    });

    --set->m_sendCounter;
    try {
        // The keyboard tells which split the shown set's oscillator now
        // plays. It holds no further row's wave: each of those plays the
        // split the model's wave list names for its own wave, as the
        // keyboard derives it.
        const unsigned int shownSplit = set->talksToKeyboard() ? readSplitNumber() : 0;
        QHash<const data::PsDataContainer *, unsigned int> splits;
        editEachReached([&](data::PsDataContainer *row, bool shown) {
            unsigned int split = shownSplit;
            if (!changes(row, shown) || (!shown && !splitOfRow(row, &split)))
                return;
            row->setData(split, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, {quint16(m_osc)}, 0, false);
            splits.insert(row, split);
        });
        // Init By Wave is the keyboard's own setting, asked once the shown
        // set's wave changed; a further row follows what the act was
        // answered. Where the shown set's question went unanswered (and
        // was reported), no row takes the split's settings.
        const std::optional<bool> initByWaveOn = m_page->initByWaveFor(set);
        if (!initByWaveOn && set->talksToKeyboard())
            throw NoAnswer{};
        if (initByWaveOn.value_or(false))
            initByWave(splits);
    } catch (const NoAnswer &) {
        dman::comm::requestMessage(dman::comm::MessageKind::CommunicationError);
    }
    ++set->m_sendCounter;
}

void LayerToneOscUnitWidgetForPublish::initByWave(const QHash<const data::PsDataContainer *, unsigned int> &splits)
{
    // Each row takes the table row of the split it plays itself.
    QHash<unsigned int, data::PsDataContainer *> splitSets;
    QObject parent;
    const auto splitSet = [&](unsigned int number) -> data::PsDataContainer * {
        const auto made = splitSets.constFind(number);
        if (made != splitSets.constEnd())
            return made.value();
        bool found = false;
        const InitByWave row = InitByWave::loadFromResource(int(number), &found);
        data::PsDataContainer *split = nullptr;
        if (found) {
            split = new data::PsDataContainer(PS::Split, &parent);
            split->unlock();
            --split->m_sendCounter;
            fillSplit(split, row);
        } else {
            // The table covers the model's splits; a number past it has no
            // initial settings to take over.
            qDebug() << "Init By Wave: no row for split number" << number;
        }
        splitSets.insert(number, split);
        return split;
    };
    editEachReached([&](data::PsDataContainer *row, bool send) {
        const auto split = splits.constFind(row);
        if (split == splits.constEnd())
            return;
        if (const data::PsDataContainer *values = splitSet(split.value()))
            takeOverSplit(values, row, send);
    });
    reloadWithoutSplitNumber();
}

// ---------------------------------------------------------------- the wave list

int LayerToneOscUnitWidgetForPublish::listNumberOfSplit(unsigned int splitNumber)
{
    // The split list is read once and never changes: its inverse is built
    // once it is there.
    static QHash<unsigned int, int> inverse;
    static int builtFrom = -1;
    const QHash<unsigned int, unsigned int> &numbers = LayerToneEditorWidget::s_layerSplitActualNumbers;
    if (builtFrom != numbers.size()) {
        inverse.clear();
        for (auto it = numbers.constBegin(); it != numbers.constEnd(); ++it) {
            const auto found = inverse.constFind(it.value());
            if (found == inverse.constEnd() || int(it.key()) < found.value())
                inverse.insert(it.value(), int(it.key()));
        }
        builtFrom = int(numbers.size());
    }
    return inverse.value(splitNumber, -1);
}

void LayerToneOscUnitWidgetForPublish::reloadWidget(EditorPartsMixin *control)
{
    if (control != waveSelector()) {
        LayerToneOscUnitWidget::reloadWidget(control);
        return;
    }
    SplitListNumber converter;
    reloadSplitNumberWidget(getPsData(control), psData(), ui->splitUiNumber, m_osc, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER,
                            LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, &converter);
}

QString LayerToneOscUnitWidgetForPublish::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    if (control != waveSelector())
        return LayerToneOscUnitWidget::textOf(control, set);
    return shownWave(&set);
}

void LayerToneOscUnitWidgetForPublish::reloadSplitNumberWidget(QString text, data::PsDataContainer *set,
                                                               EditorPartsComboBox *combo, int osc,
                                                               unsigned int splitNumberId, unsigned int uiNumberId,
                                                               kov::VariantConverter *converter)
{
    if (combo->positionOf(text) >= 0) {
        combo->setValueFromString(text);
        return;
    }
    combo->setValueFromString(waveOfSplit(set, combo, osc, splitNumberId, uiNumberId, converter));
    set->setData(combo->makePsDataKey(set), combo->getWidgetValueAsString());
}

} // namespace gui
} // namespace ted
} // namespace kov
