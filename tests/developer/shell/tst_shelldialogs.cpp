// The set selection dialog and the preference dialog.
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/midi/DeviceHandler.h"
#include "tests/developer/shell/ShellFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/shell/PreferenceDialog.h"
#include "toneeditor/gui/developer/shell/PsSelectionDialog.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>

#include <QPushButton>
#include <QtTest>

using namespace kov::test;
using kov::ted::gui::PreferenceDialog;
using kov::ted::gui::PsSelectionDialog;
namespace PS = kov::dman::sysex::PS;

namespace {

// The controls of a dialog's form, by their object names.
struct Form {
    // Only the reference is set here. The control pointers below are filled by their own
    // initializers, which call get() and so read dialog: dialog has to stay declared above them,
    // since members are initialized in the order of declaration.
    explicit Form(QDialog &d) : dialog(d) {}
    QDialog &dialog;
    template <class T>
    T *get(const char *name) const
    {
        // findChild gives null when the dialog has no child of this type and name. One Form thus
        // serves both dialogs, and a test may only touch the controls its own dialog has. The
        // dialog owns the widgets, so it must outlive the Form.
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }
    QLineEdit *category = get<QLineEdit>("category");
    QComboBox *memType = get<QComboBox>("memType");
    kov::ted::gui::SimpleFader *number = get<kov::ted::gui::SimpleFader>("number");
    QDialogButtonBox *buttonBox = get<QDialogButtonBox>("buttonBox");
    QComboBox *midiInDevice = get<QComboBox>("midiInDevice");
    QComboBox *midiOutDevice = get<QComboBox>("midiOutDevice");
    QCheckBox *midiThru = get<QCheckBox>("midiThru");
    QCheckBox *logSentMidiMessage = get<QCheckBox>("logSentMidiMessage");
};

} // namespace

