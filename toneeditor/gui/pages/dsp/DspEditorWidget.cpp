#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/dsp/AbstractDspParameterUnitWidget.h"
#include "toneeditor/gui/pages/dsp/DspParameterDelegate.h"

#include "ui_DspEditorWidget.h"

#include <QGridLayout>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id;

namespace {

// What tells the two variants apart: where the block lives.
struct DspBlock {
    PS::Category category;
    unsigned int nameId;
    unsigned int algorithmId;
    unsigned int parameter7Id;
    int parameter7Elems;
    unsigned int parameter16Id;
    int parameter16Elems;
};

constexpr DspBlock kDspBlock = {PS::Dsp,
                                Id::Dsp::DSP_DSP_NAME,
                                Id::Dsp::DSP_DSP_ALGORITHM,
                                Id::Dsp::DSP_DSP_PARAMETER7,
                                32,
                                Id::Dsp::DSP_DSP_PARAMETER16,
                                16};

constexpr DspBlock kToneDspBlock = {PS::Tone,
                                    Id::Tone::TONE_TONE_DSP_NAME,
                                    Id::Tone::TONE_TONE_DSP_ALGORITHM,
                                    Id::Tone::TONE_TONE_DSP_PARAMETER7,
                                    32,
                                    Id::Tone::TONE_TONE_DSP_PARAMETER16,
                                    16};

// The algorithm without effect: no parameters, and no dynamic panning.
const QString kThrough = QStringLiteral("Through");
// The copy-buffer entry in which the Enable button keeps the block.
const QString kCopyName = QStringLiteral("Dsp");

// Units sit four to a row.
constexpr int kUnitsPerRow = 4;
constexpr int kUnitSpacingAcross = 3;
constexpr int kUnitSpacingDown = 10;

} // namespace

DspEditorWidget::DspEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(new Ui::DspEditorWidget)
{
    ui->setupUi(this);
}

DspEditorWidget::~DspEditorWidget() = default;

// ---------------------------------------------------------------- constants

EditorWidgetBase::Category DspEditorWidget::category() const
{
    return kDspBlock.category;
}

DspParameterDelegate *DspEditorWidget::createDelegate() const
{
    return new DspParameterDelegate;
}

unsigned int DspEditorWidget::nameId() const
{
    return kDspBlock.nameId;
}

unsigned int DspEditorWidget::algorithmId() const
{
    return kDspBlock.algorithmId;
}

unsigned int DspEditorWidget::parameter7Id() const
{
    return kDspBlock.parameter7Id;
}

int DspEditorWidget::parameter7Elems() const
{
    return kDspBlock.parameter7Elems;
}

unsigned int DspEditorWidget::parameter16Id() const
{
    return kDspBlock.parameter16Id;
}

int DspEditorWidget::parameter16Elems() const
{
    return kDspBlock.parameter16Elems;
}

// ---------------------------------------------------------------- building

void DspEditorWidget::reloadListItems_Substance()
{
    m_algorithmList.initialize();
    QStringList names;
    QList<unsigned int> ids;
    for (const data::DspAlgorithm &a : m_algorithmList.algorithms()) {
        names.append(a.displayName);
        ids.append(unsigned(a.id));
    }
    data::PsItemStringTable &table = data::PsItemStringTable::s_instance;
    table.assign({category(), algorithmId()}, names, ids);
    DspParameterDelegate *delegate = createDelegate();
    delegate->initialize(&m_algorithmList);
    table.assignDelegate({category(), parameter7Id()}, delegate);
}

void DspEditorWidget::initialize()
{
    const PartsBinding selector[] = {{"dspAlgorithm", algorithmId()}};
    bindParts(selector);
    buildUnits(m_parameter7Units, parameter7Elems(), ui->parameter7Base);
    setupParameter7UnitsLayout(0);
    buildUnits(m_parameter16Units, parameter16Elems(), ui->parameter16Base);
    setupParameter16UnitsLayout(0);
    connect(psData(),
            qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
            this, &DspEditorWidget::onPsDataChanged);
}

template <class Unit>
void DspEditorWidget::buildUnits(QList<Unit *> &units, int count, QWidget *holder)
{
    units.clear();
    for (int i = 0; i < count; ++i) {
        // Made in its holder: styled once, where it stays.
        auto *unit = new Unit(i, this, holder);
        initializeSubUnit(unit);
        units.append(unit);
    }
}

void DspEditorWidget::setupParameter7UnitsLayout(int)
{
    layOutUnits(ui->parameter7Base, {m_parameter7Units.cbegin(), m_parameter7Units.cend()});
}

