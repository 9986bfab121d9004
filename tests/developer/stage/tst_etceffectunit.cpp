// The effect unit of the older stage-setting layout: only the reverb type
// is bound, the DSP button follows the hidden DSP number, and the host's
// reports come in without sending.
#include "tests/developer/stage/OldStageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/stage/PatchEtcEffectUnitWidget.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsSlider.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using kov::ted::gui::EditorPartsDial2;
using kov::ted::gui::EditorPartsIlluminatedSwitchButton;
using kov::ted::gui::EditorPartsSlider;
using kov::ted::gui::PatchEtcEffectUnitWidget;
using kov::test::OldStage;
using kov::test::StageKeyboard;
using kov::test::child;
using kov::test::patchMessages;
using kov::test::writtenKeys;
namespace PS = kov::dman::sysex::PS;

namespace {

// The effect unit alone on the keyboard host, with no stage-setting editor around it. The hidden
// dspSetup box therefore starts without entries, and tests that need DSP numbers add them first.
struct EffectUnit : kov::test::StageKeyboard {
    EffectUnit()
    {
        unit = host->build<PatchEtcEffectUnitWidget>(PS::Patch);
        unit->reload();
        // Drops whatever building and loading recorded, so the exact comparisons in the tests see
        // only what the test itself causes.
        host->clear();
    }
    QToolButton *button() const { return child<QToolButton>(*unit, "dspSelect"); }
    QComboBox *dspSetup() const { return child<QComboBox>(*unit, "dspSetup"); }
    PatchEtcEffectUnitWidget *unit = nullptr;
};

// The row in this list is the DSP number: row 0 is "ton", and a row n above 0 belongs to user area
// n - 1.
QStringList dspNumbers()
{
    return {QStringLiteral("ton"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
}

} // namespace

class TestEtcEffectUnit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtAndAdopted();
    void reverbTypeBound();
    // Qt Test runs a slot ending in _data first, then the slot of the same name once for each row
    // it added.
    void unboundControlsWriteNothing_data();
    void unboundControlsWriteNothing();
    void dspNumberOnEmptyList();
    void dspButtonFollowsNumber_data();
    void dspButtonFollowsNumber();
    void dspLineWithoutSend();
    void clickAsksForDsp();
};

void TestEtcEffectUnit::builtAndAdopted()
{
    // The pattern matches any warning with text in it. It is set before the unit exists, so
    // warnings during construction fail the test too.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EffectUnit f;
    QCOMPARE(f.unit->objectName(), QStringLiteral("PatchEtcEffectUnitWidget"));
    QCOMPARE(f.unit->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(f.unit->category(), PS::Patch);
    QVERIFY(f.button()->text().isEmpty());
    QVERIFY(f.dspSetup()->isHidden());
    QCOMPARE(f.dspSetup()->count(), 0);
    // The bound parts are a subset of the widgets: the sliders, dials and other boxes exist on the
    // form but are not in this list.
    QCOMPARE(f.unit->partsList().size(), 1);
    QCOMPARE(f.unit->partsList().at(0)->asWidget()->objectName(), QStringLiteral("revType"));
    QCOMPARE(child<QComboBox>(*f.unit, "lowFreq")->maxVisibleItems(), 2);
    QCOMPARE(child<QComboBox>(*f.unit, "lowFreq")->currentIndex(), -1);
    auto *gain = child<EditorPartsSlider>(*f.unit, "mid2Gain");
    QCOMPARE(gain->minimum(), -12);
    QCOMPARE(gain->maximum(), 12);
    QCOMPARE(gain->orientation(), Qt::Vertical);
    QCOMPARE(f.button()->minimumHeight(), 40);
    QCOMPARE(f.button()->maximumHeight(), 40);
}

void TestEtcEffectUnit::reverbTypeBound()
{
    // Created before the unit, so that the list behind revType is there when the unit is built and
    // loaded.
    OldStage f; // the stage setting registers the reverb types
    auto *unit = f.host->build<PatchEtcEffectUnitWidget>(PS::Patch);
    unit->reload();
    f.host->clear();
    auto *box = child<QComboBox>(*unit, "revType");
    QVERIFY(box->count() > 3);
    const QString item = box->itemText(3);
    // An edit through the part leaves two traces in different forms: the set is written with the
    // item's text, while the message carries its number, here 3 for row 3.
    unit->findParts(QStringLiteral("revType"))->setValueFromString(item);
    QCOMPARE(writtenKeys(*f.host), QStringList{QStringLiteral("|PATCH_SYS_REV_TYPE|0=") + item});
    QCOMPARE(patchMessages(*f.host), QStringList{QStringLiteral("128[]=3")});
    // It follows the set; the other controls keep what they show.
    unit->psData()->setData(box->itemText(1), PS::Id::Patch::PATCH_SYS_REV_TYPE, {}, 0, false);
    // The value above was stored unsent, so the reload is what moves the box from row 3 to row 1.
    unit->reload();
    QCOMPARE(box->currentIndex(), 1);
}

void TestEtcEffectUnit::unboundControlsWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    for (const char *dial : {"revLevel", "revTime", "choLevel", "choRate", "choSendRev"})
        QTest::newRow(dial) << dial;
    for (const char *slider : {"lowGain", "mid1Gain", "highGain"})
        QTest::newRow(slider) << slider;
    QTest::newRow("lowFreq") << "lowFreq";
    QTest::newRow("mid2Freq") << "mid2Freq";
    QTest::newRow("masterEqOnOff") << "masterEqOnOff";
    QTest::newRow("lineSelect") << "lineSelect";
}

void TestEtcEffectUnit::unboundControlsWriteNothing()
{
    QFETCH(QString, name);

    EffectUnit f;
    // Looked up as a plain QWidget because the rows name four kinds of control; the casts below
    // choose how each one is moved.
    QWidget *w = f.unit->findChild<QWidget *>(name);
    QVERIFY(w);
    // Whatever findParts returns for the name, it must not be among the bound parts.
    QVERIFY(!f.unit->partsList().contains(f.unit->findParts(name)));
    if (auto *dial = qobject_cast<EditorPartsDial2 *>(w))
        dial->setValue(dial->value() + 5);
    else if (auto *slider = qobject_cast<EditorPartsSlider *>(w))
        slider->setValue(7);
    else if (auto *box = qobject_cast<QComboBox *>(w)) {
        // Two entries are added so that there is a row 1 to move to; an empty box could not change
        // its index and the check would prove nothing.
        box->addItems({QStringLiteral("100Hz"), QStringLiteral("200Hz")});
        box->setCurrentIndex(1);
    } else if (auto *button = qobject_cast<EditorPartsIlluminatedSwitchButton *>(w)) {
        button->click();
        // Shows that the click really switched the button, so the empty records below do not come
        // from a button that ignored it.
        QVERIFY(button->isOn());
    }
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
}

void TestEtcEffectUnit::dspNumberOnEmptyList()
{
    EffectUnit f;
    for (int n : {0, 3}) {
        // With no entries neither number can be selected: 0 and 3 both leave the index at -1, and
        // the button gets no text.
        f.unit->setDspNumberWithoutSend(n);
        QCOMPARE(f.dspSetup()->currentIndex(), -1);
        QVERIFY(f.button()->text().isEmpty());
    }
}

void TestEtcEffectUnit::dspButtonFollowsNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("userArea"); // -2: "ton", -1: no text
    QTest::newRow("0 is the tone's DSP") << 0 << -2;
    // The area is the number less one, because number 0 is taken by the tone's own DSP: 3 - 1 = 2.
    QTest::newRow("3 is user DSP area 2") << 3 << 2;
    QTest::newRow("1 is user DSP area 0") << 1 << 0;
    QTest::newRow("no current number") << -1 << -1;
}

