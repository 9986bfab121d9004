#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PatchEtcZoneUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The zone settings of one zone (0 to 3) in the older stage-setting layout:
// zone switch, key range, bend range, octave shift, transpose and the
// controller switches, with block path [zone]. The key range keeps the low
// key at or below the high key. The function-switch, slider and pedal
// switches are bound to nothing.
class PatchEtcZoneUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    PatchEtcZoneUnitWidget(int zone, QWidget *parent = nullptr);
    ~PatchEtcZoneUnitWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    // A switch without a stored value shows on in zone 1 and off elsewhere.
    QString getDefaultValueFromParts(EditorPartsMixin *control) override;
    // The key-range dials show the key number of what the set stores, a
    // note name included.
    void reloadWidget(EditorPartsMixin *control) override;
    Category category() const override;

    int zone() const { return m_zone; }

private:
    // The text the set stores for a key number: the note name while a name
    // list is registered for the key range, else the number.
    QString keyText(EditorPartsMixin *dial, int key) const;

    std::unique_ptr<Ui::PatchEtcZoneUnitWidget> ui;
    int m_zone;
};

} // namespace gui
} // namespace ted
} // namespace kov
