/*
 * Builds one zone's strip from its form and remembers the zone number it was given.
 */
#include "parameditor/ParameterEditorHomeZoneWidget.h"

#include "ui_ParameterEditorHomeZoneWidget.h"

namespace kov {
namespace ped {
namespace gui {

ParameterEditorHomeZoneWidget::ParameterEditorHomeZoneWidget(int zone, QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_ParameterEditorHomeZoneWidget)
    , m_zone(zone)
{
    m_ui->setupUi(this);
}

ParameterEditorHomeZoneWidget::~ParameterEditorHomeZoneWidget()
{
    // Frees the form's pointer holder; the child widgets go with their Qt parent.
    delete m_ui;
}

} // namespace gui
} // namespace ped
} // namespace kov
