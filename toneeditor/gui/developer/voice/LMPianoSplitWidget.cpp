#include "toneeditor/gui/developer/voice/LMPianoSplitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_LMPianoSplitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LMPiano;

// Bound in this order, on the block (channel, key, split); the same order
// moves them to another key.
constexpr PartsBinding kBindings[] = {
    {"splitNumber", LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_NUMBER},
    {"splitLevel", LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_MAX_LEVEL},
    {"velocityLow", LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_LOW},
    {"velocityHigh", LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_HIGH},
    {"levelCurve", LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_CURVE_TBL},
    {"depth", LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_DEPTH},
};

} // namespace

LMPianoSplitWidget::LMPianoSplitWidget(int channel, int key, int split, EditorWidgetBase *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LMPianoSplitWidget>())
    , m_channel(channel)
    , m_key(key)
    , m_split(split)
{
    ui->setupUi(this);
}

LMPianoSplitWidget::~LMPianoSplitWidget() = default;

EditorWidgetBase::Category LMPianoSplitWidget::category() const
{
    return PS::LMPiano;
}

void LMPianoSplitWidget::reloadListItems_Substance()
{
    data::PsItemStringTable::s_instance.assignTableList({PS::LMPiano, LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_CURVE_TBL});
}

void LMPianoSplitWidget::initialize()
{
    // The titles count from 1, the split indexes from 0.
    ui->groupBox->setTitle(QStringLiteral("Split %1").arg(m_split + 1));
    bindParts(kBindings, {static_cast<unsigned short>(m_channel), static_cast<unsigned short>(m_key),
                          static_cast<unsigned short>(m_split)});
}

void LMPianoSplitWidget::setLMPianoSplitKeyNum(unsigned int key)
{
    // Choosing a key only shows its values. A control announces what it
    // settles on (a fader always, a list when its item changes): locked,
    // the set takes none of that for an edit, so the key's values are
    // neither written back, filled with defaults nor sent, and no step is
    // recorded.
    const data::PsDataContainer::Locked showOnly(m_psData);
    for (const PartsBinding &row : kBindings) {
        EditorPartsMixin *control = findParts(QLatin1String(row.objectName));
        if (!control || !control->isBound())
            continue;
        QVector<unsigned short> block = control->getPsBlock();
        block[1] = static_cast<unsigned short>(key);
        control->setPsBlock(block);
        reloadWidget(control);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
