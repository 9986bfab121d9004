/*
 * Edits a piano channel: its own controls, and eight split units that show the values of one
 * selected key. The key can be chosen by list or fader; the two slots keep both in step and pass a
 * change to the splits through setKeyNum. Copying stores the selected key's eight splits in eight
 * named buffers, and pasting writes them to the selected key or to a range of keys. Whether
 * anything has been copied is remembered only by the visibility of the copy source label, so code
 * that shows or hides it also changes what paste does.
 */
#include "toneeditor/gui/developer/voice/LMPianoLayerWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/voice/LMPianoSplitWidget.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_LMPianoLayerWidget.h"

#include <QGridLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LMPiano;

constexpr int kSplits = 8;
constexpr int kSplitColumns = 4;

constexpr PartsBinding kBindings[] = {
    {"layerEnable", LMPIANO_PIANO_CHANNEL_ENABLE},
    {"layerVolume", LMPIANO_PIANO_CHANNEL_VOLUME},
    {"pan", LMPIANO_PIANO_CHANNEL_PAN},
    {"panKeyScaling", LMPIANO_PIANO_CHANNEL_PAN_KEYSCALING_TBL},
};

// Limits a copy to the split parameters; the channel's enable, volume and pan ids do not start
// with this.
const QString kSplitPrefix = QStringLiteral("LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_");

// A buffer for each split keeps the eight copies apart, so split 3 of the source key is pasted to
// split 3 of the target.
QString splitBufferName(int split)
{
    return QStringLiteral("Split%1").arg(split);
}

} // namespace

LMPianoLayerWidget::LMPianoLayerWidget(int channel, EditorWidgetBase *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LMPianoLayerWidget>())
    , m_channel(channel)
{
    ui->setupUi(this);
    ui->layerGroupBox->setTitle(QStringLiteral("Channel %1").arg(channel));
    connect(ui->layerEnable, &QCheckBox::stateChanged, this, &LMPianoLayerWidget::syncGroupBoxEnabled);
    connect(ui->keySelectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LMPianoLayerWidget::setCurrentKeySelectComboBox);
    connect(ui->keySelectFader, qOverload<QString>(&SimpleFader::valueChanged), this,
            &LMPianoLayerWidget::setCurrentKeySelectFader);
    connect(ui->regionHighKeySelectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LMPianoLayerWidget::setCopyRegionHighKey);
    connect(ui->regionLowKeySelectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LMPianoLayerWidget::setCopyRegionLowKey);
    // Applies the starting state by hand, since the connection reports only later changes.
    syncGroupBoxEnabled(ui->layerEnable->checkState());

    const QStringList names = data::MidiNoteName::get();
    // The range must be set before the lists are filled: filling the key list selects entry 0, and
    // the slot connected above passes that on to the fader.
    ui->keySelectFader->setMinMax(0, quint64(names.size() - 1));
    ui->keySelectComboBox->addItems(names);
    // The high list must be filled before the low one. Filling it selects 0 while low is still -1,
    // which is in order; the other way round, setCopyRegionLowKey would find high at -1 and clear
    // the low list's new selection.
    ui->regionHighKeySelectComboBox->addItems(names);
    ui->regionLowKeySelectComboBox->addItems(names);
}

LMPianoLayerWidget::~LMPianoLayerWidget() = default;

EditorWidgetBase::Category LMPianoLayerWidget::category() const
{
    return PS::LMPiano;
}

void LMPianoLayerWidget::reloadListItems_Substance()
{
    data::PsItemStringTable::s_instance.assignTableList({PS::LMPiano, LMPIANO_PIANO_CHANNEL_PAN_KEYSCALING_TBL});
}

void LMPianoLayerWidget::initialize()
{
    bindParts(kBindings, QVector<unsigned short>{static_cast<unsigned short>(m_channel)});
    // Drops pointers only; the units themselves belong to this widget as their Qt parent.
    m_splits.clear();
    auto *grid = new QGridLayout;
    for (int i = 0; i < kSplits; ++i) {
        auto *split = new LMPianoSplitWidget(m_channel, int(m_keyNum), i, this);
        initializeSubUnit(split);
        // Four columns fill row by row: split 5 goes to row 1, column 1.
        grid->addWidget(split, i / kSplitColumns, i % kSplitColumns);
        m_splits.append(split);
    }
    ui->splitPanel->setLayout(grid);
    // Hiding the source label also marks that nothing has been copied yet.
    for (QWidget *label : {ui->cpPreDestLabel, ui->cpDestLabel, ui->cpPreResourceLabel, ui->cpResourceLabel, ui->errMsgLabel})
        label->hide();
}

void LMPianoLayerWidget::setKeyNum(unsigned int key)
{
    // The key is stored before the splits move, so a slot called meanwhile with the same key does
    // not start the move again.
    m_keyNum = key;
    for (LMPianoSplitWidget *split : qAsConst(m_splits))
        split->setLMPianoSplitKeyNum(key);
}

