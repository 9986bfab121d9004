#pragma once

#include "toneeditor/gui/pages/common/PublishedEditorPage.h"

#include <QList>

#include <memory>

namespace Ui {
class ToneEditorWidgetForPublish;
}

namespace kov {
namespace ted {
namespace gui {

class EditorPartsDial2;
class ToneDspEditorWidgetForPublish;

// The tone of one zone (the set's area number): sends, pan, pitch, filter
// and amplitude with simplified envelope knobs over three live graphs, the
// DSP block and two LFOs, in the tabs " Tone ", " DSP " and " LFO ".
//  - Plain controls bind from constant tables; the LFO wave selectors, the
//    DSP block and the graphs are units of the page sharing its set.
//  - The 17 envelope dials show -64..63 for a rate or level around its
//    neutral value; a Decay or Release dial writes every step it stands for,
//    all of them in the edit's one undo step (see ToneEnvelopeConversion.h).
//  - Cutoff and resonance dials run at half the parameter's resolution.
//  - The zone's stage-setting effect sends are mirrored into the tone.
// The drum and layer-tone pages carry a second tone page of their zone and
// take over its widgets through the accessors: those keep editing this
// page's set wherever they are placed.
class ToneEditorWidgetForPublish : public PublishedEditorPage
{
    Q_OBJECT
public:
    enum EnvelopeType : unsigned int { PitchEnvelope = 0, FilterEnvelope = 1, AmpEnvelope = 2 };

    explicit ToneEditorWidgetForPublish(QWidget *parent = nullptr);
    ~ToneEditorWidgetForPublish() override;

    int getEnvelopeData(int step, unsigned int envelope, bool level) override;
    void initialize() override;
    void reload() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    // An envelope dial's Default stores the default at the dial's own step
    // only.
    void partsToDefault(EditorPartsMixin *control) override;
    void reloadListItems_Substance() override;
    void reloadWidget(EditorPartsMixin *control) override;

    // ---- what the drum and layer-tone pages take over
    // "Effect", "Pan" and "Etc" boxes.
    QWidget *commonBase() const;
    // The holder of the DSP block.
    QWidget *dspEditorWidget() const;
    // The "Portamento" box.
    QWidget *portamentoWidget() const;
    // The DSP block itself (null before initialize()).
    ToneDspEditorWidgetForPublish *dspBlock() const { return m_dsp; }
    // The layer-tone page's look of the common base: "Etc" shown with the
    // stretch tuning moved into it, fixed heights.
    void toneBaseSetupForLayerTone();
    // The identifier of a second tone page, never the zone's own.
    void setDummyTabWidgetId();

    // ---- envelope knobs
    // Binds an envelope dial to one step of its parameter, range -64..63.
    void toneEnvsetupParts(EditorPartsDial2 *dial, uint psId, uint step);
    // The steps a dial of that name writes: Decay 2-4, Release 5-6 (pitch: 2).
    static QList<int> getBlockSeqList(const QString &objectName);
    QList<EditorPartsMixin *> envelopeDials() const { return m_envelopeDials; }

public Q_SLOTS:
    // Connected to nothing; kept for pages that show a timbre number.
    virtual void reloadKeyOnTimbreNumberWidget(QString number);
    virtual void reloadKeyOffTimbreNumberWidget(QString number);
    void setDetachedWindowVisibles(bool visible) override;
    void resetWidgetTabPosition() override;

protected:
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;

private:
    void writeEnvelopeDial(EditorPartsMixin *dial, const QString &value);
    void writeHalvedDial(EditorPartsMixin *dial);
    void identifyTabs();
    template <class Unit>
    void placeUnit(Unit *unit, QWidget *holder);

    std::unique_ptr<Ui::ToneEditorWidgetForPublish> ui;
    QList<EditorPartsMixin *> m_envelopeDials;
    QList<EditorPartsMixin *> m_halvedDials;
    ToneDspEditorWidgetForPublish *m_dsp = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