void DspEditorWidget::setupParameter16UnitsLayout(int)
{
    layOutUnits(ui->parameter16Base, {m_parameter16Units.cbegin(), m_parameter16Units.cend()});
}

void DspEditorWidget::layOutUnits(QWidget *holder, const QList<AbstractDspParameterUnitWidget *> &units)
{
    // A widget takes a new layout only once the old one is gone; deleting a
    // layout leaves its widgets to their parent.
    delete holder->layout();
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kUnitSpacingAcross);
    grid->setVerticalSpacing(kUnitSpacingDown);
    for (int i = 0; i < units.size(); ++i) {
        // Qt keeps a widget marked as laid out for good and looks for a
        // marked widget in its parent's layout before adding it: the new
        // grid, which holds it nowhere yet, would be searched once per unit.
        units.at(i)->setAttribute(Qt::WA_LaidOut, false);
        grid->addWidget(units.at(i), i / kUnitsPerRow, i % kUnitsPerRow);
    }
}

// ---------------------------------------------------------------- algorithm

const data::DspAlgorithm *DspEditorWidget::currentAlgorithm() const
{
    if (!psData())
        return nullptr;
    return m_algorithmList.searchByName(psData()->getData(algorithmId(), {}, 0));
}

void DspEditorWidget::assignDspParameterInfo(bool applyDefaults)
{
    if (m_parameter7Units.isEmpty())
        return;
    const data::DspAlgorithm *algorithm = currentAlgorithm();
    if (!algorithm)
        return;
    const QList<data::DspParameter> &p7 = algorithm->parameters.parameters7;
    for (int i = 0; i < m_parameter7Units.size(); ++i)
        m_parameter7Units.at(i)->assignDspParameterInfo(i < p7.size() ? &p7.at(i) : nullptr, applyDefaults);
    const QList<data::DspParameter> &p16 = algorithm->parameters.parameters16;
    for (int i = 0; i < m_parameter16Units.size(); ++i)
        m_parameter16Units.at(i)->assignDspParameterInfo(i < p16.size() ? &p16.at(i) : nullptr, applyDefaults);
    setupParameter7UnitsLayout(0);
    setupParameter16UnitsLayout(0);
}

void DspEditorWidget::setDynamicPan()
{
    if (psData())
        setDynamicPan(psData(), true);
}

void DspEditorWidget::setDynamicPan(data::PsDataContainer *set, bool send) const
{
    if (category() != PS::Tone)
        return;
    const bool through = set->getData(algorithmId(), {}, 0) == kThrough;
    set->setData(through ? 0u : 1u, Id::Tone::TONE_TONE_DYNAMIC_PANNING, {}, 0, send);
}

void DspEditorWidget::deriveFromAlgorithm(data::PsDataContainer *set, bool send) const
{
    setDynamicPan(set, send);
    writeAlgorithmDefaults(set, send);
}

void DspEditorWidget::writeAlgorithmDefaults(data::PsDataContainer *set, bool send) const
{
    // Not built yet, the page resets nothing.
    if (m_parameter7Units.isEmpty())
        return;
    const data::DspAlgorithm *algorithm = m_algorithmList.searchByName(set->getData(algorithmId(), {}, 0));
    if (!algorithm)
        return;
    // Each default is a stored value, turned into the set's text through
    // the set's own algorithm.
    const QList<data::DspParameter> &p7 = algorithm->parameters.parameters7;
    for (int i = 0; i < p7.size() && i < m_parameter7Units.size(); ++i)
        set->setData(unsigned(p7.at(i).defaultValue), parameter7Id(), {}, unsigned(i), send);
    const QList<data::DspParameter> &p16 = algorithm->parameters.parameters16;
    for (int i = 0; i < p16.size() && i < m_parameter16Units.size(); ++i)
        set->setData(unsigned(p16.at(i).defaultValue), parameter16Id(), {}, unsigned(i), send);
}

void DspEditorWidget::takeAlgorithm(data::PsDataContainer *set, const QString &name, bool send)
{
    if (set->category() != category())
        return;
    const bool changes = set->getData(algorithmId(), {}, 0) != name;
    set->setData(name, algorithmId(), {}, 0, send);
    if (changes && set != psData())
        deriveFromAlgorithm(set, send);
}

