#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class EnvelopeEditorWidget;
class EnvelopeStepUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class EnvelopeStepUnitWidget;
class SimpleFader;
class TvaEnvelopeGraph;

// A window of its own for one multi-step envelope of a developer page: a
// graph of the whole envelope over one column (level, rate) per step, an
// envelope-number selector, a loop control and "All Level Shift" arrows.
// The window is abstract: an envelope kind (EnvelopeKinds.h) answers which
// parameters it edits and how their controls are scaled. The page builds
// the window with itself as parent and adopts it with
// initializeSubUnitWindow while its set is still locked, so binding writes
// nothing. Steps address {envelope, step} in the Split and Inst sets,
// {drum instrument, step} in the Drum set and {step} in the Tone set.
class EnvelopeEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    static constexpr unsigned int kNoLoopControl = 255;

    explicit EnvelopeEditorWidget(QWidget *parent = nullptr);
    ~EnvelopeEditorWidget() override;

    // ---- what the kinds answer, in this order
    virtual QString title() const = 0;
    virtual unsigned int levelId() const = 0;
    // Bits between a level control's value and the stored level.
    virtual unsigned int levelShift() const { return 0; }
    virtual unsigned int rateId() const = 0;
    virtual unsigned int rateShift() const { return 0; }
    // 0: the rate controls run to their attribute maximum.
    virtual unsigned int rateMax() const { return 0; }
    // kNoLoopControl: the envelope has none.
    virtual unsigned int loopEnvelopeControlId() const = 0;
    virtual unsigned int envelopeCount() const { return 1; }
    virtual unsigned int stepCount() const = 0;
    virtual bool horzCenterLineExist() const { return false; }
    virtual QStringList s_stepNameList() const;
    virtual unsigned int sustIndex() const { return 5; }

    void initialize() override;

    // The block path of a step for envelope number and drum instrument.
    QVector<unsigned short> stepBlock(unsigned int envelope, unsigned int step) const;
    unsigned int currentEnvelope() const;

    QList<EnvelopeStepUnitWidget *> stepUnits() const { return m_steps; }
    TvaEnvelopeGraph *graph() const;
    SimpleFader *loopEnvelopeControl() const;

    // The drum instrument the Drum kind shows; the drum page sets it and
    // reloads.
    int drumInstBlock = 0;

public Q_SLOTS:
    void reload() override;
    void on_allLevelDown_clicked();
    void on_allLevelUp_clicked();
    virtual void switchEnvelopeNumber(int number);
    void reloadGraph();
    void reloadGraph(kov::dman::sysex::PS::Category category, uint id);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void shiftAllLevels(bool up);

    std::unique_ptr<Ui::EnvelopeEditorWidget> ui;
    QList<EnvelopeStepUnitWidget *> m_steps;
};

// One step of a step envelope: its name, a level and (from step 1 on) a
// rate control, both scaled by the window's shifts.
class EnvelopeStepUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    EnvelopeStepUnitWidget(unsigned int step, EnvelopeEditorWidget *editor);
    ~EnvelopeStepUnitWidget() override;

    Category category() const override { return m_editor->category(); }
    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadWidget(EditorPartsMixin *control) override;

    SimpleFader *level() const;
    SimpleFader *rate() const;
    unsigned int step() const { return m_step; }

    // The step's level in the set one step up or down, from the level the
    // set holds; sent when send is true.
    void stepLevel(data::PsDataContainer *set, bool up, bool send);

public Q_SLOTS:
    void switchEnvelopeNumber(uint number);

private:
    unsigned int shiftOf(const QWidget *widget) const;

    std::unique_ptr<Ui::EnvelopeStepUnitWidget> ui;
    EnvelopeEditorWidget *m_editor;
    unsigned int m_step;
};

} // namespace gui
} // namespace ted
} // namespace kov
