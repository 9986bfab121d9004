#pragma once

#include "toneeditor/data/DspAlgorithmList.h"
#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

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
//    record that also holds every unit's values.
//  - Reload shows the set's values and configures the units without writing.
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
    void applyAlgorithmDefaults();
    // The key prefix of this variant's block: the keys the Enable button keeps.
    QString blockKeyPattern() const;

    data::DspAlgorithmList m_algorithmList;
    QList<DspParameter7UnitWidget *> m_parameter7Units;
    QList<DspParameter16UnitWidget *> m_parameter16Units;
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
