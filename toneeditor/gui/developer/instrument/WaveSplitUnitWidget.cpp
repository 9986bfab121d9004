#include "toneeditor/gui/developer/instrument/WaveSplitUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/WaveSplitEditorWidget.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_WaveSplitUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Split;

// The controls bound by the table; the three offset faders show their
// value around the middle of their range.
constexpr PartsBinding kWaveSplitBindings[] = {
    {"waveNumber", Id::SPLIT_WAVE_SPLITS_WAVE_NUMBER},
    {"freqOffset", Id::SPLIT_WAVE_SPLITS_GAIN_OFFSET},
    {"cutoff", Id::SPLIT_WAVE_SPLITS_CUTOFF_OFFSET},
    {"tvaOffset", Id::SPLIT_WAVE_SPLITS_AMP_OFFSET},
    {"keyRangeHigh", Id::SPLIT_WAVE_SPLITS_KEY_HIGH},
    {"waveStartType", Id::SPLIT_WAVE_SPLITS_WAVE_START_TYPE},
    {"waveLoopType", Id::SPLIT_WAVE_SPLITS_WAVE_LOOP_TYPE},
    {"kffEnvType", Id::SPLIT_WAVE_SPLITS_KFF_ENV_NUMBER},
    {"tvfEnvType", Id::SPLIT_WAVE_SPLITS_TVF_ENV_NUMBER},
    {"tvaEnvType", Id::SPLIT_WAVE_SPLITS_TVA_ENV_NUMBER},
};

const QString kCopyName = QStringLiteral("WaveSplitBlock");

} // namespace

WaveSplitUnitWidget::WaveSplitUnitWidget(int blockNumber, EditorWidgetBase *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::WaveSplitUnitWidget>())
    , m_blockNumber(blockNumber)
{
    ui->setupUi(this);
}

WaveSplitUnitWidget::~WaveSplitUnitWidget() = default;

void WaveSplitUnitWidget::initialize()
{
    bindParts(kWaveSplitBindings, QVector<unsigned short>{quint16(m_blockNumber)});
    ui->waveNumber->editorCategory = PS::WaveParam;
    ui->waveNumber->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));
    const auto &info = PS::PsUtility::categoryInfo(PS::Split);
    const struct {
        SimpleFader *fader;
        unsigned int id;
    } offsets[] = {{ui->freqOffset, Id::SPLIT_WAVE_SPLITS_GAIN_OFFSET},
                   {ui->cutoff, Id::SPLIT_WAVE_SPLITS_CUTOFF_OFFSET},
                   {ui->tvaOffset, Id::SPLIT_WAVE_SPLITS_AMP_OFFSET}};
    for (const auto &o : offsets) {
        const auto &row = info.attrib(o.id);
        o.fader->setupByPsAttribute(row);
        o.fader->m_displayOffset = row.defaultValue;
    }
    if (EditorWidgetBase *page = parentUnit())
        setPsData(page->psData());
    const QString name = QStringLiteral("WaveSplit %1").arg(m_blockNumber + 1);
    addContextMenuItem(QStringLiteral("Copy %1 (except KeyRange)").arg(name), SLOT(copyWaveSplitBlock()), this);
    addContextMenuItem(QStringLiteral("Paste %1 (except KeyRange)").arg(name), SLOT(pasteWaveSplitBlock()), this);
}

void WaveSplitUnitWidget::setBlockNumber(int n)
{
    ui->rootGroupBox->setTitle(QStringLiteral("Split %1").arg(n + 1));
    m_blockNumber = n;
    for (EditorPartsMixin *control : qAsConst(m_parts))
        control->setPsBlock({quint16(n)});
    // The last split always ends on the top key.
    ui->keyRangeHigh->setEnabled(n != 15);
    reload();
}

void WaveSplitUnitWidget::reloadKeyRange()
{
    if (!m_psData)
        return;
    storeMissingKeyHigh();
    // The fader emits what it is set to; locked, that is not taken for an
    // edit and written back.
    m_psData->lock();
    reloadWidget(ui->keyRangeHigh);
    m_psData->unlock();
}

void WaveSplitUnitWidget::storeMissingKeyHigh()
{
    const QString key = ui->keyRangeHigh->makePsDataKey(m_psData);
    if (!m_psData->existData(key))
        m_psData->setData(key, QString::number(ui->keyRangeHigh->m_maximum));
}

void WaveSplitUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (widget != ui->keyRangeHigh) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        return;
    }
    // The page writes every key range again while the edit is written: the
    // keyboard is told each key once, with the value the set keeps, the
    // edited one first, and not the edited key a second time.
    const QString key = ui->keyRangeHigh->makePsDataKey(m_psData);
    QHash<const data::PsDataContainer *, QString> before;
    for (const data::PsDataContainer *set : m_psData->linksReached())
        before.insert(set, set->getData(key));
    const data::PsDataContainer::MessagesOnce once(m_psData);
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
    updateLinkedKeySplits(key, before);
}

// The page has made the shown set's ranges consistent while the edit was
// written; the selected rows' sets have the edit only once it is written.
void WaveSplitUnitWidget::updateLinkedKeySplits(const QString &key,
                                                const QHash<const data::PsDataContainer *, QString> &before)
{
    if (auto *page = qobject_cast<WaveSplitEditorWidget *>(parentUnit()))
        page->updateLinkedKeySplits(key, before);
}

void WaveSplitUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    if (control == ui->keyRangeHigh && m_psData)
        storeMissingKeyHigh();
    EditorWidgetBase::reloadWidget(control);
}

void WaveSplitUnitWidget::copyWaveSplitBlock()
{
    copyFromSelectedBlock({quint16(m_blockNumber)}, QStringLiteral("SPLIT_WAVE_SPLITS_(?!KEY_)"), kCopyName);
}

void WaveSplitUnitWidget::pasteWaveSplitBlock()
{
    pasteToSelectedBlock({quint16(m_blockNumber)}, kCopyName);
    reload();
}

} // namespace gui
} // namespace ted
} // namespace kov
