// The WaveParam window's page: common values, the key-plus-fine pitch, the
// start and loop block selectors, the header's two faders, and copy and
// paste of a block.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/instrument/InstrumentPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/WaveParamEditorWidget.h"

#include <QComboBox>
#include <QTest>

using kov::test::EditorTestHost;
using kov::test::fader;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

QComboBox *selector(QWidget *page, const char *name)
{
    return kov::test::child<QComboBox>(page, name);
}

const QString kPitch = QStringLiteral("|WAVEPARAM_PITCH_KEYCENT_PITCH_KEY_CENT|0");

} // namespace

class TestWaveParamPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Control -> key written, message sent.
    void boundControls_data()
    {
        kov::test::addBoundControlColumns();
        QTest::newRow("sampling rate") << "samplingRateWidget" << "44100" << "|WAVEPARAM_SAMPLING_RATE|0" << "44100";
        QTest::newRow("original key") << "originalKeyWidget" << "48" << "|WAVEPARAM_ORIGINAL_KEY|0" << "48";
        QTest::newRow("wave format") << "waveFormatWidget" << "Store" << "|WAVEPARAM_WAVE_FORMAT|0" << "Store";
        QTest::newRow("start address") << "startAddressWidget" << "4096" << "0|WAVEPARAM_START_POINTS_POINT|0"
                                       << "4096";
        QTest::newRow("loop top") << "loopTopWidget" << "3000000000" << "0|WAVEPARAM_LOOP_POINTS_TOP|0"
                                  << "3000000000";
        QTest::newRow("loop tune rate") << "loopTuneRateWidget" << "10" << "0|WAVEPARAM_LOOP_TUNE_RATE|0" << "10";
    }
    void boundControls()
    {
        kov::test::checkBoundControl<WaveParamEditorWidget>(
            PS::WaveParam, [](EditorTestHost &host, auto *, const auto &row) {
                if (row.control != QLatin1String("waveFormatWidget"))
                    QCOMPARE(host.messages().at(0).value(), quint32(row.stored.toUInt()));
            });
    }

    void pitchPairs_data()
    {
        kov::test::addPitchColumns();
        QTest::newRow("-1, 0") << -1 << 0 << "65024";
        QTest::newRow("0, -1") << 0 << -1 << "65535";
        QTest::newRow("1, -255") << 1 << -255 << "257";
        // Coarse -64 with a negative fine lies below the lowest pitch.
        QTest::newRow("-64, -1") << -64 << -1 << "32768";
    }
    void pitchPairs()
    {
        QFETCH(int, coarse);
        QFETCH(int, fine);
        QFETCH(QString, stored);
        EditorTestHost host;
        auto *page = host.build<WaveParamEditorWidget>(PS::WaveParam);
        kov::test::pitchWritesOnce(host, page, "coarseWidget", "fineWidget", kPitch);
        if (QTest::currentTestFailed())
            return;
        // Shown back as the same pair where the pair is a stored pitch.
        if (stored != QLatin1String("32768") || coarse != -64) {
            page->reload();
            QCOMPARE(qint64(fader(page, "coarseWidget")->m_value) - 64, qint64(coarse));
            QCOMPARE(qint64(fader(page, "fineWidget")->m_value) - 512, qint64(fine));
        }
    }

    // An edit of either pitch half, typed, by the wheel or dragged: the
    // pair then shows what a reload of the stored pitch shows (many pairs
    // make one pitch), and a drag goes on from there.
    void pitchPairShowsWhatAReloadShows_data()
    {
        kov::test::addPitchPairEditColumns();
        QTest::newRow("fine typed past half a step") << "fine" << "812" << 0 << 300;
        QTest::newRow("fine a wheel notch past half a step") << "fine" << "wheel:+1" << 256 << 257;
        QTest::newRow("fine dragged past half a step") << "fine" << "drag:770" << 250 << 258;
        QTest::newRow("coarse dragged to the bottom") << "coarse" << "drag:0" << 0 << 32768;
    }
    void pitchPairShowsWhatAReloadShows()
    {
        kov::test::pitchPairShowsWhatAReloadShows<WaveParamEditorWidget>(PS::WaveParam, "coarseWidget", "fineWidget",
                                                                         kPitch);
    }

    void headerIsUpperPartAndLowByte()
    {
        EditorTestHost host;
        auto *page = host.build<WaveParamEditorWidget>(PS::WaveParam);
        const QString key = QStringLiteral("2|WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_HEADER|0");
        page->psData()->setData(key, QString::number(0x12345678u));
        selector(page, "startTypeWidget")->setCurrentIndex(2);
        QCOMPARE(fader(page, "startInitHeaderWidget")->m_value, quint64(0x123456));
        QCOMPARE(fader(page, "startInitHeaderDecWidget")->m_value, quint64(0x78));
        QCOMPARE(fader(page, "startInitHeaderWidget")->m_maximum, quint64(0xFFFFFF));
        QCOMPARE(fader(page, "startInitHeaderDecWidget")->m_displayRadix, 1);
        host.clear();
        fader(page, "startInitHeaderDecWidget")->setValueFromString(QString::number(0xFF));
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, key);
        QCOMPARE(host.writes().at(0).value, QString::number(0x123456FFu));
        // The largest header fits the parameter's 32 bits.
        fader(page, "startInitHeaderWidget")->setValueFromString(QString::number(0xFFFFFFFFu));
        QCOMPARE(host.writes().last().value, QString::number(0xFFFFFFFFu));
    }

    void blockSwitchesWriteNothing()
    {
        EditorTestHost host;
        auto *page = host.build<WaveParamEditorWidget>(PS::WaveParam);
        auto *set = page->psData();
        set->setData(QStringLiteral("3|WAVEPARAM_START_POINTS_POINT|0"), QStringLiteral("1234"));
        set->setData(QStringLiteral("1|WAVEPARAM_LOOP_TUNE_RATE|0"), QStringLiteral("77"));
        host.clear();
        selector(page, "startTypeWidget")->setCurrentIndex(3);
        selector(page, "loopTypeWidget")->setCurrentIndex(1);
        QVERIFY(host.writes().isEmpty());
        QVERIFY(host.messages().isEmpty());
        QCOMPARE(fader(page, "startAddressWidget")->m_value, 1234u);
        QCOMPARE(page->findParts(QStringLiteral("startInitPreAmpWidget"))->makePsDataKey(set),
                 QStringLiteral("3|WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_PRE_AMP|0"));
        QCOMPARE(page->findParts(QStringLiteral("loopEndWidget"))->makePsDataKey(set),
                 QStringLiteral("1|WAVEPARAM_LOOP_POINTS_END|0"));
        QCOMPARE(fader(page, "loopTuneRateWidget")->m_value, 77u);
        QCOMPARE(page->findParts(QStringLiteral("samplingRateWidget"))->makePsDataKey(set),
                 QStringLiteral("|WAVEPARAM_SAMPLING_RATE|0"));
    }

    void copyAndPasteALoopBlock()
    {
        EditorTestHost host;
        auto *page = host.build<WaveParamEditorWidget>(PS::WaveParam);
        auto *set = page->psData();
        set->setData(QStringLiteral("1|WAVEPARAM_LOOP_TUNE_RATE|0"), QStringLiteral("77"));
        set->setData(QStringLiteral("1|WAVEPARAM_LOOP_POINTS_END|0"), QStringLiteral("999"));
        set->setData(QStringLiteral("1|WAVEPARAM_START_POINTS_POINT|0"), QStringLiteral("5"));
        selector(page, "loopTypeWidget")->setCurrentIndex(1);
        page->copyCurrentLoopBlock();
        selector(page, "loopTypeWidget")->setCurrentIndex(0);
        host.clear();
        page->pasteCurrentLoopBlock();
        QCOMPARE(set->getData(QStringLiteral("0|WAVEPARAM_LOOP_TUNE_RATE|0")), QStringLiteral("77"));
        QCOMPARE(set->getData(QStringLiteral("0|WAVEPARAM_LOOP_POINTS_END|0")), QStringLiteral("999"));
        QCOMPARE(set->getData(QStringLiteral("0|WAVEPARAM_START_POINTS_POINT|0")), QStringLiteral("0"));
        QCOMPARE(fader(page, "loopEndWidget")->m_value, 999u);
        QCOMPARE(host.messages().size(), host.writes().size());
    }

    void formatDecidesTheAddressShift()
    {
        EditorTestHost host;
        auto *page = host.build<WaveParamEditorWidget>(PS::WaveParam);
        auto *format = page->findParts(QStringLiteral("waveFormatWidget"));
        format->setValueFromString(QStringLiteral("PCM"));
        QVERIFY(page->addressBitShiftRequired());
        format->setValueFromString(QStringLiteral("Lossless"));
        QVERIFY(!page->addressBitShiftRequired());
    }
};

KOV_FAMILY_TEST(TestWaveParamPage)
#include "tst_waveparampage.moc"
