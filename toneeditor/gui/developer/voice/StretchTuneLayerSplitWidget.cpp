/*
 * Chooses which of eight tuning curves the page edits and copies whole curves between them. The
 * selection is not kept here: button ids are written straight into the page's members, and the
 * page then rebinds its fader to them. A copy takes its source and target from combo boxes, writes
 * key by key through copyCurve(), and has the page show its fader again inside the same undo step.
 * The button ids and the box items set in initialize() are what give clicks and indexes their
 * meaning as layer and split.
 */
#include "toneeditor/gui/developer/voice/StretchTuneLayerSplitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"

#include "ui_StretchTuneLayerSplitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;

constexpr unsigned int kKeyTune = PS::Id::StretchTune::STRETCHTUNE_LAYER_SPLIT_KEYTUNE;
constexpr int kLayers = 2;
constexpr int kSplits = 4;

// Layer first, then split, the same order the page uses for its fader's block. An empty combo box
// has index -1, which the cast would turn into 65535, so the boxes need their items before a copy.
QVector<unsigned short> blockOf(int layer, int split)
{
    return {static_cast<unsigned short>(layer), static_cast<unsigned short>(split)};
}

} // namespace

StretchTuneLayerSplitWidget::StretchTuneLayerSplitWidget(StretchTuneEditorWidget *editor)
    : EditorWidgetBase(editor)
    , ui(std::make_unique<Ui::StretchTuneLayerSplitWidget>())
    , m_editor(editor)
{
    ui->setupUi(this);
    connect(ui->GroupLayer, &QButtonGroup::idClicked, this, &StretchTuneLayerSplitWidget::setStretchTuneLayerNum);
    connect(ui->GroupSplit, &QButtonGroup::idClicked, this, &StretchTuneLayerSplitWidget::setStretchTuneSplitNum);
    connect(ui->layer1and2, &QCheckBox::stateChanged, this, &StretchTuneLayerSplitWidget::setStretchTuneLayer1and2);
    // The signal reports changes only, so the state the form starts with is applied by a direct
    // call.
    setStretchTuneLayer1and2(ui->layer1and2->checkState());
    connect(ui->copybutton1, &QPushButton::clicked, this, &StretchTuneLayerSplitWidget::copyStretchTunetoAll);
    connect(ui->copybutton2, &QPushButton::clicked, this, &StretchTuneLayerSplitWidget::copyStretchTunetoLayerSplit);
}

StretchTuneLayerSplitWidget::~StretchTuneLayerSplitWidget() = default;

EditorWidgetBase::Category StretchTuneLayerSplitWidget::category() const
{
    return PS::StretchTune;
}

void StretchTuneLayerSplitWidget::initialize()
{
    // The ids are the zero-based numbers used in the block address; a group's automatic ids are
    // negative and would not serve.
    ui->GroupLayer->setId(ui->layer1, 0);
    ui->GroupLayer->setId(ui->layer2, 1);
    const QList<QAbstractButton *> splits{ui->split1, ui->split2, ui->split3, ui->split4};
    for (int i = 0; i < splits.size(); ++i)
        ui->GroupSplit->setId(splits.at(i), i);
    // Checked in code: no click is signalled, so no block change runs here.
    ui->GroupLayer->button(0)->setChecked(true);
    // Set by hand to agree with the checked button, because the slot that normally does it does
    // not run.
    m_editor->m_stretchTuneLayerNum = 0;
    ui->GroupSplit->button(0)->setChecked(true);
    m_editor->m_stretchTuneSplitNum = 0;

    // Only the position of an item counts: the text "1" stands at index 0, which is layer or split
    // 0.
    const QStringList layers{QStringLiteral("1"), QStringLiteral("2")};
    const QStringList velocitySplits{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    for (QComboBox *box : {ui->copyLayer1, ui->copyLayer2, ui->copyLayer3})
        box->addItems(layers);
    for (QComboBox *box : {ui->copySplit1, ui->copySplit2, ui->copySplit3})
        box->addItems(velocitySplits);
}

void StretchTuneLayerSplitWidget::setStretchTuneLayerNum(int layer)
{
    // Stored before the call, since changeStretchTuneBlock() builds the new block from the page's
    // members.
    m_editor->m_stretchTuneLayerNum = layer;
    m_editor->changeStretchTuneBlock();
}

void StretchTuneLayerSplitWidget::setStretchTuneSplitNum(int split)
{
    m_editor->m_stretchTuneSplitNum = split;
    m_editor->changeStretchTuneBlock();
}

void StretchTuneLayerSplitWidget::setStretchTuneLayer1and2(int state)
{
    // A partially checked state leaves the flag as it was.
    if (state == Qt::Unchecked)
        m_editor->m_stretchTuneLayer1and2 = false;
    else if (state == Qt::Checked)
        m_editor->m_stretchTuneLayer1and2 = true;
    // While edits go to both layers, the layer buttons and the copy to a single block are hidden.
    // The page's layer number is kept, so the same layer is still shown.
    const bool single = state == Qt::Unchecked;
    ui->layer1->setVisible(single);
    ui->layer2->setVisible(single);
    ui->copy_to_one_widget->setVisible(single);
}

// Each set copies its own curve: a selected row's set takes the values of
// its own source block, stored without sending as every linked write is,
// never the shown set's.
void StretchTuneLayerSplitWidget::copyCurve(const QVector<unsigned short> &from,
                                            const QList<QVector<unsigned short>> &to)
{
    const dman::sysex::PS::Category own = category();
    editEachReached([&](data::PsDataContainer *set, bool send) {
        // The key-tune id belongs to this category, so sets of another category are left alone.
        if (set->category() != own)
            return;
        for (const QVector<unsigned short> &block : to) {
            // Each value is read from the same set it is written to, and send is passed on as
            // given. A copy to seven blocks makes 7 * 88 = 616 writes per set.
            for (unsigned int key = 0; key < unsigned(AbstractStretchTuneEditorWidget::kKeys); ++key)
                set->setData(set->getData(kKeyTune, from, key), kKeyTune, block, key, send);
        }
    });
}

void StretchTuneLayerSplitWidget::copyStretchTunetoLayerSplit()
{
    const QVector<unsigned short> from = blockOf(ui->copyLayer2->currentIndex(), ui->copySplit2->currentIndex());
    const QVector<unsigned short> to = blockOf(ui->copyLayer3->currentIndex(), ui->copySplit3->currentIndex());
    // What the Tuning control reports as it shows the copy is the copy's.
    const UndoStep step(this);
    // With equal blocks nothing is written, but the fader is still shown again below.
    if (from != to)
        copyCurve(from, {to});
    m_editor->reloadWidgetStretchTune();
}

void StretchTuneLayerSplitWidget::copyStretchTunetoAll()
{
    const QVector<unsigned short> from = blockOf(ui->copyLayer1->currentIndex(), ui->copySplit1->currentIndex());
    QList<QVector<unsigned short>> others;
    // Two layers of four splits less the source leave seven targets. From layer 0, split 2 they
    // are splits 0, 1 and 3 of layer 0, then all four of layer 1.
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int split = 0; split < kSplits; ++split) {
            const QVector<unsigned short> to = blockOf(layer, split);
            if (to != from)
                others.append(to);
        }
    }
    // The seven copies are one edit, one undo step, with what the Tuning
    // control reports as it shows them.
    const UndoStep step(this);
    copyCurve(from, others);
    m_editor->reloadWidgetStretchTune();
}

} // namespace gui
} // namespace ted
} // namespace kov
