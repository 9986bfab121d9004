#pragma once

#include "toneeditor/data/DspAlgorithmList.h"
#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QHash>
#include <QList>

#include <memory>

namespace Ui {
class DspEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class AbstractDspParameterUnitWidget;
class DspParameter7UnitWidget;
class DspParameter16UnitWidget;
class DspParameterDelegate;

// The page of one DSP block: an algorithm selector and one parameter unit per
// element of the block's parameter7 and parameter16 arrays. The page's own
// catalogue tells each unit which parameter the current algorithm places at
// its element (a list, a dial, a long fader, or nothing).
//  - Item lists: the catalogue is rebuilt, the algorithm list and the
//    parameter7 delegate registered for the page's category.
//  - A change of the algorithm's text in the set, whoever wrote it, sets
//    dynamic panning and gives every parameter of the new algorithm its
//    default, sent like an edit; with the selector's edit it is one undo
//    record that also holds every unit's values. Each further selected row
//    of a developer window takes the algorithm and derives from it as it
//    would alone: a row already on it keeps its values. Undo and redo put
//    back what the step wrote and derive nothing.
//  - Reload shows the set's values and configures the units without writing.
//  - Enable keeps each set's block aside and sets each to "Through"; off
//    gives each set its own block back.
// The two variants differ only in the constants below: DspEditorWidget edits
// the stand-alone Dsp set, ToneDspEditorWidget the block inside a tone.
class DspEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit DspEditorWidget(QWidget *parent = nullptr);
    ~DspEditorWidget() override;

    void initialize() override;
    void reload() override;
    void reloadListItems_Substance() override;
    QList<EditorPartsMixin *> getLinkagePartsListForUndo(EditorPartsMixin *part) override;
    void partsToDefault(EditorPartsMixin *control) override;
    Category category() const override;

    // ---- the variant's constants
    virtual DspParameterDelegate *createDelegate() const;
    virtual unsigned int nameId() const;
    virtual unsigned int algorithmId() const;
    virtual unsigned int parameter7Id() const;
    virtual int parameter7Elems() const;
    virtual unsigned int parameter16Id() const;
    virtual int parameter16Elems() const;

    // The catalogue entry of the set's algorithm; null when its text names
    // none. Looked up anew on every call: the catalogue is rebuilt with the
    // item lists.
    const data::DspAlgorithm *currentAlgorithm() const;
    void assignDspParameterInfo(bool applyDefaults);
    void setDynamicPan();
    void setupParameter7UnitsLayout(int mode);
    void setupParameter16UnitsLayout(int mode);

    const data::DspAlgorithmList &algorithmList() const { return m_algorithmList; }
    QList<DspParameter7UnitWidget *> parameter7Units() const { return m_parameter7Units; }
    QList<DspParameter16UnitWidget *> parameter16Units() const { return m_parameter16Units; }

public Q_SLOTS:
    void onPsDataChanged(kov::dman::sysex::PS::Category category, uint id,
                         const kov::dman::sysex::BlockNumber &block, uint index);
    void on_enableButton_clicked();
    // Connected to nothing: the reaction to an algorithm change without
    // dynamic panning, and the selector's list handed over again (the
    // second reads the keyboard's Work tone first).
    void algorithmChanged();
    void reloadAlgorithmList();
    void reloadAlgorithmList(uint timbreType);

protected:
    std::unique_ptr<Ui::DspEditorWidget> ui;

private:
    template <class Unit>
    void buildUnits(QList<Unit *> &units, int count, QWidget *holder);
    void layOutUnits(QWidget *holder, const QList<AbstractDspParameterUnitWidget *> &units);
    // Writes the algorithm into one set, the shown one or a selected row's;
    // where its text changes, that set derives its panning and parameters
    // from it. No page watches a selected row's set: it derives here, the
    // shown set in onPsDataChanged, whoever writes its algorithm.
    void takeAlgorithm(data::PsDataContainer *set, const QString &name, bool send);
    // Dynamic panning and the defaults of the algorithm the set holds.
    void deriveFromAlgorithm(data::PsDataContainer *set, bool send) const;
    // The parameters' defaults of the set's own algorithm, into that set.
    void writeAlgorithmDefaults(data::PsDataContainer *set, bool send) const;
    void setDynamicPan(data::PsDataContainer *set, bool send) const;
    // Configures the units for the shown set's algorithm and shows its
    // values, writing nothing.
    void showUnits();
    // The key prefix of this variant's block: the keys the Enable button keeps.
    QString blockKeyPattern() const;
    // The row a set stands for, under which Enable keeps its block.
    static QString keptName(const data::PsDataContainer *set);
    // Enable's act: each set keeps its block aside and goes to Through
    // (through), or gets its own block back.
    void switchBlock(bool through);

    data::DspAlgorithmList m_algorithmList;
    QList<DspParameter7UnitWidget *> m_parameter7Units;
    QList<DspParameter16UnitWidget *> m_parameter16Units;
    // The block each set held when Enable was last turned on, by row.
    QHash<QString, CopyList> m_keptBlocks;
};

// The DSP block inside a tone (category Tone); also sets the tone's dynamic
// panning when the algorithm changes.
class ToneDspEditorWidget : public DspEditorWidget
{
    Q_OBJECT
public:
    explicit ToneDspEditorWidget(QWidget *parent = nullptr);

    Category category() const override;
    DspParameterDelegate *createDelegate() const override;
    unsigned int nameId() const override;
    unsigned int algorithmId() const override;
    unsigned int parameter7Id() const override;
    int parameter7Elems() const override;
    unsigned int parameter16Id() const override;
    int parameter16Elems() const override;
};

} // namespace gui
} // namespace ted
} // namespace kov
