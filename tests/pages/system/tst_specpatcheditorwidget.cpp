// The stage setting's master volume and pan on the system-setting page: a
// second editor over a Patch set of which it uses two keys, whose dials the
// page takes into its form while the edits still go to the Patch set.
#include "dm/source/ps/PsIds.h"
#include "tests/pages/system/SystemPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"

#include <QLayout>
#include <QTest>

using namespace kov::ted::gui;
using namespace kov::dman::sysex::PS;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;
using kov::test::EditorTestHost;

namespace {

// The first field is empty in the two master keys, whereas a part's key such as
// 0|PATCH_PART_VOLUME|0 carries the part's number there.
const QString kVolumeKey = QStringLiteral("|PATCH_MASTER_VOLUME|0");
const QString kPanKey = QStringLiteral("|PATCH_MASTER_PAN|0");

// The tab as the frame builds it: both editors on one parent, the dials
// handed to the page.
struct SystemTab {
    // The unit must exist before the page can take its dials, so the assignment follows both
    // builds. Showing the parent comes last, with the page and the hidden unit already in the
    // layout.
    SystemTab()
    {
        page = host.build<SpecEditorWidget>(Spec, &parent);
        unit = host.build<SpecPatchEditorWidget>(Patch, &parent);
        page->assignSpecPatchEditorWidget(unit);
        auto *layout = new QVBoxLayout(&parent);
        layout->addWidget(page);
        layout->addWidget(unit);
        parent.show();
        // Drops what building and showing recorded, so a test that counts messages sees its own
        // edit alone.
        host.clear();
    }

    EditorTestHost host;
    QWidget parent; // after the host: the editors go before their sets
    // Both editors are children of parent, which deletes them; these pointers are for access and
    // own nothing.
    SpecEditorWidget *page = nullptr;
    SpecPatchEditorWidget *unit = nullptr;
};

} // namespace

class TestSpecPatchEditorWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uselessKeysAreAllButTheMasters();
    void patchImageChangesOnlyTheMasters();
    void dialsMoveIntoThePage();
    void movedDialsEditThePatchSet_data();
    void movedDialsEditThePatchSet();
};

// The expected set is the full Patch key list less the two masters, so a key added to Patch is
// expected here without a change to the test.
void TestSpecPatchEditorWidget::uselessKeysAreAllButTheMasters()
{
    SpecPatchEditorWidget first;
    SpecPatchEditorWidget second;
    const QSet<QString> useless = first.uselessKeys();
    QSet<QString> expected;
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(Patch))
        expected.insert(key);
    // QSet::remove returns false for a missing key, so a mistyped master key fails here and not as
    // a mismatch of two large sets.
    QVERIFY(expected.remove(kVolumeKey));
    QVERIFY(expected.remove(kPanKey));
    QCOMPARE(useless, expected);
    // A second call and a second editor must give the same set: the answer may not be used up by
    // asking, nor depend on which editor asks.
    QCOMPARE(first.uselessKeys(), useless);
    QCOMPARE(second.uselessKeys(), useless);
}

// A whole image from another Patch set goes into the unit's set. Its master values must arrive,
// while the part volume it also carries must be left out.
void TestSpecPatchEditorWidget::patchImageChangesOnlyTheMasters()
{
    EditorTestHost host;
    auto *unit = host.build<SpecPatchEditorWidget>(Patch);
    PsDataContainer *set = unit->psData();
    const QString partVolume = QStringLiteral("0|PATCH_PART_VOLUME|0");
    const QString before = set->getData(partVolume);

    PsDataContainer other(Patch);
    other.unlock();
    other.setData(100u, kVolumeKey);
    other.setData(10u, kPanKey);
    other.setData(5u, partVolume);
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(set, PsAllParameterHandler::psDataToBinary(&other)));
    QCOMPARE(set->getData(kVolumeKey), QStringLiteral("100"));
    QCOMPARE(set->getData(kPanKey), QStringLiteral("10"));
    // Guards the next comparison: had the set held 5 from the start, an overwritten part volume
    // would still look unchanged.
    QVERIFY(set->getData(partVolume) != QStringLiteral("5"));
    QCOMPARE(set->getData(partVolume), before);
}

