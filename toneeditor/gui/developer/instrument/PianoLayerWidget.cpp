/*
 * Edits one layer of a Piano set and shows the splits of one chosen key. The key can be picked in
 * a combo box or on a fader; each updates the other, and setKeyNum passes the key on to the split
 * units. Copy stores the four splits of the current key under four names, and the paste slots
 * write them to one key or to a range of keys in this layer. Pasting needs an earlier copy, which
 * is remembered by the visibility of the source label.
 */
#include "toneeditor/gui/developer/instrument/PianoLayerWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/instrument/PianoSplitWidget.h"
#include "toneeditor/gui/framework/EditorPartsCheckBox.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_PianoLayerWidget.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Piano;

constexpr int kSplits = 4;

constexpr PartsBinding kLayerBindings[] = {
    {"layerEnable", Id::PIANO_PIANO_LAYER_ENABLE},
    {"tuneTable", Id::PIANO_PIANO_LAYER_TUNE_TBL},
    {"semitone", Id::PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_KEY},
    {"cent", Id::PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_CENT},
    {"layerVolume", Id::PIANO_PIANO_LAYER_VOLUME},
    {"pan", Id::PIANO_PIANO_LAYER_PAN},
    {"panKeyScaling", Id::PIANO_PIANO_LAYER_PAN_KEYSCALING_TBL},
};

// The name holds the split but neither layer nor key, so what was copied from one key can be
// pasted to another: split 2 is always "Split2".
QString splitCopyName(int split)
{
    return QStringLiteral("Split%1").arg(split);
}

} // namespace

PianoLayerWidget::PianoLayerWidget(int layer, EditorWidgetBase *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PianoLayerWidget>())
    , m_layer(layer)
{
    ui->setupUi(this);
    ui->layerGroupBox->setTitle(QStringLiteral("Layer %1").arg(layer));
    connect(ui->layerEnable, &QCheckBox::stateChanged, this, &PianoLayerWidget::syncGroupBoxEnabled);
    connect(ui->keySelectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PianoLayerWidget::setCurrentKeySelectComboBox);
    connect(ui->keySelectFader, qOverload<QString>(&SimpleFader::valueChanged), this,
            &PianoLayerWidget::setCurrentKeySelectFader);
    connect(ui->regionHighKeySelectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PianoLayerWidget::setCopyRegionHighKey);
    connect(ui->regionLowKeySelectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PianoLayerWidget::setCopyRegionLowKey);
    // stateChanged fires on changes only, so the starting state is applied by hand.
    ui->layerGroupBox->setEnabled(ui->layerEnable->isChecked());
    const QStringList names = data::MidiNoteName::get();
    // qMax keeps an empty name list from turning -1 into a huge unsigned maximum.
    ui->keySelectFader->setMinMax(0, quint64(qMax(0, int(names.size()) - 1)));
    ui->keySelectComboBox->addItems(names);
    // The high list is filled before the low one. Filling a list selects its first item, and
    // setCopyRegionLowKey would otherwise find the high list at -1 and set the low one back to no
    // selection.
    ui->regionHighKeySelectComboBox->addItems(names);
    ui->regionLowKeySelectComboBox->addItems(names);
}

PianoLayerWidget::~PianoLayerWidget() = default;

void PianoLayerWidget::initialize()
{
    if (EditorWidgetBase *owner = parentUnit())
        setPsData(owner->psData());
    bindParts(kLayerBindings, QVector<unsigned short>{quint16(m_layer)});
    m_splits.clear();
    auto *layout = new QHBoxLayout;
    for (int split = 0; split < kSplits; ++split) {
        // Uses the stored m_key, so a key chosen before the units existed still reaches them.
        auto *unit = new PianoSplitWidget(m_layer, int(m_key), split, this);
        initializeSubUnit(unit);
        layout->addWidget(unit);
        m_splits.append(unit);
    }
    ui->splitPanel->setLayout(layout);
    // Hiding cpResourceLabel also marks that nothing has been copied yet; the paste slots test for
    // it.
    for (QWidget *label : {ui->cpPreDestLabel, ui->cpDestLabel, ui->cpPreResourceLabel, ui->cpResourceLabel,
                           ui->errMsgLabel})
        label->hide();
}

void PianoLayerWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    table.assignTableList(qMakePair(PS::Piano, Id::PIANO_PIANO_LAYER_PAN_KEYSCALING_TBL));
    table.assignStretchTuneList(qMakePair(PS::Piano, Id::PIANO_PIANO_LAYER_TUNE_TBL));
}

