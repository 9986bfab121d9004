#pragma once

#include "dm/source/comm/CommandTypes.h"

#include <QDir>
#include <QList>
#include <QWidget>

class QLabel;
class Ui_CardAudioWidget;

namespace kov {
namespace dman {
namespace comm {
class KeyboardCommunicator;
}
namespace gui {

// The page of the Audio mode: the WAV files of the data folder on the left,
// the SD card's imported audio on the right with the card selector and the
// card's memory bar. Dragging between the lists imports or exports; the
// lists start those jobs, the page wires them and remembers the card.
class CardAudioWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CardAudioWidget(QWidget *parent = nullptr);
    ~CardAudioWidget() override;

    Ui_CardAudioWidget *ui() const { return m_ui; }

    void setKeyboardCommunicator(comm::KeyboardCommunicator *communicator);
    // The lists that start commands, the computer list first: the main
    // window wires each to the progress indicator.
    QList<QObject *> commandWidgets() const;
    // Centres the arrow picture in the column, level with the target.
    static void setAudioModeArrowMarkPos(QLabel *arrow, QWidget *column, QWidget *target);

Q_SIGNALS:
    void notifyError(kov::dman::comm::CommandErrorCode::T code, QString text);

public Q_SLOTS:
    void setAudioModeArrowMarkPos() {}
    // Reloads both lists and selects the chosen card again.
    void reload();
    void cardLoadSucceed() {}
    void cardLoadFailed() {}
    // Remembers the chosen card in the settings.
    void sdCardDirectoryChanged(QDir directory);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Ui_CardAudioWidget *m_ui;
};

} // namespace gui
} // namespace dman
} // namespace kov