void DspEditorWidget::onPsDataChanged(PS::Category category, uint id, const dman::sysex::BlockNumber &, uint)
{
    if (category != this->category() || id != algorithmId())
        return;
    // A whole image being assigned refuses every other write and carries its
    // own values for the parameters; the frame reloads the page after it.
    if (psData()->isBeingFilled())
        return;
    // Undo and redo put back every key the step wrote, panning and
    // parameters included: what they restore is shown, nothing derived.
    if (EditorPartsUndoBufferItem::isAssigning()) {
        showUnits();
        return;
    }
    const QString name = psData()->getData(algorithmId(), {}, 0);
    // The derived values belong to the edit that changed the algorithm:
    // they make no records of their own. The write that changed the shown
    // set passes the algorithm on to the selected rows' sets only after
    // this reaction: each takes it here, and derives from its own values.
    lockUndoBuffer();
    editEachReached([this, &name](data::PsDataContainer *set, bool send) {
        if (set == psData())
            deriveFromAlgorithm(set, send);
        else
            takeAlgorithm(set, name, send);
    });
    unlockUndoBuffer();
    showUnits();
    // The panning shows on the page that holds its control.
    if (this->category() == PS::Tone)
        undoRoot()->reloadSpecificWidget(psData()->getKey(Id::Tone::TONE_TONE_DYNAMIC_PANNING, {}, 0));
}

void DspEditorWidget::algorithmChanged()
{
    if (!psData())
        return;
    // The defaults belong to the edit that changed the algorithm: they make
    // no records of their own. Each set takes those of its own algorithm.
    lockUndoBuffer();
    editEachReached([this](data::PsDataContainer *set, bool send) {
        if (set->category() == category())
            writeAlgorithmDefaults(set, send);
    });
    unlockUndoBuffer();
    showUnits();
}

QList<EditorPartsMixin *> DspEditorWidget::getLinkagePartsListForUndo(EditorPartsMixin *part)
{
    QList<EditorPartsMixin *> list = EditorWidgetBase::getLinkagePartsListForUndo(part);
    if (part != ui->dspAlgorithm)
        return list;
    for (AbstractDspParameterUnitWidget *unit : m_parameter7Units)
        list << unit->dial() << unit->list();
    for (AbstractDspParameterUnitWidget *unit : m_parameter16Units)
        list << unit->dial() << unit->list();
    // The long elements too, after the algorithm and the 7-bit elements: the
    // choice overwrote them with its defaults, so undo must give them back.
    for (AbstractDspParameterUnitWidget *unit : m_parameter16Units)
        list << unit->longFader();
    return list;
}

void DspEditorWidget::partsToDefault(EditorPartsMixin *control)
{
    if (control != ui->dspAlgorithm || !psData()) {
        EditorWidgetBase::partsToDefault(control);
        return;
    }
    // Each set takes the default as its own choice: a selected row whose
    // algorithm it changes derives from it, though the shown set's may
    // already be the default. A set already on it takes and sends nothing:
    // the keyboard would reset the algorithm's parameters afresh.
    const QString key = control->makePsDataKey(psData());
    const QString before = psData()->getData(key);
    UndoStep step(this);
    editEachReached([this, &key](data::PsDataContainer *set, bool send) {
        if (set->category() != category())
            return;
        const QString def = set->defaultPsString(key);
        if (set->getData(key) != def)
            takeAlgorithm(set, def, send);
    });
    reloadSpecificWidget(control);
    EditorPartsUndoBufferItem record;
    record.append(control, before, psData()->getData(key));
    step.addTransitions(record);
}

// ---------------------------------------------------------------- reload

void DspEditorWidget::reload()
{
    for (AbstractDspParameterUnitWidget *unit : m_parameter7Units)
        unit->lockReload();
    for (AbstractDspParameterUnitWidget *unit : m_parameter16Units)
        unit->lockReload();
    EditorWidgetBase::reload();
    for (AbstractDspParameterUnitWidget *unit : m_parameter7Units)
        unit->unlockReload();
    for (AbstractDspParameterUnitWidget *unit : m_parameter16Units)
        unit->unlockReload();
    showUnits();
}

void DspEditorWidget::showUnits()
{
    if (!psData())
        return;
    {
        // Controls report while they are reconfigured; the locked set refuses.
        const data::PsDataContainer::Locked quiet(psData());
        assignDspParameterInfo(false);
    }
    for (AbstractDspParameterUnitWidget *unit : m_parameter7Units)
        unit->reload();
    for (AbstractDspParameterUnitWidget *unit : m_parameter16Units)
        unit->reload();
}

// ---------------------------------------------------------------- enable button

QString DspEditorWidget::blockKeyPattern() const
{
    // "TONE_TONE_DSP_NAME" -> "TONE_TONE_DSP_": the name, the algorithm and
    // both arrays, but not "TONE_TONE_DSPPAN".
    QString name = PS::PsUtility::idToString(category(), nameId());
    name.chop(int(qstrlen("NAME")));
    return name;
}

