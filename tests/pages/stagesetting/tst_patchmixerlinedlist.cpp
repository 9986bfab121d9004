// The part parameters the zone units and the mixer keep equal.
#include "dm/source/ps/PsIds.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/pages/stagesetting/PatchMixerLinedList.h"

#include <QTest>

using kov::ted::data::PatchMixerLinedList;

class TestPatchMixerLinedList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sixIdsInOrderOnEveryCall();
};

void TestPatchMixerLinedList::sixIdsInOrderOnEveryCall()
{
    const QList<unsigned int> expected{231, 233, 226, 227, 229, 230};
    QCOMPARE(PatchMixerLinedList::get(), expected);
    QList<unsigned int> copy = PatchMixerLinedList::get();
    copy.clear(); // a copy: the next caller still gets all six
    QCOMPARE(PatchMixerLinedList::get(), expected);
}

KOV_FAMILY_TEST(TestPatchMixerLinedList)
#include "tst_patchmixerlinedlist.moc"
