// The System page in its window: both monitors made once, hidden top-level
// windows after opening, each button disabled while its window is shown, and
// the resonator window put back to 1300 x 800 with its tables kept.
#include "tests/developer/system/MonitorFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorUnitWidget.h"

#include <QtTest>

using namespace kov::ted::gui;
using kov::test::MonitorFixture;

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
        for (QWidget *w : {static_cast<QWidget *>(f.dsp()), static_cast<QWidget *>(f.reso())}) {
            QVERIFY(w->isWindow());
            QVERIFY(w->isHidden());
            QCOMPARE(w->parentWidget(), f.page);
        }
        QCOMPARE(f.dsp()->windowTitle(), QStringLiteral("Dsp Ram Monitor"));
        QCOMPARE(f.reso()->windowTitle(), QStringLiteral("Reso Ram Monitor"));
        // The monitors work on the window's one System set.
        QCOMPARE(f.dsp()->psData(), f.window->psData());
        QCOMPARE(f.reso()->units().first()->psData(), f.window->psData());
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
        f.memory.setValue(kResoArrayKinds[0].dataId, 0, 0x1234);
        auto *resoButton = MonitorFixture::child<QPushButton>(f.page, QStringLiteral("resoRamMonitorButton"));
        resoButton->click();
        QCOMPARE(f.reso()->size(), QSize(1300, 800));
        ResoRamMonitorUnitWidget *unit = f.reso()->units().first();
        MonitorFixture::click(unit, "readButton");
        QCOMPARE(MonitorFixture::column(unit), QStringList{QStringLiteral("01234")});
        f.reso()->resize(700, 500);
        f.reso()->close();
        resoButton->click();
        QCOMPARE(f.reso()->size(), QSize(1300, 800));
        QCOMPARE(f.reso()->units().first(), unit);
        QCOMPARE(MonitorFixture::column(unit), QStringList{QStringLiteral("01234")});
    }
};

KOV_FAMILY_TEST(TestSystemPage)
#include "tst_systempage.moc"
