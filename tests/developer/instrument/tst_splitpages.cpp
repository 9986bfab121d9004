// The Split window's page with its five windows, the wave split window with
// its key ranges and units, and the key split view.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/instrument/InstrumentPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/KeySplitView.h"
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveSplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveSplitUnitWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Split;

namespace {

QString highKey(int n)
{
    return QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_HIGH|0").arg(n);
}

QString lowKey(int n)
{
    return QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_LOW|0").arg(n);
}

using Ranges = QList<QPair<int, int>>;

// The (low, high) of every split as the set holds it.
QList<QPair<int, int>> ranges(kov::ted::data::PsDataContainer *set)
{
    QList<QPair<int, int>> result;
    for (int n = 0; n < 16; ++n)
        result.append({set->getData(lowKey(n)).toInt(), set->getData(highKey(n)).toInt()});
    return result;
}

SimpleFader *keyFader(WaveSplitUnitWidget *unit)
{
    return kov::test::fader(unit, "keyRangeHigh");
}

} // namespace

class TestSplitPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Control -> key written, value shown, message sent.
    void boundControls_data()
    {
        kov::test::addBoundControlColumns();
        QTest::addColumn<QString>("shown");
        QTest::newRow("volume") << "ampVolume" << "100" << "|SPLIT_VOLUME|0" << "100" << "100";
        QTest::newRow("pan") << "ampPan" << "3" << "|SPLIT_PAN|0" << "3" << "3";
        QTest::newRow("cent per key") << "dcoCentPerKey" << "7" << "|SPLIT_CENT_PER_KEY|0" << "7" << "7";
        QTest::newRow("amp KS table") << "ampKsTable" << "linear_up" << "|SPLIT_AMP_KEYSCALING_TBL|0" << "linear_up"
                                      << "linear_up";
        // Fine pitch in signed cents, two's complement in the set.
        QTest::newRow("fine -1") << "dcoFine" << "255" << "|SPLIT_PITCH_KEYCENT_PITCH_CENT|0" << "65535" << "255";
        QTest::newRow("fine 0") << "dcoFine" << "256" << "|SPLIT_PITCH_KEYCENT_PITCH_CENT|0" << "0" << "256";
        // Resonance in steps of 128.
        QTest::newRow("resonance 127") << "tvfFilterResonance" << "127" << "|SPLIT_TVF_RESONANCE|0" << "16256"
                                       << "127";
        QTest::newRow("resonance 1") << "tvfFilterResonance" << "1" << "|SPLIT_TVF_RESONANCE|0" << "128" << "1";
    }
    void boundControls()
    {
        kov::test::checkBoundControl<SplitEditorWidget>(
            PS::Split, [](EditorTestHost &host, auto *page, const auto &row) {
                QFETCH(QString, shown);
                QCOMPARE(page->findParts(row.control)->getWidgetValueAsString(), shown);
                QCOMPARE(host.messages().at(0).id, int(page->psData()->extractPsIdFromKey(row.key)));
            });
    }

    // Stored -> fader position (display offset applied by the fader).
    void storedValuesShow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("cents 0") << "dcoFine" << "0" << 0;
        QTest::newRow("cents 65280") << "dcoFine" << "65280" << -256;
        QTest::newRow("cents 255") << "dcoFine" << "255" << 255;
        QTest::newRow("cents not a number") << "dcoFine" << "x" << 0;
        QTest::newRow("resonance 16383") << "tvfFilterResonance" << "16383" << 127;
        QTest::newRow("resonance 200") << "tvfFilterResonance" << "200" << 1;
    }
    void storedValuesShow()
    {
        QFETCH(QString, control);
        QFETCH(QString, stored);
        QFETCH(int, shown);
        EditorTestHost host;
        auto *page = host.build<SplitEditorWidget>(PS::Split);
        auto *fader = page->findChild<SimpleFader *>(control);
        page->psData()->setData(fader->makePsDataKey(page->psData()), stored);
        host.clear();
        page->setPsData(page->psData());
        QCOMPARE(kov::test::shown(fader), qint64(shown));
        QVERIFY(host.writes().isEmpty());
    }

    void windowButtons()
    {
        EditorTestHost host;
        auto *page = host.build<SplitEditorWidget>(PS::Split);
        const QList<QPair<const char *, QWidget *>> buttons = {
            {"waveSplitButton", page->waveSplitWindow()}, {"kffEnvButton", page->kffWindow()},
            {"tvaEnvButton", page->tvaWindow()},           {"tvfEnvButton", page->tvfWindow()},
            {"dcoPitchEnvButton", page->pitchWindow()}};
        for (const auto &b : buttons) {
            auto *button = page->findChild<QPushButton *>(QLatin1String(b.first));
            QVERIFY(button->isEnabled());
            QVERIFY(b.second->isHidden());
            QVERIFY(b.second->isWindow());
        }
        auto *tva = page->findChild<QPushButton *>(QStringLiteral("tvaEnvButton"));
        tva->click();
        QVERIFY(page->tvaWindow()->isVisible());
        QVERIFY(!tva->isEnabled());
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("kffEnvButton"))->isEnabled());
        page->tvaWindow()->close();
        QVERIFY(tva->isEnabled());
        QCOMPARE(page->tvaWindow()->windowTitle(), QStringLiteral("SplitTvaEnvelopeEditor"));
        QCOMPARE(page->waveSplitWindow()->windowTitle(), QStringLiteral("WaveSplitEditor"));
        // The windows follow the page's set.
        page->psData()->setData(QStringLiteral("1:2|SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0"), QStringLiteral("1280"));
        page->setPsData(page->psData());
        envelopeNumberOf(page->tvaWindow())->setCurrentIndex(1);
        QCOMPARE(page->tvaWindow()->stepUnits().at(2)->level()->m_value, 10u);
    }

    // ---- wave split window

    void keyRangesWithoutStoredKeys()
    {
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        // Built on a locked set: nothing was written.
        QVERIFY(host.writes().isEmpty());
        page->updateKeySplit();
        QCOMPARE(host.writes().size(), 32);
        const auto r = ranges(page->psData());
        QCOMPARE(r.at(0), qMakePair(0, 127));
        for (int n = 1; n < 16; ++n)
            QCOMPARE(r.at(n), qMakePair(127, 127));
        QCOMPARE(page->keySplitView()->splitBorders().first(), 127);
    }

    void keyRangesRiseStrictly()
    {
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        auto *set = page->psData();
        // Loaded as a whole, so no update runs before the one below.
        set->setDumpedData(QMap<QString, QString>{
            {highKey(0), "47"}, {highKey(1), "47"}, {highKey(2), "59"}, {highKey(3), "30"}});
        page->updateKeySplit();
        const auto r = ranges(set);
        const QList<QPair<int, int>> expected = {{0, 47}, {48, 48}, {49, 59}, {60, 60}, {61, 127}};
        for (int n = 0; n < 5; ++n)
            QCOMPARE(r.at(n), expected.at(n));
        for (int n = 5; n < 16; ++n)
            QCOMPARE(r.at(n), qMakePair(127, 127));
        QList<int> borders = {47, 48, 59, 60, 127};
        for (int n = 5; n < 15; ++n)
            borders.append(123 + n);
        borders.append(127);
        QCOMPARE(page->keySplitView()->splitBorders(), borders);
    }

    // A damaged upper key of split 0 beside a valid one of split 1: the
    // ranges written and sent never overlap, whatever the text.
    void damagedUpperKey_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Ranges>("first");
        const Ranges beyond = {{0, 127}, {127, 127}, {127, 127}};
        const Ranges zero = {{0, 0}, {1, 60}, {61, 127}};
        QTest::newRow("valid 40") << "40" << Ranges{{0, 40}, {41, 60}, {61, 127}};
        QTest::newRow("above the last key") << "300" << beyond;
        QTest::newRow("2^31") << "2147483648" << beyond;
        QTest::newRow("2^32 - 1") << "4294967295" << beyond;
        QTest::newRow("negative") << "-1" << zero;
        QTest::newRow("not a number") << "abc" << zero;
    }
    void damagedUpperKey()
    {
        QFETCH(QString, stored);
        QFETCH(Ranges, first);
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        auto *set = page->psData();
        set->setDumpedData(QMap<QString, QString>{{highKey(0), stored}, {highKey(1), "60"}});
        host.clear();
        page->updateKeySplit();
        const auto r = ranges(set);
        for (int n = 0; n < first.size(); ++n)
            QCOMPARE(r.at(n), first.at(n));
        for (int n = first.size(); n < 16; ++n)
            QCOMPARE(r.at(n), qMakePair(127, 127));
        // The keyboard is sent the same ranges, low then high of each split.
        const auto sent = host.messages();
        QCOMPARE(sent.size(), 32);
        for (int n = 0; n < 16; ++n) {
            QCOMPARE(sent.at(2 * n).id, int(Id::SPLIT_WAVE_SPLITS_KEY_LOW));
            QCOMPARE(sent.at(2 * n).block, QVector<unsigned short>{quint16(n)});
            QCOMPARE(qMakePair(int(sent.at(2 * n).value()), int(sent.at(2 * n + 1).value())), r.at(n));
        }
        // The view's first range reaches as far as split 0 does.
        const QList<int> borders = page->keySplitView()->splitBorders();
        QCOMPARE(borders.size(), 16);
        QVERIFY(borders.first() >= first.first().second);
    }

    void keyEditIsOneUpdateAndOneUndoStep()
    {
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        page->updateKeySplit();
        auto *set = page->psData();
        const auto before = ranges(set);
        host.clear();
        keyFader(page->units().at(0))->setValueFromString(QStringLiteral("59"));
        // The edit, then one update of all 32 key parameters: the edited
        // key goes out once, first, with the value the update keeps.
        QCOMPARE(host.writes().size(), 32);
        QCOMPARE(host.writes().at(0).key, highKey(0));
        QCOMPARE(ranges(set).at(0), qMakePair(0, 59));
        QCOMPARE(ranges(set).at(1), qMakePair(60, 127));
        QCOMPARE(keyFader(page->units().at(1))->m_value, 127u);
        QCOMPARE(host.messages().size(), 32);

        // A later split pushed by an earlier one, then undo restores all.
        keyFader(page->units().at(1))->setValueFromString(QStringLiteral("70"));
        keyFader(page->units().at(2))->setValueFromString(QStringLiteral("80"));
        keyFader(page->units().at(0))->setValueFromString(QStringLiteral("90"));
        QCOMPARE(ranges(set).at(1), qMakePair(91, 91));
        QCOMPARE(ranges(set).at(2), qMakePair(92, 92));
        const auto beforeLast = QList<QPair<int, int>>{{0, 59}, {60, 70}, {71, 80}, {81, 127}};
        page->undoCurrentData();
        for (int n = 0; n < 4; ++n)
            QCOMPARE(ranges(set).at(n), beforeLast.at(n));
        QCOMPARE(keyFader(page->units().at(1))->m_value, 70u);
        page->redoCurrentData();
        QCOMPARE(ranges(set).at(2), qMakePair(92, 92));
        page->undoCurrentData();
        page->undoCurrentData();
        page->undoCurrentData();
        page->undoCurrentData();
        QCOMPARE(ranges(set), before);
    }

    void otherEditsStartNoUpdate()
    {
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        host.clear();
        page->units().at(2)->findParts(QStringLiteral("freqOffset"))->setValueFromString(QStringLiteral("100"));
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, QStringLiteral("2|SPLIT_WAVE_SPLITS_GAIN_OFFSET|0"));
    }

    void groupSwitchWritesNothing()
    {
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        page->updateKeySplit();
        host.clear();
        auto *selector = page->findChild<QComboBox *>(QStringLiteral("blockSelectComboBox"));
        selector->setCurrentIndex(selector->findText(QStringLiteral("WaveSplit 13-16")));
        QVERIFY(host.writes().isEmpty());
        QVERIFY(host.messages().isEmpty());
        QStringList titles;
        for (WaveSplitUnitWidget *unit : page->units())
            titles << unit->findChild<QGroupBox *>(QStringLiteral("rootGroupBox"))->title();
        QCOMPARE(titles, (QStringList{"Split 13", "Split 14", "Split 15", "Split 16"}));
        QVERIFY(!keyFader(page->units().at(3))->isEnabled());
        QVERIFY(keyFader(page->units().at(2))->isEnabled());
        QCOMPARE(page->units().at(3)->blockNumber(), 15);
    }

    void unitOffsetsAndMissingKey()
    {
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        WaveSplitUnitWidget *unit = page->units().at(0);
        auto *freq = unit->findChild<SimpleFader *>(QStringLiteral("freqOffset"));
        auto *cutoff = unit->findChild<SimpleFader *>(QStringLiteral("cutoff"));
        QCOMPARE(freq->m_displayOffset, 128u);
        QCOMPARE(cutoff->m_displayOffset, 64u);
        QCOMPARE(freq->m_maximum, 255u);
        // An absent upper key is stored as 127 when the unit's key fader is
        // reloaded on an unlocked set; a locked reload writes nothing.
        auto *set = page->psData();
        QVERIFY(!set->existData(highKey(0)));
        unit->reload();
        QVERIFY(!set->existData(highKey(0)));
        unit->reloadKeyRange();
        QCOMPARE(set->getData(highKey(0)), QStringLiteral("127"));
    }

    void copyAndPasteKeepTheKeyRange()
    {
        EditorTestHost host;
        auto *page = host.build<WaveSplitEditorWidget>(PS::Split);
        auto *set = page->psData();
        set->setData(QStringLiteral("3|SPLIT_WAVE_SPLITS_WAVE_NUMBER|0"), QStringLiteral("12"));
        set->setData(QStringLiteral("3|SPLIT_WAVE_SPLITS_AMP_OFFSET|0"), QStringLiteral("100"));
        set->setData(QStringLiteral("3|SPLIT_WAVE_SPLITS_TVA_ENV_NUMBER|0"), QStringLiteral("2"));
        set->setData(highKey(3), QStringLiteral("70"));
        set->setData(highKey(9), QStringLiteral("120"));
        page->units().at(3)->copyWaveSplitBlock();
        auto *selector = page->findChild<QComboBox *>(QStringLiteral("blockSelectComboBox"));
        selector->setCurrentIndex(2);
        WaveSplitUnitWidget *target = page->units().at(1);
        QCOMPARE(target->blockNumber(), 9);
        const QString highBefore = set->getData(highKey(9));
        host.clear();
        target->pasteWaveSplitBlock();
        QCOMPARE(set->getData(QStringLiteral("9|SPLIT_WAVE_SPLITS_WAVE_NUMBER|0")), QStringLiteral("12"));
        QCOMPARE(set->getData(QStringLiteral("9|SPLIT_WAVE_SPLITS_AMP_OFFSET|0")), QStringLiteral("100"));
        QCOMPARE(set->getData(QStringLiteral("9|SPLIT_WAVE_SPLITS_TVA_ENV_NUMBER|0")), QStringLiteral("2"));
        QCOMPARE(set->getData(highKey(9)), highBefore);
        for (const auto &w : host.writes())
            QVERIFY2(!w.key.contains(QLatin1String("KEY_")), qPrintable(w.key));
        QCOMPARE(host.messages().size(), host.writes().size());
    }

    // ---- key split view

    void keyRectangles()
    {
        KeySplitView view;
        view.resize(750, 40);
        QCOMPARE(view.getKeyRectangle(0), QRect(0, 0, 10, 40));
        QCOMPARE(view.getKeyRectangle(1), QRect(6, 0, 7, 24));
        QCOMPARE(view.getKeyRectangle(2), QRect(10, 0, 10, 40));
        QCOMPARE(view.getKeyRectangle(127).left(), 740);
        QVERIFY(view.getKeyRectangle(-1).isEmpty());
        QVERIFY(view.getKeyRectangle(-5).isEmpty());
        QCOMPARE(KeySplitView::whiteKeyNumber(60), 35);
        QCOMPARE(KeySplitView::blackKeyNumber(61), 25);
        QCOMPARE(KeySplitView::whiteKeyNumber(61), -1);
    }

    void colours()
    {
        QList<int> hues;
        for (const QColor &c : KeySplitView::splitColors())
            hues << c.hsvHue();
        QCOMPARE(hues, (QList<int>{0, 120, 240, 22, 142, 262, 45, 165, 285, 67, 187, 307, 90, 210, 330, 112}));
    }

    // Borders -> the colour found at the middle of a key's lower half.
    void painting_data()
    {
        QTest::addColumn<QList<int>>("borders");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("colour"); // -1: untinted
        QTest::newRow("two ranges, 59") << QList<int>{59, 127} << 59 << 0;
        QTest::newRow("two ranges, 60") << QList<int>{59, 127} << 60 << 1;
        QTest::newRow("C sharp keeps the first colour") << QList<int>{61, 127} << 61 << 0;
        QTest::newRow("D in the second range") << QList<int>{61, 127} << 62 << 1;
        QTest::newRow("entry below its start skipped") << QList<int>{40, 30, 127} << 50 << 2;
        QTest::newRow("entry past 127 never drawn") << QList<int>{127, 100} << 100 << 0;
        QTest::newRow("no borders") << QList<int>{} << 10 << -1;
        QTest::newRow("more than sixteen ranges reuse the colours")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 127} << 18 << 1;
    }
    void painting()
    {
        QFETCH(QList<int>, borders);
        QFETCH(int, key);
        QFETCH(int, colour);
        KeySplitView view;
        view.resize(750, 40);
        view.setSplitBorders(borders);
        QImage image(750, 40, QImage::Format_ARGB32);
        QPainter painter(&image);
        view.drawKeyboard(&painter);
        painter.end();
        const QRect r = view.getKeyRectangle(key);
        const QColor pixel = image.pixelColor(r.center().x(), KeySplitView::isBlackKey(key) ? 10 : 35);
        if (colour < 0) {
            QCOMPARE(pixel, QColor(Qt::white));
        } else {
            QColor expected = KeySplitView::splitColors().at(colour);
            QCOMPARE(pixel.hsvHue(), expected.hsvHue());
        }
    }

private:
    static QComboBox *envelopeNumberOf(QWidget *window)
    {
        return window->findChild<QComboBox *>(QStringLiteral("envelopeNumber"));
    }
};

KOV_FAMILY_TEST(TestSplitPages)
#include "tst_splitpages.moc"
