/*
 * Edits one split of a Melody set, picked by the index that serves as its block number. The
 * constructor takes over the owner's data set, initialize binds the controls to that block, and
 * the two slots copy and paste the block as a whole.
 */
#include "toneeditor/gui/developer/instrument/MelodySplitUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_MelodySplitUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Melody;

// The combo box has to stay in the first row: initialize treats the rows after it as faders.
constexpr PartsBinding kSplitBindings[] = {
    {"splitNumber", Id::MELODY_MELODY_SPLITS_NUMBER},
    {"keyRangeLow", Id::MELODY_MELODY_SPLITS_KEY_RANGE_LOW},
    {"keyRangeHigh", Id::MELODY_MELODY_SPLITS_KEY_RANGE_HIGH},
    {"velocityRangeLow", Id::MELODY_MELODY_SPLITS_VELOCITY_RANGE_LOW},
    {"velocityRangeHigh", Id::MELODY_MELODY_SPLITS_VELOCITY_RANGE_HIGH},
};

// One name shared by all units, so a split copied in one unit can be pasted in another.
const QString kCopyName = QStringLiteral("Split");

} // namespace

MelodySplitUnitWidget::MelodySplitUnitWidget(int index, EditorWidgetBase *owner)
    : EditorWidgetBase(owner)
    , ui(std::make_unique<Ui::MelodySplitUnitWidget>())
    , m_index(index)
{
    ui->setupUi(this);
    ui->rootGroupBox->setTitle(QString::number(index));
    if (owner)
        setPsData(owner->psData());
}

MelodySplitUnitWidget::~MelodySplitUnitWidget() = default;

void MelodySplitUnitWidget::initialize()
{
    bindParts(kSplitBindings, QVector<unsigned short>{quint16(m_index)});
    ui->splitNumber->editorCategory = PS::Split;
    ui->splitNumber->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));
    // The range faders take the category's own rows once more.
    const auto &info = PS::PsUtility::categoryInfo(PS::Melody);
    // Starts at 1 because row 0 is no SimpleFader; findChild would return null for it and the call
    // would go through that null.
    for (std::size_t i = 1; i < std::size(kSplitBindings); ++i)
        findChild<SimpleFader *>(QLatin1String(kSplitBindings[i].objectName))
            ->setupByPsAttribute(info.attrib(kSplitBindings[i].psId));
    addContextMenuItem(QStringLiteral("Copy This Split"), SLOT(copyCurrentSplit()), this);
    addContextMenuItem(QStringLiteral("Paste to This Split"), SLOT(pasteCurrentSplit()), this);
}

void MelodySplitUnitWidget::copyCurrentSplit()
{
    copyFromSelectedBlock({quint16(m_index)}, QStringLiteral("MELODY_MELODY_SPLITS_"), kCopyName);
}

void MelodySplitUnitWidget::pasteCurrentSplit()
{
    pasteToSelectedBlock({quint16(m_index)}, kCopyName);
    // The paste goes to the data, so the controls are read again to show it.
    reload();
}

} // namespace gui
} // namespace ted
} // namespace kov
