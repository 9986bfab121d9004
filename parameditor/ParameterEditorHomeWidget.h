#pragma once

#include <QWidget>

class Ui_ParameterEditorHomeWidget;

namespace kov {
namespace ped {
namespace gui {

// An overview page of the parameter-edit mode: buttons that lead to the
// editor tabs and one strip per zone. Its buttons ask for a tab by the
// index the parameter-edit root takes.
class ParameterEditorHomeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ParameterEditorHomeWidget(QWidget *parent = nullptr);
    ~ParameterEditorHomeWidget() override;

    // Fills the zone area with the strips of zones 0 to 3.
    void initialize();

Q_SIGNALS:
    void emitEditorTab(uint tab);

private Q_SLOTS:
    void on_mixerButton_clicked();
    void on_settingButton_clicked();
    void on_zoneEditButton_clicked();
    void on_systemEffectButton_clicked();
    void on_masterEffectButton_clicked();

private:
    Ui_ParameterEditorHomeWidget *m_ui;
};

} // namespace gui
} // namespace ped
} // namespace kov
