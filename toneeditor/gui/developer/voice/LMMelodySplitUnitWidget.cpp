/*
 * Edits the key range of a single melody split and holds its velocity split units. The split index
 * given to the constructor becomes the block that selects this split's values, both for binding
 * and for copy and paste. Copying fills a named buffer, and pasting writes that buffer to this
 * split's block and then reloads the unit.
 */
#include "toneeditor/gui/developer/voice/LMMelodySplitUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/developer/voice/LMMelodyVelocitySplitUnitWidget.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_LMMelodySplitUnitWidget.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LMMelody;

constexpr int kVelocitySplits = 4;

constexpr PartsBinding kBindings[] = {
    {"keyRangeLow", LMMELODY_MELODY_SPLITS_KEY_RANGE_LOW},
    {"keyRangeHigh", LMMELODY_MELODY_SPLITS_KEY_RANGE_HIGH},
};

// The name has no split index, so what split 2 copied can be pasted onto split 5, and a later copy
// from another split uses the same buffer.
const QString kBufferName = QStringLiteral("Split");

} // namespace

LMMelodySplitUnitWidget::LMMelodySplitUnitWidget(int split, EditorWidgetBase *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LMMelodySplitUnitWidget>())
    , m_split(split)
{
    ui->setupUi(this);
    ui->rootGroupBox->setTitle(QString::number(split));
}

LMMelodySplitUnitWidget::~LMMelodySplitUnitWidget() = default;

EditorWidgetBase::Category LMMelodySplitUnitWidget::category() const
{
    return PS::LMMelody;
}

void LMMelodySplitUnitWidget::initialize()
{
    // The block is the path to the values: the unit for split 3 binds both key range controls with
    // {3}.
    bindParts(kBindings, QVector<unsigned short>{static_cast<unsigned short>(m_split)});
    // The slots are named as text, so renaming copyCurrentSplit or pasteCurrentSplit still
    // compiles but breaks the menu.
    addContextMenuItem(QStringLiteral("Copy This Split"), SLOT(copyCurrentSplit()), this);
    addContextMenuItem(QStringLiteral("Paste to This Split"), SLOT(pasteCurrentSplit()), this);
    auto *layout = new QHBoxLayout;
    for (int j = 0; j < kVelocitySplits; ++j) {
        auto *unit = new LMMelodyVelocitySplitUnitWidget(m_split, j, this);
        initializeSubUnit(unit);
        layout->addWidget(unit);
    }
    ui->velocitySplitSetWidget->setLayout(layout);
}

// The key range alone: the velocity splits' keys have a longer block path.
void LMMelodySplitUnitWidget::copyCurrentSplit()
{
    copyFromSelectedBlock({static_cast<unsigned short>(m_split)}, QStringLiteral("LMMELODY_MELODY_SPLITS_"), kBufferName);
}

void LMMelodySplitUnitWidget::pasteCurrentSplit()
{
    pasteToSelectedBlock({static_cast<unsigned short>(m_split)}, kBufferName);
    // The controls must be read again, since the paste wrote to the data and not to them.
    reload();
}

} // namespace gui
} // namespace ted
} // namespace kov