// The fader and the list show the same key; the one the user moved sets the
// other, whose echo finds the key already applied, so the splits move (and
// write their values back) once.
void LMPianoLayerWidget::setCurrentKeySelectComboBox(int index)
{
    if (index < 0)
        return;
    ui->keySelectFader->setValue(quint64(index));
    // The fader's signal may already have applied the key through the other slot; this test then
    // finds them equal and skips a second move.
    if (unsigned(index) != m_keyNum)
        setKeyNum(unsigned(index));
}

void LMPianoLayerWidget::setCurrentKeySelectFader(QString text)
{
    // Text that is not a number reads as key 0.
    const int key = text.toInt();
    // When the fader goes from 12 to 40, this moves the list, whose slot applies key 40 before the
    // call returns, so the test below finds nothing left to do.
    ui->keySelectComboBox->setCurrentIndex(key);
    if (unsigned(key) != m_keyNum)
        setKeyNum(unsigned(key));
}

void LMPianoLayerWidget::setCopyRegionLowKey(int low)
{
    const int high = ui->regionHighKeySelectComboBox->currentIndex();
    // Low may not pass high: with high on 50, choosing 60 sets low back to 50. That calls this
    // slot again with 50, which is in order, so it ends there.
    if (high < low)
        ui->regionLowKeySelectComboBox->setCurrentIndex(high);
}

void LMPianoLayerWidget::setCopyRegionHighKey(int high)
{
    const int low = ui->regionLowKeySelectComboBox->currentIndex();
    // The mirror case: with low on 50, choosing 40 as high sets high back to 50.
    if (high < low)
        ui->regionHighKeySelectComboBox->setCurrentIndex(low);
}

void LMPianoLayerWidget::syncGroupBoxEnabled(int state)
{
    // A partly checked box matches neither branch and leaves the group as it is.
    if (state == Qt::Unchecked)
        ui->layerGroupBox->setEnabled(false);
    else if (state == Qt::Checked)
        ui->layerGroupBox->setEnabled(true);
}

void LMPianoLayerWidget::displayCpKeyErrMsg()
{
    ui->errMsgLabel->show();
}

bool LMPianoLayerWidget::checkCopied()
{
    // isVisibleTo ignores whether this widget itself is on screen, so a copy still counts while
    // the page is hidden; isVisible would report false then.
    if (ui->cpResourceLabel->isVisibleTo(this))
        return true;
    // The message stays until the next copy hides it.
    displayCpKeyErrMsg();
    return false;
}

void LMPianoLayerWidget::on_copyButton_clicked()
{
    ui->cpPreResourceLabel->show();
    ui->cpResourceLabel->show();
    ui->errMsgLabel->hide();
    // The label keeps the name of the source key, which stays right when another key is selected
    // afterwards.
    ui->cpResourceLabel->setText(ui->keySelectComboBox->currentText());
    const auto key = static_cast<unsigned short>(ui->keySelectComboBox->currentIndex());
    for (int i = 0; i < kSplits; ++i) {
        // The block path is channel, key, split: for channel 1 and key 60 the loop copies {1, 60,
        // 0} to {1, 60, 7}.
        copyFromSelectedBlock({static_cast<unsigned short>(m_channel), key, static_cast<unsigned short>(i)}, kSplitPrefix,
                              splitBufferName(i));
    }
}

void LMPianoLayerWidget::on_pasteButton_clicked()
{
    // Checked before the undo step is opened, so a refused paste does not open one.
    if (!checkCopied())
        return;
    ui->cpDestLabel->setText(ui->keySelectComboBox->currentText());
    // The paste is the user's edit: one undo step for every key it writes.
    const UndoStep step(this);
    execPasteKey({static_cast<unsigned short>(m_channel), static_cast<unsigned short>(ui->keySelectComboBox->currentIndex())});
    // The splits show the key just written, so their controls must be read again.
    reload();
}

void LMPianoLayerWidget::on_pasteRegionButton_clicked()
{
    if (!checkCopied())
        return;
    // The two region slots keep low at or below high, so the loop below runs at least once.
    const int low = ui->regionLowKeySelectComboBox->currentIndex();
    const int high = ui->regionHighKeySelectComboBox->currentIndex();
    ui->cpDestLabel->setText(ui->regionLowKeySelectComboBox->currentText() + QStringLiteral(" - ")
                             + ui->regionHighKeySelectComboBox->currentText());
    // The whole range is one edit, one undo step.
    const UndoStep step(this);
    // Both ends are included: 40 to 43 writes 4 keys of 8 splits, 32 blocks in all, from the same
    // buffers.
    for (int key = low; key <= high; ++key)
        execPasteKey({static_cast<unsigned short>(m_channel), static_cast<unsigned short>(key)});
    reload();
}

// Expects {channel, key} and extends its own copy of it, so the caller's block is unchanged. It
// opens no undo step and does not reload, which lets the region paste call it for many keys and do
// both once.
void LMPianoLayerWidget::execPasteKey(QVector<unsigned short> block)
{
    ui->cpDestLabel->show();
    ui->cpPreDestLabel->show();
    // Makes room for the split index, which the loop overwrites: {0, 60} becomes {0, 60, 0}, then
    // {0, 60, 1}, up to {0, 60, 7}.
    block.append(0);
    for (int i = 0; i < kSplits; ++i) {
        block.last() = static_cast<unsigned short>(i);
        pasteToSelectedBlock(block, splitBufferName(i));
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