void TestEtcEffectUnit::dspButtonFollowsNumber()
{
    QFETCH(int, number);
    QFETCH(int, userArea);

    EffectUnit f;
    f.dspSetup()->addItems(dspNumbers());
    // Starts on row 4, which no data row uses, so each number tested is a real change of the
    // current row.
    f.dspSetup()->setCurrentIndex(4);
    f.host->clear();
    f.unit->setDspNumberWithoutSend(number);
    // Stays empty for the row with -1, where no number is current and the button must lose its
    // text.
    QString expected;
    if (userArea == -2) {
        expected = QStringLiteral("ton");
    } else if (userArea >= 0) {
        // The two halves are asked of the data selector instead of being spelled out, so the test
        // checks the choice of area and the line break, not the names themselves.
        const auto text = kov::ped::gui::EditDataSelector::getDataSelectorButtonText(PS::Dsp, PS::User, userArea);
        expected = text.first + QLatin1Char('\n') + text.second;
    }
    QCOMPARE(f.button()->text(), expected);
    QCOMPARE(writtenKeys(*f.host), QStringList());
    QCOMPARE(patchMessages(*f.host), QStringList());
}

void TestEtcEffectUnit::dspLineWithoutSend()
{
    EffectUnit f;
    // Taken before the calls, since only its return to this value matters: a call that left the
    // counter raised or lowered would show after either the on or the off step.
    const int counter = f.unit->psData()->m_sendCounter;
    f.unit->setDspLineWithoutSend(true);
    QVERIFY(child<EditorPartsIlluminatedSwitchButton>(*f.unit, "lineSelect")->isOn());
    QCOMPARE(f.unit->psData()->m_sendCounter, counter);
    f.unit->setDspLineWithoutSend(false);
    QVERIFY(!child<EditorPartsIlluminatedSwitchButton>(*f.unit, "lineSelect")->isOn());
    QCOMPARE(f.unit->psData()->m_sendCounter, counter);
    QCOMPARE(patchMessages(*f.host), QStringList());
}

void TestEtcEffectUnit::clickAsksForDsp()
{
    EffectUnit f;
    // The spy has to be connected before the click, or the signal would pass unseen.
    QSignalSpy asked(f.unit, &PatchEtcEffectUnitWidget::dspSelectRequired);
    f.button()->click();
    QCOMPARE(asked.count(), 1);
    // The click only asks: the unit sets no text and writes no number by itself, and leaves the
    // choice to whoever receives the signal.
    QVERIFY(f.button()->text().isEmpty());
    QCOMPARE(writtenKeys(*f.host), QStringList());
}

KOV_FAMILY_TEST(TestEtcEffectUnit)
#include "tst_etceffectunit.moc"
