#pragma once

#include <QWidget>

class Ui_ParameterEditorHomeZoneWidget;

namespace kov {
namespace ped {
namespace gui {

// One zone's strip on the parameter-edit home page.
class ParameterEditorHomeZoneWidget : public QWidget
{
    Q_OBJECT

public:
    ParameterEditorHomeZoneWidget(int zone, QWidget *parent = nullptr);
    ~ParameterEditorHomeZoneWidget() override;

    int zone() const { return m_zone; }

private:
    Ui_ParameterEditorHomeZoneWidget *m_ui;
    int m_zone;
};

} // namespace gui
} // namespace ped
} // namespace kov
