#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class PitchEnvelopeEditorWidget;
class PitchEnvelopeStepUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PitchEnvelopeEditorWidget;
class PitchEnvelopeStepUnitWidget;
class SimpleFader;

// One point of the pitch envelope graph: a step's stored level and rate.
struct PitchEnvelopeStep {
    double level = 0;
    double rate = 0;
};

// The pitch envelope drawn as a line through its steps, the held part
// after the Attack step in red. Its parent is the window whose kind names
// the parameters that scale it.
class PitchEnvelopeGraph : public QWidget
{
    Q_OBJECT
public:
    explicit PitchEnvelopeGraph(QWidget *parent = nullptr);

    void setSteps(const QList<PitchEnvelopeStep> &steps) { m_steps = steps; }
    QList<PitchEnvelopeStep> steps() const { return m_steps; }
    // The points drawn on a surface of that size, in drawing order.
    QList<QPointF> points(const QSizeF &surface) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PitchEnvelopeEditorWidget *m_editor;
    QList<PitchEnvelopeStep> m_steps;
};

// A window of its own for a three-step pitch envelope whose levels lie
// around 8192: each step's level is edited as a coarse (128 levels) and a
// fine part, its rate directly. An envelope kind (EnvelopeKinds.h) names the
// parameters; every control of step n addresses {n}.
class PitchEnvelopeEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PitchEnvelopeEditorWidget(QWidget *parent = nullptr);
    ~PitchEnvelopeEditorWidget() override;

    virtual QString title() const = 0;
    virtual unsigned int levelId() const = 0;
    virtual unsigned int rateId() const = 0;
    virtual unsigned int stepCount() const = 0;

    void initialize() override;

    QList<PitchEnvelopeStepUnitWidget *> stepUnits() const { return m_steps; }
    PitchEnvelopeGraph *graph() const;

public Q_SLOTS:
    void reload() override;
    void reloadGraph();
    void reloadGraph(kov::dman::sysex::PS::Category category, uint id);

private:
    std::unique_ptr<Ui::PitchEnvelopeEditorWidget> ui;
    QList<PitchEnvelopeStepUnitWidget *> m_steps;
    bool m_initialized = false;
};

// One step of a pitch envelope: coarse and fine halves of the level and,
// from step 1 on, the rate.
class PitchEnvelopeStepUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    PitchEnvelopeStepUnitWidget(unsigned int step, PitchEnvelopeEditorWidget *editor);
    ~PitchEnvelopeStepUnitWidget() override;

    Category category() const override { return m_editor->category(); }
    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadWidget(EditorPartsMixin *control) override;

    PitchEnvelopeStep getStep() const;
    SimpleFader *coarse() const;
    SimpleFader *fine() const;
    SimpleFader *rate() const;

    // A stored level as the raw positions of the coarse (1 to 127, shown
    // -63 to 63) and fine (0 to 255, shown -128 to 127) controls, and back.
    // The coarse step is the one nearest to the level within the coarse
    // control's range, and the fine part is what remains, so every level
    // from 0 to 16383 shows as a pair that writes it back.
    static void split(quint32 level, quint64 *coarse, quint64 *fine);
    static quint32 pack(quint64 coarse, quint64 fine);

private:
    std::unique_ptr<Ui::PitchEnvelopeStepUnitWidget> ui;
    PitchEnvelopeEditorWidget *m_editor;
    unsigned int m_step;
};

} // namespace gui
} // namespace ted
} // namespace kov
