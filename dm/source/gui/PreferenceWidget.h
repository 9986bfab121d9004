#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class PreferenceWidget;
}

namespace kov {
namespace dman {
namespace comm {
class KeyboardCommunicator;
}
namespace gui {

class WaitingNotifierWindow;

// The Preference page: the MIDI ports (or their automatic search), the
// calibration of the pause between two messages to the keyboard, the data
// folder, and the program's version and revision. Every change is stored at
// once; a change of the MIDI preferences asks for a reconnection a moment
// after the last one.
class PreferenceWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SEARCH_DELAY_MS = 800;
    // Candidate pauses in milliseconds, tried in this order.
    static const QList<int> s_calibrationIntervals;
    static constexpr qint64 CALIBRATION_TIME_LIMIT_MS = 120000;
    static constexpr int CALIBRATION_FIRST_BACKOFF_MS = 5000;
    static constexpr int CALIBRATION_BACKOFF_STEP_MS = 500;
    static constexpr int TEST_BUFFER_SIZE = 256;
    static constexpr int READ_GROUP_SIZE = 8;

    explicit PreferenceWidget(QWidget *parent = nullptr);
    ~PreferenceWidget() override;

    void setCommunicator(comm::KeyboardCommunicator *communicator) { m_communicator = communicator; }

    // Test seams of the calibration: the clock it measures its time limit
    // with (milliseconds), and how it waits before the next candidate (the
    // wait ends by calling the function given; it never blocks).
    using Clock = std::function<qint64()>;
    using Delay = std::function<void(int ms, std::function<void()> then)>;
    void setCalibrationClock(Clock clock) { m_clock = std::move(clock); }
    void setCalibrationDelay(Delay delay) { m_delay = std::move(delay); }
    bool isCalibrating() const { return m_candidate >= 0; }

    Ui::PreferenceWidget *form() const { return m_ui.get(); }
    static QString modelName();

public Q_SLOTS:
    void reload();
    void onSuccessMidiDeviceConnection();
    void onFailMidiDeviceConnection();
    void setMainDataDirectory(const QString &path);
    void setMidiDeviceAutoSearch(bool on);
    void setMidiInDeviceName(const QString &name);
    void setMidiOutDeviceName(const QString &name);
    void reloadMidiDeviceList();
    void startMidiDeviceSearch();
    void on_midiDeviceReload_clicked();
    void on_calibrateMidiOutIntervalButton_clicked();

Q_SIGNALS:
    void midiDeviceConnectionRequired();

private Q_SLOTS:
    void onCalibrationGroupRead(QVariant values);

private:
    void setCurrentMidiOutIntervalToLabel();
    void selectStoredPorts(bool last);
    void startCandidate();
    void readNextGroup();
    void candidateFailed();
    void finishCalibration(bool succeeded);
    qint64 calibrationElapsed() const;

    std::unique_ptr<Ui::PreferenceWidget> m_ui;
    comm::KeyboardCommunicator *m_communicator = nullptr;
    QTimer *m_searchTimer;
    bool m_listsReady = true;
    bool m_reloading = false;

    // The calibration's state: the candidate position (-1 when none runs),
    // the next group to read, the wait before the next candidate.
    Clock m_clock;
    Delay m_delay;
    QElapsedTimer m_ownClock;
    qint64 m_calibrationStart = 0;
    int m_candidate = -1;
    int m_group = 0;
    int m_backoffMs = CALIBRATION_FIRST_BACKOFF_MS;
    std::unique_ptr<WaitingNotifierWindow> m_waiting;
};

} // namespace gui
} // namespace dman
} // namespace kov
