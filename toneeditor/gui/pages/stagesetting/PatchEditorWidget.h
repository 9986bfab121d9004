#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

class QLineEdit;
class QTabWidget;

namespace Ui {
class PatchEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class DataNameLineEdit;
class PartsSynchronizer;
class PatchCommonUnitWidget;
class PatchMasterEffectWidget;
class PatchSystemEffectWidget;
class PatchZoneWidget;

// The editor of one whole stage setting (a Patch set): a tab widget of its
// own with the Zone, Common, System and Master pages, each a sub-unit on the
// same set, and the stage setting's name in a hidden field that the frame
// shows in its toolbar. It registers the lists of the zone and part
// parameters that the zone units and the mixer's part units show.
class PatchEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PatchEditorWidget(QWidget *parent = nullptr);
    ~PatchEditorWidget() override;

    // Builds the four pages and the name field.
    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

    // The name field; null until initialize() has run.
    QLineEdit *nameLineEdit() const;

    QTabWidget *tabWidget() const;
    PatchZoneWidget *zonePage() const { return m_zone; }
    PatchCommonUnitWidget *commonPage() const { return m_common; }
    PatchSystemEffectWidget *systemEffectPage() const { return m_system; }
    PatchMasterEffectWidget *masterEffectPage() const { return m_master; }

    // The synchronizer that the older zone units join with their sync
    // buttons. The editor neither makes nor sets it: whoever adopts such
    // units sets it before, and hands the same one down to them as their
    // synchronizer, or their buttons act on nothing. Not owned.
    PartsSynchronizer *zoneUnitSynchronizer = nullptr;

Q_SIGNALS:
    // Declared for the older stage-setting wiring; nothing emits them.
    void dspSelectRequired();
    void dspNumberChangedFromExternal(int number);
    void part1ToneAreaChangedFromExternal(int area);
    void masterDspLineChangedFromExternal(bool on);
    void part1DspLineChangedFromExternal(bool on);
    void part1234ChangedFromInternal(uint part, uint id, QString value);
    void part1234ChangedFromExternal(uint part, uint id, QString value);

public Q_SLOTS:
    void setDetachedWindowVisibles(bool visible) override;
    void resetWidgetTabPosition() override;

private:
    std::unique_ptr<Ui::PatchEditorWidget> ui;
    PatchZoneWidget *m_zone = nullptr;
    PatchCommonUnitWidget *m_common = nullptr;
    PatchSystemEffectWidget *m_system = nullptr;
    PatchMasterEffectWidget *m_master = nullptr;
    DataNameLineEdit *m_name = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
