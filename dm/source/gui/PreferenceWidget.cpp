/*
 * Shows and stores the MIDI ports, the data folder and the pause between outgoing messages, and
 * finds that pause by calibration. A change of a port or of the automatic search, or a click on
 * the device reload, starts one single-shot timer whose timeout emits
 * midiDeviceConnectionRequired; the outcome comes back through the success or fail slot.
 * m_reloading and m_listsReady mark changes made by the code itself, so that filling the controls
 * neither stores settings nor starts a search. Calibration is a chain: startCandidate sends,
 * readNextGroup and onCalibrationGroupRead alternate, then candidateFailed or finishCalibration
 * takes over.
 */
#include "dm/source/gui/PreferenceWidget.h"

#include "ui_PreferenceWidget.h"

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/gui/WaitingNotifierWindow.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/OutDevice.h"
#include "dm/source/ps/PsIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kov {
namespace dman {
namespace gui {

namespace PS = sysex::PS;

// Keep the order ascending: the first pause that passes is stored, which makes it the shortest
// candidate that works.
const QList<int> PreferenceWidget::s_calibrationIntervals{0, 2, 4, 8, 15, 30, 45};

namespace {

const QString kApplicationVersion = QStringLiteral("1.0.1");
const QString kStateConnecting = QStringLiteral("Connecting...");
const QString kStateOk = QStringLiteral("Connection OK");
const QString kStateError =
    QStringLiteral("<span style=\"background-color:#FF0000\"><font color=\"#FFFFFF\">Communication Error</font></span>");
const QString kCalibrationFailed =
    QStringLiteral("<span style=\"background-color:#FF0000\"><font color=\"#FFFFFF\">Calibration Failed</font></span>");

// The keyboard's parameter-send test buffer.

QString revisionText()
{
    QFile file(QStringLiteral(":/revision.txt"));
    // Without the resource the label simply shows no revision; otherwise only its first line is
    // used.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readLine()).trimmed();
}

etc::Settings *settings()
{
    return etc::Settings::get();
}

} // namespace

PreferenceWidget::PreferenceWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PreferenceWidget>())
    , m_searchTimer(new QTimer(this))
{
    m_ui->setupUi(this);
    // Must run before any calibration: QElapsedTimer has no defined elapsed time until it is
    // started.
    m_ownClock.start();

    connect(m_ui->toolButtonBrowsePcDirectory, &DirectoryDialogToolButton::gotDirectoryPath, m_ui->lineEditPcDirectory,
            &PathLineEdit::setPathText);
    connect(m_ui->lineEditPcDirectory, &PathLineEdit::textChangedOriginal, this,
            &PreferenceWidget::setMainDataDirectory);
    connect(m_ui->lineEditPcDirectory, &PathLineEdit::textChangedOriginal, m_ui->toolButtonBrowsePcDirectory,
            &DirectoryDialogToolButton::setDefaultPath);
    connect(m_ui->midiDeviceAutoSearch, &QCheckBox::toggled, this, &PreferenceWidget::setMidiDeviceAutoSearch);
    // With nothing selected the index is -1 and itemText gives an empty string, which the setter
    // does not store.
    connect(m_ui->midiInDevice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { setMidiInDeviceName(m_ui->midiInDevice->itemText(index)); });
    connect(m_ui->midiOutDevice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { setMidiOutDeviceName(m_ui->midiOutDevice->itemText(index)); });

    // Several quick changes end in one search, SEARCH_DELAY_MS after the last.
    m_searchTimer->setObjectName(QStringLiteral("searchTimer"));
    m_searchTimer->setSingleShot(true);
    // start() on a running timer begins the delay again: changes at 0 and 500 ms give one search
    // at 1300 ms.
    m_searchTimer->setInterval(SEARCH_DELAY_MS);
    connect(m_searchTimer, &QTimer::timeout, this, &PreferenceWidget::startMidiDeviceSearch);

    m_ui->revisionLabel->setText(QStringLiteral("Revision : ") + revisionText());
    m_ui->version->setText(QStringLiteral("Version : ") + kApplicationVersion);
    m_ui->calibrateMidiOutIntervalButton->setEnabled(false);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// forward-declares them.
PreferenceWidget::~PreferenceWidget() = default;

QString PreferenceWidget::modelName()
{
    // Worked out on the first call and kept, so a model list that is empty at that moment gives an
    // empty name from then on.
    static const QString name = [] {
        const QList<data::KeyboardInfo *> models = data::KeyboardInfo::keyboardInfoList();
        return models.isEmpty() ? QString() : models.first()->modelName();
    }();
    return name;
}

// ---- the page's values ------------------------------------------------------------

void PreferenceWidget::reload()
{
    // The setters called below, directly or through signals, return early while this is set, so
    // showing the stored values does not write them back or start a search.
    m_reloading = true;
    reloadMidiDeviceList();
    m_ui->lineEditPcDirectory->setPathText(QDir(settings()->mainDataDirectory()).absolutePath());
    m_ui->midiDeviceAutoSearch->setChecked(settings()->m_autoSearch);
    // setChecked emits toggled only when the state changes; the direct call enables or disables
    // the port boxes in either case.
    setMidiDeviceAutoSearch(settings()->m_autoSearch);
    m_listsReady = false;
    selectStoredPorts(true);
    m_listsReady = true;
    setCurrentMidiOutIntervalToLabel();
    m_reloading = false;
}

// Selects the stored port names in both boxes; a name not in the list leaves the box without a
// selection. When ports share a name, last picks which one: with matches at 0 and 2, true selects
// 2 and false selects 0. Callers clear m_listsReady around the call, as the selection emits
// currentIndexChanged.
void PreferenceWidget::selectStoredPorts(bool last)
{
    const auto select = [last](QComboBox *box, const QString &name) {
        int found = -1;
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemText(i) != name)
                continue;
            found = i;
            if (!last)
                break;
        }
        box->setCurrentIndex(found);
    };
    select(m_ui->midiInDevice, settings()->m_in);
    select(m_ui->midiOutDevice, settings()->m_out);
}

