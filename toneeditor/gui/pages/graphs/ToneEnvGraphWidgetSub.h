#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QPair>
#include <QPointer>

#include <memory>

namespace Ui {
class ToneEnvGraphWidgetSub;
}

namespace kov {
namespace ted {
namespace gui {

class EnvelopeGraphRedraws;
class TvaEnvelopeGraph;

// What tells one envelope graph unit from another: the owner's category,
// the steps asked for, the centre line, the sustain plateau's position
// (255: none) and the envelope (0 pitch, 1 filter, 2 amplitude).
struct EnvGraphShape {
    dman::sysex::PS::Category category;
    int stepCount;
    bool horzCenterLine;
    uint sustIndex;
    bool isRate;
    uint envelopeType;
};

// A unit without controls that shows one envelope of its owner: it asks the
// owner's getEnvelopeData for every step's level and time (0 to 128), turns
// each time into a rate and hands the steps to a TvaEnvelopeGraph. It asks
// again on a reload and after any change of the set's stored text; the
// changes of one event-loop turn (a whole set assigned, a synced edit) cost
// one round of questions, none when the unit was reloaded after the last of
// them, and the graph repaints only when its envelope differs. The nine
// units below differ only in their EnvGraphShape.
class ToneEnvGraphWidgetSub : public EditorWidgetBase
{
    Q_OBJECT
public:
    ~ToneEnvGraphWidgetSub() override;

    void initialize() override;
    void reload() override;
    Category category() const override { return m_shape.category; }

    virtual void setupSub();
    virtual int stepCount() const { return m_shape.stepCount; }
    virtual bool horzCenterLineExist() const { return m_shape.horzCenterLine; }
    virtual uint sustIndex() const { return m_shape.sustIndex; }
    virtual bool isRate() const { return m_shape.isRate; }
    virtual uint envelopeType() const { return m_shape.envelopeType; }
    virtual uint maxLevel() { return 128; }
    // (maxLevel - time) * 1023 / maxLevel: time 0 is a full rate (no width).
    virtual uint timeToRate(uint time);

    // The owner's level and time of a step, unconverted; nothing calls it.
    QPair<int, int> level_time(int step);

    TvaEnvelopeGraph *graph() const { return m_graph; }
    EditorWidgetBase *owner() const { return m_owner; }

public Q_SLOTS:
    void updateGraph();

protected:
    ToneEnvGraphWidgetSub(EditorWidgetBase *owner, const EnvGraphShape &shape);

private:
    friend class EnvelopeGraphRedraws;

    std::unique_ptr<Ui::ToneEnvGraphWidgetSub> ui;
    const EnvGraphShape m_shape;
    TvaEnvelopeGraph *m_graph;
    EditorWidgetBase *m_owner;
    // Watches the set for every graph on it; gone with the set.
    QPointer<EnvelopeGraphRedraws> m_redraws;
    // The set's change count the graph was last drawn at.
    quint64 m_drawnAt = 0;
};

class TonePitchEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit TonePitchEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class ToneFilterEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit ToneFilterEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class ToneAmpEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit ToneAmpEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class DrumPitchEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit DrumPitchEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class DrumFilterEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit DrumFilterEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class DrumAmpEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit DrumAmpEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class LayerTonePitchEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit LayerTonePitchEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class LayerToneFilterEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit LayerToneFilterEnvGraphWidgetSub(EditorWidgetBase *owner);
};

class LayerToneAmpEnvGraphWidgetSub : public ToneEnvGraphWidgetSub
{
    Q_OBJECT
public:
    explicit LayerToneAmpEnvGraphWidgetSub(EditorWidgetBase *owner);
};

} // namespace gui
} // namespace ted
} // namespace kov
