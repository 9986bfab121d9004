#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>

class QEvent;
class QObject;

namespace Ui {
class GeneralController;
}

namespace kov {
namespace ted {
namespace gui {

// The GM2 master fine tuning value for each cent offset from -99 to +100:
// 8192 + c * 8192 / 100 rounded to the nearest integer, the top entry held
// at the largest 14-bit value.
inline constexpr int kFineTuneLowestCent = -99;
inline constexpr std::array<quint16, 200> MFTUNE_TABLE = [] {
    std::array<quint16, 200> table{};
    for (int i = 0; i < 200; ++i) {
        const int cent = kFineTuneLowestCent + i;
        const int value = (8192 * 100 + cent * 8192 + 50) / 100;
        table[std::size_t(i)] = quint16(value > 16383 ? 16383 : value);
    }
    return table;
}();

// A test panel from which an engineer sends single MIDI messages to the
// keyboard and watches how it reacts: channel voice and mode messages on the
// chosen channel, RPN and NRPN, notes from a 128-key strip, the GM, GS and
// universal system-exclusive messages, and any byte string typed in
// hexadecimal on the sender line.
//
// Every control sends when it is operated, built from the current values of
// the panel's controls, through send_msg() and the communicator's raw send.
// The panel reads nothing back and keeps no state besides its controls. The
// slots serve several controls each and tell them apart by object name, so
// the names in the form are the names the slots look for. A slider and the
// spin box of its row mirror each other; the slider's handler sends, so a
// row sends once per change whichever of the two moved.
//
// The panel is one window per process (instance(), showForm(),
// closeForm()), released when the application is about to quit so that it
// never outlives the application object.
class GeneralController : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralController(QWidget *parent = nullptr);
    ~GeneralController() override;

    static GeneralController *instance();
    static void showForm();
    // Closes the panel when there is one; makes none.
    static void closeForm();

    void initialize();
    void initializekey();
    void send_msg(QByteArray bytes);

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void key_pressed();
    void key_clicked();
    void key_released();
    void radio_checked();
    void button_basic_pushed();
    void button_switch_pushed();
    void button_mode_pushed();
    void button_PAR_pushed();
    void button_RevAll_pushed();
    void button_ChoAll_pushed();
    void button_GSReset_pushed();
    void slider_ASS_moved(int value);
    void slider_master_moved(int value);
    void slider_BasicAfter_moved(int value);
    void slider_RevCho_moved(int value);
    void slider_nomessage_moved(int value);
    void combo_change(int index);
    void spinbox_change(int value);
    void spinbox_with_slider(int value);
    void mmsender_change(QString text);

private:
    Ui::GeneralController *ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
