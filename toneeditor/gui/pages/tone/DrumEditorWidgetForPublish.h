#pragma once

#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/pages/common/PublishedEditorPage.h"
#include "toneeditor/gui/pages/common/TimbreEditorWidgetForPublishMixin.h"

#include <QList>

#include <memory>

namespace Ui {
class DrumEditorWidgetForPublish;
}

namespace kov {
namespace ted {
namespace gui {

class DrumEditorUnitWidgetForPublish;

// Repeats an edit of one drum key on the same parameter of the synced keys,
// but never between coarse and fine tune (both show one parameter) and
// never on a key the page does not show.
class DrumPartsSynchronizer : public PartsSynchronizer
{
    Q_OBJECT
public:
    using PartsSynchronizer::PartsSynchronizer;
    bool isSkip(EditorPartsMixin *source, EditorPartsMixin *partner) override;
};

// The drum set of zone 1: twelve key units for one octave of the 128 drum
// keys, an octave switch of eleven buttons (the choice is an undo step), and
// the tone-common strip and DSP block of the zone's second tone page, which
// stay bound to that page's Tone set.
class DrumEditorWidgetForPublish : public PublishedEditorPage, public TimbreEditorWidgetForPublishMixin
{
    Q_OBJECT
public:
    static constexpr int kUnits = 12;

    explicit DrumEditorWidgetForPublish(QWidget *parent = nullptr);
    ~DrumEditorWidgetForPublish() override;

    void initialize() override;
    void assignToneEditorWidget(ToneEditorWidgetForPublish *tone) override;
    ToneEditorWidgetForPublish *toneEditorWidget() const override { return m_tone; }

    int currentOctave() const { return m_octave; }
    QList<DrumEditorUnitWidgetForPublish *> units() const { return m_units; }
    // Shows the units for the current octave: key 12 * octave + unit index,
    // a unit whose key passes 127 hidden.
    void setDrumUnitWidget();
    // One envelope area opens or closes on all twelve units, hidden ones too.
    void changeAllPitchEnvelopeWidgetSize();
    void changeAllFilterEnvelopeWidgetSize();
    void changeAllAmpEnvelopeWidgetSize();

public Q_SLOTS:
    void changeInstNumber(int id);
    void setDetachedWindowVisibles(bool visible) override;
    void resetWidgetTabPosition() override;

private:
    template <class Change>
    void changeAllEnvelopeSizes(Change change);

    std::unique_ptr<Ui::DrumEditorWidgetForPublish> ui;
    int m_octave = 0;
    QList<DrumEditorUnitWidgetForPublish *> m_units;
    ToneEditorWidgetForPublish *m_tone = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