QString DspEditorWidget::keptName(const data::PsDataContainer *set)
{
    return QString::number(int(set->memType())) + QLatin1Char('|') + set->name();
}

void DspEditorWidget::on_enableButton_clicked()
{
    // The switch changes the algorithm, and the keyboard resets the
    // parameters at every algorithm it is sent: the step lists the controls
    // a choice of the algorithm lists, so that its undo and redo send each
    // parameter again as the set then reads it, the ones whose text the
    // switch left as it found them included (their values follow the
    // algorithm).
    UndoStep step(this);
    const SetValuesBefore before(getLinkagePartsListForUndo(ui->dspAlgorithm), psData());
    switchBlock(ui->enableButton->isChecked());
    before.addTo(step);
}

void DspEditorWidget::switchBlock(bool through)
{
    if (through) {
        copyFromSelectedBlock({}, blockKeyPattern(), kCopyName);
        // Each set keeps its own block aside and goes to "Through" as if
        // chosen there: one already on it writes nothing, as a choice of
        // the entry the selector shows would not.
        const QString pattern = QStringLiteral("^\\|") + blockKeyPattern();
        m_keptBlocks.clear();
        editEachReached([this, &pattern](data::PsDataContainer *set, bool send) {
            if (set->category() != category())
                return;
            m_keptBlocks.insert(keptName(set), set->searchLine(pattern));
            if (set->getData(algorithmId(), {}, 0) != kThrough)
                takeAlgorithm(set, kThrough, send);
        });
        reloadSpecificWidget(ui->dspAlgorithm);
        ui->dspAlgorithm->setEnabled(false);
        return;
    }
    ui->dspAlgorithm->setEnabled(true);
    // Each set gets its own block back, in key order: the algorithm first,
    // whose reset the kept parameters then overwrite. A shown row that kept
    // none (another row was shown at Enable) takes the shared copy, as a
    // set shown alone does; a selected row that kept none is left as it is.
    editEachReached([this](data::PsDataContainer *set, bool send) {
        const auto kept = m_keptBlocks.constFind(keptName(set));
        const CopyList block = kept != m_keptBlocks.constEnd() ? *kept
                               : set == psData()                ? copyBufferEntry(kCopyName)
                                                                : CopyList();
        for (const auto &pair : block) {
            data::PsDataSpecifier spec;
            if (!set->extractPsInfoFromKey(pair.first, spec))
                continue;
            if (spec.id == algorithmId() && spec.block.isEmpty())
                takeAlgorithm(set, pair.second, send);
            else
                set->setData(pair.second, spec.id, spec.block, spec.index, send);
        }
    });
    reload();
}

// ---------------------------------------------------------------- unconnected slots

void DspEditorWidget::reloadAlgorithmList(uint)
{
    ui->dspAlgorithm->assignItemList(data::PsItemStringTable::s_instance.getList({category(), algorithmId()}));
    if (ui->dspAlgorithm->currentIndex() < 0)
        ui->dspAlgorithm->setCurrentIndex(0);
}

void DspEditorWidget::reloadAlgorithmList()
{
    unsigned int timbreType = 0;
    if (data::PsKeyboardLink::current()->receiveParameter(PS::Tone, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, 0, 0, {},
                                                          PS::Work, &timbreType))
        reloadAlgorithmList(timbreType);
}

// ---------------------------------------------------------------- tone variant

ToneDspEditorWidget::ToneDspEditorWidget(QWidget *parent)
    : DspEditorWidget(parent)
{
}

EditorWidgetBase::Category ToneDspEditorWidget::category() const
{
    return kToneDspBlock.category;
}

DspParameterDelegate *ToneDspEditorWidget::createDelegate() const
{
    return new ToneDspParameterDelegate;
}

unsigned int ToneDspEditorWidget::nameId() const
{
    return kToneDspBlock.nameId;
}

unsigned int ToneDspEditorWidget::algorithmId() const
{
    return kToneDspBlock.algorithmId;
}

unsigned int ToneDspEditorWidget::parameter7Id() const
{
    return kToneDspBlock.parameter7Id;
}

int ToneDspEditorWidget::parameter7Elems() const
{
    return kToneDspBlock.parameter7Elems;
}

unsigned int ToneDspEditorWidget::parameter16Id() const
{
    return kToneDspBlock.parameter16Id;
}

int ToneDspEditorWidget::parameter16Elems() const
{
    return kToneDspBlock.parameter16Elems;
}

} // namespace gui
} // namespace ted
} // namespace kov
