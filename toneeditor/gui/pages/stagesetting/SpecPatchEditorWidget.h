#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

namespace kov {
namespace ted {
namespace gui {

class EditorPartsDial2;

// The stage setting's master volume and master pan, which the system-setting
// tab shows although they belong to a Patch set: this editor holds that set
// and two dials bound to it, and the system-setting page takes the dials into
// its own form while this editor stays hidden. Edits of the dials still go
// through this editor into its Patch set, which sends them. Every other Patch
// key is useless to it, so a whole Patch image assigned to its set changes
// only the two master values.
class SpecPatchEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit SpecPatchEditorWidget(QWidget *parent = nullptr);

    void initialize() override;
    QSet<QString> uselessKeys() override;
    Category category() const override;

    EditorPartsDial2 *masterVolumeDial() const { return m_masterVolume; }
    EditorPartsDial2 *masterPanDial() const { return m_masterPan; }

protected:
    // The Mixer's master unit edits the same two values in a set of its
    // own: its changes are taken over, so that the dials show what the
    // keyboard holds.
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;

private:
    EditorPartsDial2 *m_masterVolume;
    EditorPartsDial2 *m_masterPan;
};

} // namespace gui
} // namespace ted
} // namespace kov
