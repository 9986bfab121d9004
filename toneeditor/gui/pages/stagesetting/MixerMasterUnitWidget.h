#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class MixerMasterUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// Takes a change of the master volume or pan made in another set of the
// same stage setting into the unit's own set and shows it, without sending
// it again: the keyboard has it already.
void takeOverMasterValue(EditorWidgetBase *unit, data::PsDataContainer *source, const QString &key);

// The stage setting's master volume and pan as a mixer column.
class MixerMasterUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit MixerMasterUnitWidget(QWidget *parent = nullptr);
    ~MixerMasterUnitWidget() override;

    void initialize() override;
    Category category() const override;

protected:
    // The System Setting tab's dials edit the same two values in a set of
    // their own: their changes are taken over, so that the faders show what
    // the keyboard holds.
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;

private:
    std::unique_ptr<Ui::MixerMasterUnitWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