void PreferenceWidget::reloadMidiDeviceList()
{
    // Clearing a box and adding its first item both change the current index. Without the flag the
    // first port listed would be stored as the user's choice.
    m_listsReady = false;
    m_ui->midiInDevice->clear();
    m_ui->midiOutDevice->clear();
    if (m_communicator && m_communicator->deviceHandler()) {
        midi::DeviceHandler *handler = m_communicator->deviceHandler();
        handler->reloadDeviceInfoList();
        for (const midi::InDeviceInfo &source : handler->inDeviceInfoList())
            m_ui->midiInDevice->addItem(source.toString());
        for (const midi::OutDeviceInfo &destination : handler->outDeviceInfoList())
            m_ui->midiOutDevice->addItem(destination.toString());
    }
    selectStoredPorts(true);
    m_listsReady = true;
}

void PreferenceWidget::setMidiDeviceAutoSearch(bool on)
{
    // Done before the guard, since reload() relies on this part even while m_reloading is set.
    m_ui->midiInDevice->setEnabled(!on);
    m_ui->midiOutDevice->setEnabled(!on);
    if (m_reloading || !m_listsReady)
        return;
    if (settings()->m_autoSearch != on) {
        settings()->m_autoSearch = on;
        settings()->save();
    }
    m_searchTimer->start();
}

void PreferenceWidget::setMidiInDeviceName(const QString &name)
{
    if (m_reloading || !m_listsReady)
        return;
    // An empty name means no selection and must not erase the stored port; the search is started
    // all the same.
    if (!name.isEmpty() && name != settings()->m_in) {
        settings()->m_in = name;
        settings()->save();
    }
    m_searchTimer->start();
}

void PreferenceWidget::setMidiOutDeviceName(const QString &name)
{
    if (m_reloading || !m_listsReady)
        return;
    if (!name.isEmpty() && name != settings()->m_out) {
        settings()->m_out = name;
        settings()->save();
    }
    m_searchTimer->start();
}

void PreferenceWidget::on_midiDeviceReload_clicked()
{
    // The slot has no connect in the constructor: setupUi connects it by its name, so renaming the
    // slot or the button breaks the link.
    reloadMidiDeviceList();
    m_searchTimer->start();
}

