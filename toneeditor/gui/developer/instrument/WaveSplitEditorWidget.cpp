#include "toneeditor/gui/developer/instrument/WaveSplitEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/instrument/KeySplitView.h"
#include "toneeditor/gui/developer/instrument/WaveSplitUnitWidget.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include "ui_WaveSplitEditorWidget.h"

#include <QHBoxLayout>
#include <QMutex>

#include <optional>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Split;

constexpr int kSplits = 16;
constexpr int kUnits = 4;

// The update's own writes change the key parameters again; those nested
// requests, from this page or any other, end at this guard.
QMutex &updateGuard()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

WaveSplitEditorWidget::WaveSplitEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::WaveSplitEditorWidget>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("WaveSplitEditor"));
}

WaveSplitEditorWidget::~WaveSplitEditorWidget() = default;

KeySplitView *WaveSplitEditorWidget::keySplitView() const
{
    return ui->keySplitView;
}

void WaveSplitEditorWidget::initialize()
{
    data::PsItemStringTable::s_instance.assignPsList(qMakePair(PS::Split, Id::SPLIT_WAVE_SPLITS_WAVE_NUMBER),
                                                     PS::WaveParam);
    if (m_psData) {
        connect(m_psData,
                qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(
                          &WaveSplitEditorWidget::updateKeySplit));
    }
    connect(ui->blockSelectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WaveSplitEditorWidget::changeSplitNumbers);
    m_units.clear();
    auto *layout = new QHBoxLayout;
    for (int i = 0; i < kUnits; ++i) {
        auto *unit = new WaveSplitUnitWidget(i, this);
        initializeSubUnit(unit);
        layout->addWidget(unit);
        m_units.append(unit);
    }
    ui->unitFrame->setLayout(layout);
    if (m_psData)
        ui->psNameLabel->setText(m_psData->name());
    changeSplitNumbers(ui->blockSelectComboBox->currentIndex());
}

void WaveSplitEditorWidget::changeSplitNumbers(int index)
{
    for (int i = 0; i < m_units.size(); ++i)
        m_units.at(i)->setBlockNumber(qMax(0, index) * kUnits + i);
}

void WaveSplitEditorWidget::reload()
{
    EditorWidgetBase::reload();
    updateKeySplit();
}

void WaveSplitEditorWidget::updateKeySplit(PS::Category, unsigned int id, const dman::sysex::BlockNumber &,
                                           unsigned int)
{
    if (id == Id::SPLIT_WAVE_SPLITS_KEY_LOW || id == Id::SPLIT_WAVE_SPLITS_KEY_HIGH)
        updateKeySplit();
}

// The upper keys a set holds, made to rise strictly, the last ending on the
// last key.
QList<int> WaveSplitEditorWidget::risingUpperKeys(const data::PsDataContainer *set)
{
    const quint32 top = PS::PsUtility::categoryInfo(PS::Split).attrib(Id::SPLIT_WAVE_SPLITS_KEY_HIGH).maximum;
    // A damaged set can hold any number up to 2^32 - 1 here. Every upper key
    // beyond the last key ends its split on the last key alike, so it reads
    // as one key past it: the ranges built below can neither wrap round nor
    // turn negative and overlap, and the view gets borders it can draw.
    QList<int> upper;
    for (int n = 0; n < kSplits; ++n)
        upper.append(int(qMin(set->getDataAsUInt(Id::SPLIT_WAVE_SPLITS_KEY_HIGH, {quint16(n)}, 0), top + 1)));
    for (int n = 1; n < kSplits; ++n) {
        if (upper[n] <= upper[n - 1])
            upper[n] = upper[n - 1] + 1;
    }
    upper[kSplits - 1] = 127;
    return upper;
}

void WaveSplitEditorWidget::writeKeyRanges(data::PsDataContainer *set, const QList<int> &upper, bool send)
{
    const quint32 top = PS::PsUtility::categoryInfo(PS::Split).attrib(Id::SPLIT_WAVE_SPLITS_KEY_HIGH).maximum;
    for (int n = 0; n < kSplits; ++n) {
        const quint32 low = qMin(n == 0 ? 0u : quint32(upper[n - 1] + 1), top);
        const quint32 high = qMin(quint32(upper[n]), top);
        set->setData(low, Id::SPLIT_WAVE_SPLITS_KEY_LOW, {quint16(n)}, 0, send);
        set->setData(high, Id::SPLIT_WAVE_SPLITS_KEY_HIGH, {quint16(n)}, 0, send);
    }
}

void WaveSplitEditorWidget::updateKeySplit()
{
    if (!m_psData || !updateGuard().tryLock())
        return;
    const QList<int> upper = risingUpperKeys(m_psData);
    // An undo or redo puts back the keys as they were, each in turn: the
    // ranges between two of them are no state the set held, and ordering
    // them, or filling in an upper key the set does not hold, would store
    // and send keys the step never wrote. It is shown as it stands.
    const bool restoring = EditorPartsUndoBufferItem::isAssigning();
    if (!restoring) {
        // The ranges are the shown set's own: a selected row's set makes its
        // own consistent once a key edit has reached it.
        const data::PsDataContainer::LinksHeld shownSetOnly;
        writeKeyRanges(m_psData, upper, true);
    }
    {
        std::optional<data::PsDataContainer::Locked> showOnly;
        if (restoring)
            showOnly.emplace(m_psData);
        for (WaveSplitUnitWidget *unit : qAsConst(m_units))
            unit->reloadKeyRange();
    }
    ui->keySplitView->setSplitBorders(upper);
    ui->keySplitView->repaint();
    updateGuard().unlock();
}

void WaveSplitEditorWidget::updateLinkedKeySplits(const QString &key,
                                                  const QHash<const data::PsDataContainer *, QString> &before)
{
    // The shown set's ranges were ordered while the edit was written; each
    // further selected row's set orders its own where the edit changed it,
    // as the row's own change of the key orders it when the row is shown.
    editEachReached([&](data::PsDataContainer *set, bool shown) {
        const auto was = before.constFind(set);
        if (!shown && set->category() == PS::Split && (was == before.constEnd() || *was != set->getData(key)))
            writeKeyRanges(set, risingUpperKeys(set), false);
    });
}

} // namespace gui
} // namespace ted
} // namespace kov
