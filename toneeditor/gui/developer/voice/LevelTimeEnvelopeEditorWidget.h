#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Ui {
class LevelTimeEnvelopeEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class LevelTimeEnvelopeStepUnitWidget;
class TvaEnvelopeGraph;

// One envelope of one layer-tone oscillator as a row of level/time steps
// under a graph of the whole envelope, redrawn whenever a level or time of
// this envelope changes in the set. The concrete editors name the category,
// the two parameters, the steps and the sustain point.
class LevelTimeEnvelopeEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    // A negative oscillator index is taken as oscillator 0: the steps and
    // the title need one.
    LevelTimeEnvelopeEditorWidget(int oscillator, QWidget *parent);
    ~LevelTimeEnvelopeEditorWidget() override;

    QList<EditorPartsMixin *> partsList() const override;
    void initialize() override;
    void reload() override;
    void setupForPublish() override;

    virtual QString title() const = 0;
    virtual unsigned int levelId() const = 0;
    virtual unsigned int timeId() const = 0;
    virtual unsigned int stepCount() const = 0;
    virtual bool horzCenterLineExist() const;
    virtual QStringList s_stepNameList() const = 0;
    virtual unsigned int sustIndex() const;

    // A step time on the graph's rate scale: 1023 for no time, 0 for the
    // longest; a time beyond the row's maximum counts as the maximum.
    quint32 timeToRate(unsigned int time) const;
    // A step level on the scale 0 to 12287.
    quint32 fixLevel(unsigned int level) const;

    unsigned int oscillator() const { return m_block.value(0); }
    TvaEnvelopeGraph *graph() const { return m_graph; }
    QList<LevelTimeEnvelopeStepUnitWidget *> stepUnits() const { return m_stepUnits; }

public Q_SLOTS:
    void updateGraph();
    void updateGraph(kov::dman::sysex::PS::Category category, uint id);

private:
    // The maximum of a parameter's attribute row in this editor's category.
    unsigned int maximumOf(unsigned int id) const;

    std::unique_ptr<Ui::LevelTimeEnvelopeEditorWidget> ui;
    QVector<unsigned short> m_block;
    TvaEnvelopeGraph *m_graph;
    QList<LevelTimeEnvelopeStepUnitWidget *> m_stepUnits;
    QList<EditorPartsMixin *> m_collectedParts;
};

// The pitch envelope of a layer-tone oscillator: four steps around a centre
// line, sustained before "Release".
class LayerTonePitchEnvelopeEditorWidget : public LevelTimeEnvelopeEditorWidget
{
    Q_OBJECT
public:
    using LevelTimeEnvelopeEditorWidget::LevelTimeEnvelopeEditorWidget;

    Category category() const override;
    QString title() const override;
    unsigned int levelId() const override;
    unsigned int timeId() const override;
    unsigned int stepCount() const override;
    bool horzCenterLineExist() const override;
    QStringList s_stepNameList() const override;
    unsigned int sustIndex() const override;
};

// The filter envelope of a layer-tone oscillator: seven steps.
class LayerToneFilterEnvelopeEditorWidget : public LevelTimeEnvelopeEditorWidget
{
    Q_OBJECT
public:
    using LevelTimeEnvelopeEditorWidget::LevelTimeEnvelopeEditorWidget;

    Category category() const override;
    QString title() const override;
    unsigned int levelId() const override;
    unsigned int timeId() const override;
    unsigned int stepCount() const override;
    QStringList s_stepNameList() const override;
};

// The amplitude envelope of a layer-tone oscillator: seven steps.
class LayerToneAmpEnvelopeEditorWidget : public LevelTimeEnvelopeEditorWidget
{
    Q_OBJECT
public:
    using LevelTimeEnvelopeEditorWidget::LevelTimeEnvelopeEditorWidget;

    Category category() const override;
    QString title() const override;
    unsigned int levelId() const override;
    unsigned int timeId() const override;
    unsigned int stepCount() const override;
    QStringList s_stepNameList() const override;
};

} // namespace gui
} // namespace ted
} // namespace kov
