/*
 * Fills the two port lists from the device handler, shows the stored choices in the form, and on
 * OK writes them back and switches the ports. Settings hold a port by its display text, while
 * applying goes by list position, so item i of a box must stay port i of the handler's list. The
 * lists have to be filled before the settings are loaded, since a stored text can only select an
 * item that is already there.
 */
#include "toneeditor/gui/developer/shell/PreferenceDialog.h"

#include "ui_PreferenceDialog.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/midi/DeviceHandler.h"
#include "toneeditor/data/Settings.h"

namespace kov {
namespace ted {
namespace gui {

using data::Settings;

namespace {

const QString kInKey = QStringLiteral("MidiInDevice");
const QString kOutKey = QStringLiteral("MidiOutDevice");
const QString kThruKey = QStringLiteral("MidiThru");
const QString kLogKey = QStringLiteral("LogSentMidiMessages");

dman::midi::DeviceHandler *deviceHandler()
{
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    return comm ? comm->deviceHandler() : nullptr;
}

void chooseItem(QComboBox *box, const QString &text)
{
    // A stored port that is not listed now gives -1 and falls back to the first item. With items
    // "A" and "B", a stored "C" selects "A". An empty box stays without a current item, which
    // onAccept catches by its index below 0.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

PreferenceDialog::PreferenceDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_PreferenceDialog>())
{
    ui->setupUi(this);
    // After the form's own connection: the dialog closes first, then applies.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &PreferenceDialog::onAccept);
    ui->midiInDevice->clear();
    ui->midiOutDevice->clear();
    if (dman::midi::DeviceHandler *handler = deviceHandler()) {
        // Reread first, so that ports plugged in since the last look are offered. Without a
        // handler both boxes stay empty.
        handler->reloadDeviceInfoList();
        for (const auto &port : handler->inDeviceInfoList())
            ui->midiInDevice->addItem(port.toString());
        for (const auto &port : handler->outDeviceInfoList())
            ui->midiOutDevice->addItem(port.toString());
    }
    loadFromSettings();
}

PreferenceDialog::~PreferenceDialog() = default;

void PreferenceDialog::loadFromSettings()
{
    Settings *settings = Settings::s_current;
    if (!settings)
        return;
    settings->load();
    chooseItem(ui->midiInDevice, settings->text(kInKey));
    chooseItem(ui->midiOutDevice, settings->text(kOutKey));
    // Only the exact text "1" counts as on; a missing or different value leaves the box unchecked.
    ui->midiThru->setChecked(settings->text(kThruKey) == QLatin1String("1"));
    ui->logSentMidiMessage->setChecked(settings->text(kLogKey) == QLatin1String("1"));
}

void PreferenceDialog::saveToSettings()
{
    Settings *settings = Settings::s_current;
    if (!settings)
        return;
    auto flag = [](const QCheckBox *box) {
        return box->checkState() != Qt::Unchecked ? QStringLiteral("1") : QStringLiteral("0");
    };
    settings->m_values.insert(kInKey, ui->midiInDevice->currentText());
    settings->m_values.insert(kOutKey, ui->midiOutDevice->currentText());
    settings->m_values.insert(kThruKey, flag(ui->midiThru));
    settings->m_values.insert(kLogKey, flag(ui->logSentMidiMessage));
    settings->save();
}

void PreferenceDialog::onAccept()
{
    // Stored before the checks below, so the choices are kept even when no port can be opened.
    saveToSettings();
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    dman::midi::DeviceHandler *handler = comm ? comm->deviceHandler() : nullptr;
    if (!handler)
        return;
    // The lists are read again here, so the positions are checked against their present sizes:
    // with two inputs, 0 and 1 pass and 2 is refused.
    const int in = ui->midiInDevice->currentIndex();
    const int out = ui->midiOutDevice->currentIndex();
    // No pair without both ports: nothing is opened that is not listed.
    if (in < 0 || out < 0 || in >= handler->inDeviceInfoList().size() || out >= handler->outDeviceInfoList().size())
        return;
    // Through the communicator, which stops its queue around the switch, so
    // the handler is never reopened behind its back.
    comm->reopenDevice(handler->inDeviceInfoList().at(in).toString(), handler->outDeviceInfoList().at(out).toString());
    // Reached only after the reopen call, so thru stays untouched when no pair was chosen.
    handler->setMidiThru(ui->midiThru->isChecked());
}

} // namespace gui
} // namespace ted
} // namespace kov