// A partially checked state leaves the group box as it is.
void PianoLayerWidget::syncGroupBoxEnabled(int state)
{
    if (state == Qt::Unchecked)
        ui->layerGroupBox->setEnabled(false);
    else if (state == Qt::Checked)
        ui->layerGroupBox->setEnabled(true);
}

// An index of -1, no selection, counts as key 0. The echo between fader and combo box dies out
// because QComboBox does not signal when its index stays the same.
void PianoLayerWidget::setCurrentKeySelectComboBox(int index)
{
    ui->keySelectFader->setValue(quint64(qMax(0, index)));
    setKeyNum(unsigned(qMax(0, index)));
}

// Text that is no number converts to 0 and selects the first key.
void PianoLayerWidget::setCurrentKeySelectFader(QString value)
{
    ui->keySelectComboBox->setCurrentIndex(value.toInt());
    setKeyNum(value.toUInt());
}

void PianoLayerWidget::setKeyNum(unsigned int key)
{
    m_key = key;
    for (PianoSplitWidget *unit : qAsConst(m_splits))
        unit->setPianoSplitKeyNum(key);
}

// Keeps low at or below high by moving the end just edited: low 70 with high 60 becomes 60. The
// nested signal then finds both equal and stops.
void PianoLayerWidget::setCopyRegionLowKey(int index)
{
    const int high = ui->regionHighKeySelectComboBox->currentIndex();
    if (high < index)
        ui->regionLowKeySelectComboBox->setCurrentIndex(high);
}

// The mirror case: high 50 with low 60 is raised to 60.
void PianoLayerWidget::setCopyRegionHighKey(int index)
{
    const int low = ui->regionLowKeySelectComboBox->currentIndex();
    if (low > index)
        ui->regionHighKeySelectComboBox->setCurrentIndex(low);
}

void PianoLayerWidget::displayCpKeyErrMsg()
{
    ui->errMsgLabel->show();
}

void PianoLayerWidget::on_copyButton_clicked()
{
    ui->cpPreResourceLabel->show();
    ui->cpResourceLabel->show();
    ui->errMsgLabel->hide();
    ui->cpResourceLabel->setText(ui->keySelectComboBox->currentText());
    const quint16 key = quint16(qMax(0, ui->keySelectComboBox->currentIndex()));
    // For layer 1 and key 60 this copies blocks {1, 60, 0} to {1, 60, 3}, each under its own name.
    for (int split = 0; split < kSplits; ++split)
        copyFromSelectedBlock({quint16(m_layer), key, quint16(split)},
                              QStringLiteral("PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_"), splitCopyName(split));
}

void PianoLayerWidget::on_pasteButton_clicked()
{
    // isHidden, not isVisible: the unit may be off screen.
    if (ui->cpResourceLabel->isHidden()) {
        displayCpKeyErrMsg();
        return;
    }
    ui->cpDestLabel->setText(ui->keySelectComboBox->currentText());
    // The paste is the user's edit: one undo step for every key it writes.
    const UndoStep step(this);
    // The step has a name so that it lives until the function returns and spans the paste; an
    // unnamed temporary would end at once.
    execPasteKey({quint16(m_layer), quint16(qMax(0, ui->keySelectComboBox->currentIndex()))});
    reload();
}

void PianoLayerWidget::on_pasteRegionButton_clicked()
{
    if (ui->cpResourceLabel->isHidden()) {
        displayCpKeyErrMsg();
        return;
    }
    const int low = qMax(0, ui->regionLowKeySelectComboBox->currentIndex());
    const int high = ui->regionHighKeySelectComboBox->currentIndex();
    ui->cpDestLabel->setText(ui->regionLowKeySelectComboBox->currentText() + QStringLiteral(" - ")
                             + ui->regionHighKeySelectComboBox->currentText());
    // The whole range is one edit, one undo step.
    const UndoStep step(this);
    // Both ends are included: 60 to 62 writes three keys, twelve blocks. With no high key
    // selected, high is -1 and nothing is pasted.
    for (int key = low; key <= high; ++key)
        execPasteKey({quint16(m_layer), quint16(key)});
    // One reload after the loop covers all the keys written.
    reload();
}

// Takes {layer, key} and adds the split to a fresh copy each round, so the block always has three
// elements.
void PianoLayerWidget::execPasteKey(QVector<unsigned short> block)
{
    ui->cpDestLabel->show();
    ui->cpPreDestLabel->show();
    for (int split = 0; split < kSplits; ++split) {
        QVector<unsigned short> target = block;
        target.append(quint16(split));
        pasteToSelectedBlock(target, splitCopyName(split));
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