void TestSpecPatchEditorWidget::dialsMoveIntoThePage()
{
    SystemTab tab;
    EditorPartsDial2 *volume = tab.unit->masterVolumeDial();
    EditorPartsDial2 *pan = tab.unit->masterPanDial();
    // The parent is shown, so the unit was hidden itself. A Qt widget is visible only if its
    // ancestors are, so the dials can appear only because they have left the unit.
    QVERIFY(!tab.unit->isVisible());
    QCOMPARE(volume->parentWidget(), tab.page->findChild<QWidget *>("masterVolumeBase"));
    QCOMPARE(pan->parentWidget(), tab.page->findChild<QWidget *>("masterPanBase"));
    // Each after its label.
    QCOMPARE(volume->parentWidget()->layout()->indexOf(volume), 1);
    QCOMPARE(pan->parentWidget()->layout()->indexOf(pan), 1);
    // Runs the event loop until both dials show or the wait ends, so the sizes below are read
    // after the layout has worked.
    QTRY_VERIFY_WITH_TIMEOUT(volume->isVisible() && pan->isVisible(), kov::test::kEventWaitMs);
    QCOMPARE(volume->size(), QSize(35, 35));
    QCOMPARE(pan->size(), QSize(35, 35));
    // Still the unit's controls, showing its set.
    QCOMPARE(volume->ownerEditor, static_cast<EditorWidgetBase *>(tab.unit));
    QCOMPARE(volume->makePsDataKey(tab.unit->psData()), kVolumeKey);
    QCOMPARE(pan->getDisplayString(pan->value()), QStringLiteral("0"));
    QCOMPARE(volume->getDisplayString(volume->value()), QStringLiteral("127"));
}

void TestSpecPatchEditorWidget::movedDialsEditThePatchSet_data()
{
    QTest::addColumn<bool>("pan");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // Pan is shown as the dial value less 64: 0 gives -64 and 127 gives 63. Volume is shown as it
    // stands.
    QTest::newRow("pan left end") << true << 0 << "-64";
    QTest::newRow("pan right end") << true << 127 << "63";
    QTest::newRow("volume") << false << 90 << "90";
}

void TestSpecPatchEditorWidget::movedDialsEditThePatchSet()
{
    QFETCH(bool, pan);
    QFETCH(int, value);
    QFETCH(QString, shown);

    SystemTab tab;
    EditorPartsDial2 *dial = pan ? tab.unit->masterPanDial() : tab.unit->masterVolumeDial();
    // Each row's value differs from the starting state (pan shown as 0, volume 127), so this is a
    // real change every time.
    dial->setValue(value);
    const QString key = pan ? kPanKey : kVolumeKey;
    QCOMPARE(tab.unit->psData()->getData(key), QString::number(value));
    const QList<EditorTestHost::Message> sent = tab.host.messages();
    // One edit, one message: the move into the page must not make the dial send twice.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).category, int(Patch));
    QCOMPARE(sent.at(0).id, int(pan ? Id::Patch::PATCH_MASTER_PAN : Id::Patch::PATCH_MASTER_VOLUME));
    QCOMPARE(sent.at(0).value(), quint32(value));
    QCOMPARE(dial->getDisplayString(dial->value()), shown);
    // The Spec set is not touched.
    for (const auto &w : tab.host.writes())
        QCOMPARE(w.category, Patch);
    // A reload of the unit shows its set in the moved dial.
    tab.unit->psData()->setData(64u, key);
    // 64 is none of the row values, so the dial can show it only if the reload reached it in its
    // new parent.
    tab.unit->reload();
    QCOMPARE(dial->value(), 64);
}

KOV_FAMILY_TEST(TestSpecPatchEditorWidget)
#include "tst_specpatcheditorwidget.moc"
