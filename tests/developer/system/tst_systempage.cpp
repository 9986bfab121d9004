// The System page in its window: both monitors made once, hidden top-level
// windows after opening, each button disabled while its window is shown, the
// resonator window put back to 1300 x 800 with its tables kept, and the
// monitors' reads and writes kept out of every set.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/system/MonitorFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorUnitWidget.h"

#include <QtTest>

using namespace kov::ted::gui;
using kov::test::MonitorFixture;
namespace Id = kov::dman::sysex::PS::Id::System;

// Each case opens the System page in its own fixture. The page is the parent of both monitor
// windows, f.window holds the sets, and f.memory plays the keyboard that the monitors read and
// write.
class TestSystemPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothWindowsStartHiddenWithTheirButtonsEnabled()
    {
        MonitorFixture f;
        QVERIFY(f.page);
        auto *dspButton = MonitorFixture::child<QPushButton>(f.page, QStringLiteral("dspRamMonitorButton"));
        auto *resoButton = MonitorFixture::child<QPushButton>(f.page, QStringLiteral("resoRamMonitorButton"));
        QCOMPARE(dspButton->text(), QStringLiteral("DSP Ram Monitor"));
        QCOMPARE(resoButton->text(), QStringLiteral("Reso Ram Monitor"));
        QVERIFY(dspButton->isEnabled());
        QVERIFY(resoButton->isEnabled());
        // The casts give both pointers one type, which a braced list needs before auto can deduce
        // it.
        for (QWidget *w : {static_cast<QWidget *>(f.dsp()), static_cast<QWidget *>(f.reso())}) {
            // Being a window and having a parent go together here: each monitor stands on its own
            // on screen, yet the page deletes it along with itself and can find it among its
            // children.
            QVERIFY(w->isWindow());
            QVERIFY(w->isHidden());
            QCOMPARE(w->parentWidget(), f.page);
        }
        QCOMPARE(f.dsp()->windowTitle(), QStringLiteral("Dsp Ram Monitor"));
        QCOMPARE(f.reso()->windowTitle(), QStringLiteral("Reso Ram Monitor"));
        // The monitors work on the window's one System set.
        QCOMPARE(f.dsp()->psData(), f.window->psData());
        QCOMPARE(f.reso()->units().first()->psData(), f.window->psData());
        // Opening the page and making both monitors sends no message.
        QVERIFY(f.host.messages().isEmpty());
    }

    void closingAWindowEnablesOnlyItsButton()
    {
        MonitorFixture f;
        auto *dspButton = MonitorFixture::child<QPushButton>(f.page, QStringLiteral("dspRamMonitorButton"));
        auto *resoButton = MonitorFixture::child<QPushButton>(f.page, QStringLiteral("resoRamMonitorButton"));
        dspButton->click();
        resoButton->click();
        QVERIFY(f.dsp()->isVisible());
        QVERIFY(f.reso()->isVisible());
        QVERIFY(!dspButton->isEnabled());
        QVERIFY(!resoButton->isEnabled());
        // close() returns true once the window accepts it. The DSP window goes first while the
        // other is still open, so a handler that enabled both buttons would fail the check on
        // resoButton.
        QVERIFY(f.dsp()->close());
        QVERIFY(f.dsp()->isHidden());
        QVERIFY(dspButton->isEnabled());
        QVERIFY(!resoButton->isEnabled());
        QVERIFY(f.reso()->close());
        QVERIFY(resoButton->isEnabled());
    }

    void theResonatorWindowReopensAtItsSizeWithItsTables()
    {
        MonitorFixture f;
        // The value is placed under the first kind's id because the first unit is read below. Key
        // 0 and size 1 are the starting values, so a single row, 01234, comes back.
        f.memory.setValue(kResoArrayKinds[0].dataId, 0, 0x1234);
        auto *resoButton = MonitorFixture::child<QPushButton>(f.page, QStringLiteral("resoRamMonitorButton"));
        resoButton->click();
        QCOMPARE(f.reso()->size(), QSize(1300, 800));
        ResoRamMonitorUnitWidget *unit = f.reso()->units().first();
        MonitorFixture::click(unit, "readButton");
        QCOMPARE(MonitorFixture::column(unit), QStringList{QStringLiteral("01234")});
        // The size is changed before closing, or the check after reopening would pass even if the
        // button didn't set it.
        f.reso()->resize(700, 500);
        f.reso()->close();
        resoButton->click();
        QCOMPARE(f.reso()->size(), QSize(1300, 800));
        // The same pointer shows that the units were kept and not built anew, and the table is
        // compared without another read.
        QCOMPARE(f.reso()->units().first(), unit);
        QCOMPARE(MonitorFixture::column(unit), QStringList{QStringLiteral("01234")});
    }

    // Two rows of the System list selected, the first current: a monitor's
    // Read and Write send their port values to the keyboard and store them
    // in no set, neither the shown one nor the selected row's, so every row
    // stays saved.
    void monitorsStoreNothingInTheSets_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("dataId");
        // The ids are converted to int because the type streamed into a test row has to match the
        // type its column was added with.
        const int comb = int(Id::SYSTEM_RESO_COMB_FILTER_READ_ADDRESS);
        const int tram = int(Id::SYSTEM_DSP_TRAM_DATA);
        QTest::newRow("resonator Read") << "combFilterReadWidget" << "readButton" << comb;
        QTest::newRow("resonator Write") << "combFilterReadWidget" << "writeButton" << comb;
        QTest::newRow("DSP memory Read") << "tRamUnitWidget" << "readButton" << tram;
        QTest::newRow("DSP memory Write") << "tRamUnitWidget" << "writeButton" << tram;
    }
    void monitorsStoreNothingInTheSets()
    {
        QFETCH(QString, unit);
        QFETCH(QString, button);
        QFETCH(int, dataId);
        MonitorFixture f;
        // The search starts at the page and still reaches the units in both monitors, as they are
        // its descendants even though the monitors are separate windows.
        QWidget *u = MonitorFixture::child(f.page, unit);
        QVERIFY(u);
        // Element 3, read into the table first where it is written.
        f.memory.setValue(dataId, 3, 0x15);
        // DSP units have an address fader of their own. Resonator units have none and take the
        // element from the monitor's shared key number.
        if (auto *address = MonitorFixture::child<SimpleFader>(u, QStringLiteral("adrsEdit")))
            address->setValue(3);
        else
            f.reso()->setReso_readKey(QStringLiteral("3"));
        MonitorFixture::child<SimpleFader>(u, QStringLiteral("sizeEdit"))->setValue(1);
        const bool write = button == QLatin1String("writeButton");
        // A write needs a row to send, so a read fills the table first. The cell is then set to
        // 2A, which differs from the 15 in memory, so the memory check below shows that the write
        // arrived.
        if (write) {
            MonitorFixture::click(u, "readButton");
            MonitorFixture::table(u)->item(0, 0)->setText(QStringLiteral("2A"));
        }
        f.window->psTreeWidget()->topLevelItem(1)->setSelected(true);
        // The current row's set is the one shown and isn't counted as linked, so two selected rows
        // give one linked set.
        QCOMPARE(f.window->linkedPsData().size(), 1);
        kov::ted::data::PsDataContainer *a = f.window->psData();
        kov::ted::data::PsDataContainer *b = f.window->linkedPsData().first();
        // The images are taken after the preparing steps, so a later difference points to the
        // click under test and not to the read before it.
        const QMap<QString, QString> imageA = a->dumpedData();
        const QMap<QString, QString> imageB = b->dumpedData();
        f.host.clear();

        // qPrintable() points into a temporary that lives until the end of the full statement,
        // long enough for this call.
        MonitorFixture::click(u, qPrintable(button));
        // Without this check, a button that did nothing would pass the comparisons of the sets
        // below.
        QVERIFY(!f.host.messages().isEmpty());
        if (write)
            QCOMPARE(f.memory.value(dataId, 3), quint32(0x2A));
        else
            QCOMPARE(MonitorFixture::column(u), QStringList{QStringLiteral("00015")});
        QCOMPARE(a->dumpedData(), imageA);
        QCOMPARE(b->dumpedData(), imageB);
        // Pending events are run before the list is read, so a row marked unsaved through a queued
        // call would still be seen.
        QCoreApplication::processEvents();
        QVERIFY(f.window->unsavedFileList().isEmpty());
        QVERIFY(f.answers.boxes().isEmpty());
    }
};

KOV_FAMILY_TEST(TestSystemPage)
#include "tst_systempage.moc"
