#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/data/LayerToneSplits.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

class QLayout;

namespace Ui {
class LayerToneEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

// Repeats an edit of one oscillator on the same parameter of the synced
// oscillators; an envelope step only on the same step of theirs.
class LayerTonePartsSynchronizer : public PartsSynchronizer
{
    Q_OBJECT
public:
    using PartsSynchronizer::PartsSynchronizer;
    bool isSkip(EditorPartsMixin *source, EditorPartsMixin *partner) override;
    // Envelope steps keep their step ("2:3|..._LEVEL|0" -> "3|..._LEVEL|0"),
    // everything else drops its block ("2|X|0" -> "X|0").
    QString removeBlockSpecifierFromPsKey(QString key) override;
};

// One layer tone: its own volume, detune, pitch locks and two LFOs, its six
// oscillators side by side, and a DSP tab. It also owns the split list the
// oscillators choose their wave from, read once per run, and the Init-By-Wave
// switch, whose click goes straight to the keyboard's setting.
class LayerToneEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    static constexpr int kOscillators = 6;

    explicit LayerToneEditorWidget(QWidget *parent = nullptr);
    ~LayerToneEditorWidget() override;

    void convOutPsData() override;
    void initialize() override;
    QList<EditorWidgetBase *> getUnitPartsList() override;
    void reloadListItems_Substance() override;
    Category category() const override;

    virtual bool isCheckOverride();
    virtual void setCheckOverride(bool on);
    virtual void reloadListItems_OscSplit();
    // Not used by the page itself, which builds and lays out its units in
    // initialize().
    virtual EditorWidgetBase *createOscUnitWidget(int osc);
    virtual QLayout *createOscWidgetLayout(QWidget *parent);
    virtual void addOscWidgetToLayout(QLayout *layout, QWidget *unit, int stretch);
    void createScrollAreaLayout();

    // Sends the keyboard's Init-By-Wave setting, nothing when the switch is
    // hidden; nothing is stored or recorded.
    void sendInitByWave(bool on);
    // The keyboard's Init-By-Wave setting for a wave change in set. The
    // shown set asks the keyboard, and the switch shows the answer. A
    // further selected row, whose values the keyboard never holds, takes
    // what the shown set was answered within the same act of the user's,
    // never what the switch shows: the keyboard's setting may have changed
    // since it was last asked. None where the keyboard does not answer, or
    // where nothing was asked in the act.
    std::optional<bool> initByWaveFor(const data::PsDataContainer *set);
    // Whether the act under way has asked already.
    bool initByWaveAskedInAct() const;
    // One envelope section opens or closes on all six oscillators.
    void changeAllAmpEnvelopeWidgetSize();
    void changeAllFilterEnvelopeWidgetSize();
    void changeAllPitchEnvelopeWidgetSize();

    // List number -> split number of every wave of the split list.
    static QHash<unsigned int, unsigned int> s_layerSplitActualNumbers;
    // The split list's names and list numbers, in the file's order; empty
    // before the first reloadListItems_OscSplit().
    static QStringList splitNames();
    static QList<unsigned int> splitListNumbers();
    // The split list of one file (the model's list format).
    using SplitList = data::LayerToneSplits;
    static SplitList readSplitList(const QString &path);
    // How often a split list file has been read this run (for tests).
    static int splitListReads();

public Q_SLOTS:
    void on_overrideFromSplit_clicked();
    void resetWidgetTabPosition() override;

protected:
    std::unique_ptr<Ui::LayerToneEditorWidget> ui;
    QList<EditorWidgetBase *> m_oscUnits;

private:
    template <class Change>
    void changeAllEnvelopeSizes(Change change);

    // The act the keyboard's Init-By-Wave setting was last asked in, and
    // its answer.
    quint64 m_initByWaveAct = 0;
    bool m_initByWave = false;
};

} // namespace gui
} // namespace ted
} // namespace kov