void PreferenceWidget::startMidiDeviceSearch()
{
    // Calibration needs a working connection, so the button stays off until the search succeeds;
    // the fail slot leaves it off.
    m_ui->calibrateMidiOutIntervalButton->setEnabled(false);
    m_ui->midiDeviceStateLabel->setText(kStateConnecting);
    Q_EMIT midiDeviceConnectionRequired();
}

void PreferenceWidget::onSuccessMidiDeviceConnection()
{
    reloadMidiDeviceList();
    m_ui->midiDeviceStateLabel->setText(kStateOk);
    // A search may have stored new port names.
    m_listsReady = false;
    selectStoredPorts(false);
    m_listsReady = true;
    m_ui->calibrateMidiOutIntervalButton->setEnabled(true);
}

void PreferenceWidget::onFailMidiDeviceConnection()
{
    reloadMidiDeviceList();
    m_ui->midiDeviceStateLabel->setText(kStateError);
}

void PreferenceWidget::setMainDataDirectory(const QString &path)
{
    if (m_reloading || path.isEmpty())
        return;
    // Compares absolute paths, so another spelling of the same folder, such as a relative one, is
    // not stored as a change.
    if (QDir(path).absolutePath() == QDir(settings()->mainDataDirectory()).absolutePath())
        return;
    settings()->m_dataDirectory = path;
    settings()->save();
}

void PreferenceWidget::setCurrentMidiOutIntervalToLabel()
{
    const quint32 wait = settings()->m_outWaitTime;
    m_ui->midiOutInterval->setText(QStringLiteral("Interval : ")
                                   + (wait == 0 ? QStringLiteral("No Wait") : QStringLiteral("%1 msec").arg(wait)));
}

// ---- calibration ---------------------------------------------------------------------
//
// Each candidate pause is tried by filling the keyboard's test buffer with a
// burst of parameter sends and reading it back; the first pause at which
// nothing was lost is kept. Everything is driven by command results and a
// timer, so the GUI thread never sleeps: the waiting window stays painted
// and the program can still quit.

qint64 PreferenceWidget::calibrationElapsed() const
{
    const qint64 now = m_clock ? m_clock() : m_ownClock.elapsed();
    return now - m_calibrationStart;
}

void PreferenceWidget::on_calibrateMidiOutIntervalButton_clicked()
{
    if (isCalibrating())
        return;
    midi::DeviceHandler *handler = m_communicator ? m_communicator->deviceHandler() : nullptr;
    // Calibration both sends and reads back, so it needs an open port in each direction.
    if (!handler || !handler->inDevice() || !handler->outDevice()) {
        m_ui->calibrateMidiOutIntervalButton->setEnabled(false);
        return;
    }
    if (!MessageDialog::confirmMidiOutCalibrate())
        return;

    m_waiting = std::make_unique<WaitingNotifierWindow>(this);
    m_waiting->display();
    m_ui->midiOutInterval->setText(QStringLiteral("Calibrating..."));
    // Lets the waiting window and the label paint before the burst is queued. User input is held
    // back because m_candidate is still -1 here, and a second click would pass the isCalibrating()
    // check.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Taken after the confirmation, so the time the user spends on the dialog does not count
    // toward the limit.
    m_calibrationStart = m_clock ? m_clock() : m_ownClock.elapsed();
    m_backoffMs = CALIBRATION_FIRST_BACKOFF_MS;
    m_candidate = 0;
    startCandidate();
}

void PreferenceWidget::startCandidate()
{
    midi::DeviceHandler *handler = m_communicator->deviceHandler();
    // Each candidate writes its own value, 1 to 7, so neither a cleared element nor one left from
    // an earlier candidate can pass as a fresh write.
    const unsigned int value = unsigned(m_candidate + 1);
    handler->clear();
    handler->setOutWaitTime(s_calibrationIntervals.at(m_candidate));

    bool queued = m_communicator->sendParameter(PS::System, PS::Id::System::SYSTEM_CLEAR_IPS_TEST_BUFFER, 0, 0, 0, {}, PS::Work);
    // Each element is written three times, 0, 0 and then the value, so the burst is 1 + 256 * 3 =
    // 769 sends. Only the last write is checked; if it is lost, the element does not hold the
    // value. The first refused send ends the loop.
    for (unsigned short element = 0; queued && element < TEST_BUFFER_SIZE; ++element) {
        queued = m_communicator->sendParameter(PS::System, PS::Id::System::SYSTEM_IPS_TEST_BUFFER, 0, element, 0, {}, PS::Work)
            && m_communicator->sendParameter(PS::System, PS::Id::System::SYSTEM_IPS_TEST_BUFFER, 0, element, 0, {}, PS::Work)
            && m_communicator->sendParameter(PS::System, PS::Id::System::SYSTEM_IPS_TEST_BUFFER, value, element, 0, {}, PS::Work);
    }
    if (!queued) {
        finishCalibration(false);
        return;
    }
    m_group = 0;
    readNextGroup();
}

