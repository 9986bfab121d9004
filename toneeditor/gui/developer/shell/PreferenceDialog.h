#pragma once

#include <QDialog>

#include <memory>

class Ui_PreferenceDialog;

namespace kov {
namespace ted {
namespace gui {

// The developer tools' own MIDI port choice, soft MIDI thru and the flag
// for logging sent messages, kept in the tone-editor settings. OK stores
// the choices and opens the chosen pair at once; Cancel changes nothing.
// Without an input or an output port OK still stores, but opens nothing.
class PreferenceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferenceDialog(QWidget *parent = nullptr);
    ~PreferenceDialog() override;

    Ui_PreferenceDialog *form() const { return ui.get(); }

    void loadFromSettings();
    void saveToSettings();

public Q_SLOTS:
    void onAccept();

private:
    std::unique_ptr<Ui_PreferenceDialog> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