// QtTest runs selection() and preference() once for each row of their _data functions. No dialog
// is shown or executed: a test works the controls directly, clicks a button, which runs its
// handlers before click() returns, and then reads the result.
class TestShellDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selection_data()
    {
        // item is the index in the memory type list and maximum the highest number the fader takes
        // for it, counted from 0. A maximum of 0 alone does not tell that there are no sets, hence
        // the column for the OK button.
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("item");
        QTest::addColumn<quint64>("maximum");
        QTest::addColumn<int>("memType");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("Tone Preset") << int(PS::Tone) << 0 << quint64(369) << int(PS::Preset) << true;
        QTest::newRow("Tone Work") << int(PS::Tone) << 1 << quint64(15) << int(PS::Work) << true;
        QTest::newRow("Tone User") << int(PS::Tone) << 2 << quint64(349) << int(PS::User) << true;
        QTest::newRow("Piano User: no sets") << int(PS::Piano) << 2 << quint64(0) << int(PS::User) << false;
    }
    void selection()
    {
        QFETCH(int, category);
        QFETCH(int, item);
        QFETCH(quint64, maximum);
        QFETCH(int, memType);
        QFETCH(bool, okEnabled);
        PsSelectionDialog dialog{PS::Category(category)};
        const Form form(dialog);
        const Form *ui = &form;
        QCOMPARE(ui->category->text(), PS::PsUtility::categoryInfo(PS::Category(category)).name);
        QVERIFY(ui->category->isReadOnly());
        QCOMPARE(ui->memType->currentIndex(), 0);
        QCOMPARE(ui->number->m_value, quint64(0));
        // A combo box reports a change only when its index differs, so the list is first put on
        // another item. For item 0 it goes 0, 1, 0; for item 2 it stays on 0 and then goes to 2.
        ui->memType->setCurrentIndex(item == 0 ? 1 : 0);
        ui->number->setValue(5);
        ui->memType->setCurrentIndex(item);
        // A change of the memory type puts the number back to 0.
        QCOMPARE(ui->number->m_value, quint64(0));
        QCOMPARE(ui->number->m_maximum, maximum);
        // A value past the end is cut to the maximum: for Tone Work 25 becomes 15. The fader stays
        // there, and the number read after OK is compared with it.
        ui->number->setValue(maximum + 10);
        QCOMPARE(ui->number->m_value, maximum);
        QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
        QCOMPARE(ok->isEnabled(), okEnabled);
        // A disabled button ignores click(), so a row without sets has nothing to accept and ends
        // here.
        if (!okEnabled)
            return;
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.selectedCategory), category);
        QCOMPARE(int(dialog.selectedMemType), memType);
        QCOMPARE(quint64(dialog.selectedNumber), maximum);
    }

    void selectionCancelled()
    {
        PsSelectionDialog dialog{PS::Tone};
        // The memory type comes before the number, because changing it would put the number back
        // to 0. Each temporary Form looks the controls up anew in the same dialog, so the values
        // persist between these lines.
        Form(dialog).memType->setCurrentIndex(1);
        Form(dialog).number->setValue(3);
        Form(dialog).buttonBox->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The form stood on item 1 and number 3, yet the selected fields still hold their "none"
        // values: a cancelled choice must not reach the caller.
        QCOMPARE(dialog.selectedCategory, PS::CategoryNone);
        QCOMPARE(dialog.selectedMemType, PS::MemTypeNone);
        QCOMPARE(dialog.selectedNumber, quint32(0));
    }

    void preference_data()
    {
        QTest::addColumn<QString>("storedOut");
        QTest::addColumn<QString>("storedThru");
        QTest::addColumn<bool>("checkThru");
        QTest::addColumn<QString>("chosenOut");
        QTest::addColumn<QString>("thruAfter");
        QTest::newRow("a gone port: the first item") << "Gone Port" << "" << false << "Decoy Out" << "0";
        QTest::newRow("stored port chosen") << "MORVE USB-MIDI" << "0" << false << "MORVE USB-MIDI" << "0";
        QTest::newRow("thru checked") << "MORVE USB-MIDI" << "0" << true << "MORVE USB-MIDI" << "1";
        QTest::newRow("thru stored") << "MORVE USB-MIDI" << "1" << false << "MORVE USB-MIDI" << "1";
    }
    void preference()
    {
        QFETCH(QString, storedOut);
        QFETCH(QString, storedThru);
        QFETCH(bool, checkThru);
        QFETCH(QString, chosenOut);
        QFETCH(QString, thruAfter);
        ShellFixture f;
        f.host->emulator().addDecoyDestination(QStringLiteral("Decoy Out"));
        // The settings and the second destination have to be in place before the dialog is built,
        // as its controls are compared with them right after construction.
        f.set(QStringLiteral("MidiInDevice"), QStringLiteral("MORVE USB-MIDI"));
        f.set(QStringLiteral("MidiOutDevice"), storedOut);
        f.set(QStringLiteral("MidiThru"), storedThru);
        PreferenceDialog dialog;
        const Form form(dialog);
        const Form *ui = &form;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preference"));
        QVERIFY(ui->midiOutDevice->count() >= 2);
        QCOMPARE(ui->midiOutDevice->currentText(), storedOut == QLatin1String("Gone Port")
                                                       ? ui->midiOutDevice->itemText(0)
                                                       : chosenOut);
        // The order of the ports is not assumed: for a stored port that is gone, whichever item
        // comes first is the one OK must store.
        if (storedOut == QLatin1String("Gone Port"))
            chosenOut = ui->midiOutDevice->itemText(0);
        QCOMPARE(ui->midiThru->isChecked(), storedThru == QLatin1String("1"));
        // The box is only ever checked here, never cleared. A stored "1" with checkThru false
        // therefore shows that OK writes back an untouched box as it was loaded.
        if (checkThru)
            ui->midiThru->setChecked(true);
        ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.settings.text(QStringLiteral("MidiOutDevice")), chosenOut);
        QCOMPARE(f.settings.text(QStringLiteral("MidiThru")), thruAfter);
        // The checkbox was not touched, and OK stores its state all the same. The key ends in
        // "Messages", the object name of the box in "Message".
        QCOMPARE(f.settings.text(QStringLiteral("LogSentMidiMessages")), QStringLiteral("0"));
        auto *handler = f.host->communicator()->deviceHandler();
        // OK also has to reach the running device handler, not just the settings.
        QCOMPARE(handler->isMidiThru(), thruAfter == QLatin1String("1"));
    }

    void preferenceCancelStoresNothing()
    {
        ShellFixture f;
        f.host->emulator().addDecoyDestination(QStringLiteral("Decoy Out"));
        auto *handler = f.host->communicator()->deviceHandler();
        // Taken before the dialog exists, so that a change made by its constructor would show as
        // well as one made by Cancel.
        const bool thruBefore = handler->isMidiThru();
        PreferenceDialog dialog;
        const Form form(dialog);
        const Form *ui = &form;
        // All three controls are altered first, so that Cancel has something to discard.
        ui->midiOutDevice->setCurrentIndex(ui->midiOutDevice->count() - 1);
        ui->midiThru->setChecked(true);
        ui->logSentMidiMessage->setChecked(true);
        ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.settings.text(QStringLiteral("MidiOutDevice")).isEmpty());
        QVERIFY(f.settings.text(QStringLiteral("MidiThru")).isEmpty());
        QCOMPARE(handler->isMidiThru(), thruBefore);
    }

    // Without a port of one direction OK stores, but opens nothing.
    void preferenceWithoutPortsOpensNothing()
    {
        ShellFixture f;
        auto *handler = f.host->communicator()->deviceHandler();
        auto *outBefore = handler->outDevice();
        PreferenceDialog dialog;
        // Emptying the list stands for a system without input ports, while the output list keeps
        // its items.
        Form(dialog).midiInDevice->clear();
        Form(dialog).midiThru->setChecked(true);
        Form(dialog).buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(f.settings.text(QStringLiteral("MidiThru")), QStringLiteral("1"));
        // The same device pointer as before shows that OK did not switch the output. Thru is
        // stored as "1" but stays off in the handler, unlike in the "thru checked" row of
        // preference_data(), where both follow the box.
        QCOMPARE(handler->outDevice(), outBefore);
        QVERIFY(!handler->isMidiThru());
    }
};

KOV_FAMILY_TEST(TestShellDialogs)
#include "tst_shelldialogs.moc"
