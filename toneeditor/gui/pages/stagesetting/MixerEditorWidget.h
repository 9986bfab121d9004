#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>

#include <memory>

namespace Ui {
class MixerEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class MixerMasterUnitWidget;
class MixerPartUnitWidget;

// The " Mixer " tab: the 16 parts of the current stage setting side by side,
// part 1 at the left, in a set of its own that takes only the parts' keys
// from a whole stage setting. One synchronizer serves all parts.
class MixerEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    static constexpr int kParts = 16;

    explicit MixerEditorWidget(QWidget *parent = nullptr);
    ~MixerEditorWidget() override;

    // The synchronizer, the 16 part units with their relays, the master unit.
    void initialize() override;
    // Every Patch key but the parts' ones and the zones' bend limits.
    QSet<QString> uselessKeys() override;
    Category category() const override;

    bool getPartResoReturnEnable(unsigned int part) const;
    QList<MixerPartUnitWidget *> partUnits() const { return m_parts; }
    // Built and reloaded with the page; the master volume and pan are edited
    // on the System Setting tab, and this set never takes their values from
    // a whole stage setting, so the column is not shown.
    MixerMasterUnitWidget *masterUnit() const { return m_master; }

Q_SIGNALS:
    // Zone 1's tone area and DSP line as other pages report them, and a
    // part's change in either direction (part, parameter id, value text).
    void part1ToneAreaChangedFromExternal(int area);
    void part1DspLineChangedFromExternal(bool on);
    void part1234ChangedFromInternal(uint part, uint element, QString value);
    void part1234ChangedFromExternal(uint part, uint element, QString value);

public Q_SLOTS:
    void setAllPartSyncButtonState(bool on);

private:
    std::unique_ptr<Ui::MixerEditorWidget> ui;
    QList<MixerPartUnitWidget *> m_parts;
    MixerMasterUnitWidget *m_master = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