// Asks for the next eight elements: group 3 starts at element 24, and the last group, 31, at 248.
// The time limit is checked before each read, so a run over the limit ends here as a failure.
void PreferenceWidget::readNextGroup()
{
    if (calibrationElapsed() > CALIBRATION_TIME_LIMIT_MS) {
        finishCalibration(false);
        return;
    }
    // The reads queue behind the candidate's sends at the same priority, so
    // they see the buffer after the whole burst.
    const bool queued = m_communicator->beginReceiveParameters(
        PS::System, PS::Id::System::SYSTEM_IPS_TEST_BUFFER, static_cast<unsigned short>(m_group * READ_GROUP_SIZE), READ_GROUP_SIZE - 1, 0, {}, PS::Work,
        this, SLOT(onCalibrationGroupRead(QVariant)));
    if (!queued)
        finishCalibration(false);
}

void PreferenceWidget::onCalibrationGroupRead(QVariant result)
{
    if (!isCalibrating())
        return;
    const QVector<unsigned int> values = result.value<QVector<unsigned int>>();
    const unsigned int expected = unsigned(m_candidate + 1);
    // A failed read that yields no vector converts to an empty one, and the size check counts it
    // as a loss.
    bool intact = values.size() == READ_GROUP_SIZE;
    for (unsigned int v : values)
        intact = intact && v == expected;
    if (!intact) {
        candidateFailed();
        return;
    }
    if (++m_group < TEST_BUFFER_SIZE / READ_GROUP_SIZE) {
        readNextGroup();
        return;
    }
    // readNextGroup checks the time only before a read, so the last group's reply needs its own
    // check.
    if (calibrationElapsed() > CALIBRATION_TIME_LIMIT_MS) {
        finishCalibration(false);
        return;
    }
    // Stored before finishCalibration, which builds the label from the settings.
    settings()->m_outWaitTime = quint32(s_calibrationIntervals.at(m_candidate));
    settings()->save();
    finishCalibration(true);
}

void PreferenceWidget::candidateFailed()
{
    // After the seventh candidate, position 6, there is nothing left to try.
    if (m_candidate + 1 >= s_calibrationIntervals.size()) {
        finishCalibration(false);
        return;
    }
    // The waits grow from 5000 ms by 500 each: six waits up to 7500 ms, 37.5 s in all if every
    // candidate fails.
    const int wait = m_backoffMs;
    m_backoffMs += CALIBRATION_BACKOFF_STEP_MS;
    // The keyboard gets time to settle before the next burst; a timer, not
    // a sleep, so the GUI thread goes on.
    auto next = [this] {
        // The calibration may have ended during the wait; going on would start a burst from
        // position 0.
        if (!isCalibrating())
            return;
        ++m_candidate;
        startCandidate();
    };
    if (m_delay)
        m_delay(wait, next);
    else
        QTimer::singleShot(wait, this, next);
}

void PreferenceWidget::finishCalibration(bool succeeded)
{
    // Reset first, so that isCalibrating() is false and a late read result or delay callback is
    // ignored.
    m_candidate = -1;
    if (succeeded) {
        setCurrentMidiOutIntervalToLabel();
    } else {
        m_ui->midiOutInterval->setText(kCalibrationFailed);
        // The last candidate tried is no setting of the user's.
        if (m_communicator && m_communicator->deviceHandler())
            m_communicator->deviceHandler()->setOutWaitTime(int(settings()->m_outWaitTime));
    }
    m_waiting.reset();
}

} // namespace gui
} // namespace dman
} // namespace kov
