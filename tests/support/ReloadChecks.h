#pragma once

// A reload shows the set: a page that shows one whole image and is given
// another shows, on every bound control that shows its parameter's text as
// stored, exactly that text, whatever it showed before. A family's table
// names its pages, the check runs each on a few random images:
//
//   void reloadShowsTheSet_data()
//   {
//       addReloadRows({{"tone page", &makePage<ToneEditorWidgetForPublish, PS::Tone>}});
//   }
//   void reloadShowsTheSet()
//   {
//       EditorTestHost host;
//       runReloadRow(host);
//   }

#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QMap>
#include <QMetaType>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <utility>

namespace kov {
namespace test {

// Builds a page on a new set of the host, as the frame opens it.
using PageMaker = ted::gui::EditorWidgetBase *(*)(EditorTestHost &host);

template <class Page, dman::sysex::PS::Category category>
ted::gui::EditorWidgetBase *makePage(EditorTestHost &host)
{
    return host.build<Page>(category);
}

// One page of a family's table.
struct ReloadCase {
    PageMaker make = nullptr;
};

} // namespace test
} // namespace kov

Q_DECLARE_METATYPE(kov::test::ReloadCase)

namespace kov {
namespace test {

// A whole image of the page's set: every bound control's parameter holds a
// random value the control can show and the parameter can hold, every other
// key what the set holds now. Controls that share a parameter leave the
// value of the last one.
inline QMap<QString, QString> randomImage(ted::gui::EditorWidgetBase *page, quint32 seed)
{
    // Far past any control's range: the control clamps it to its end.
    constexpr int kBeyond = 1 << 24;
    ted::data::PsDataContainer *set = page->psData();
    QMap<QString, QString> image = set->dumpedData();
    QRandomGenerator random(seed);
    for (ted::gui::EditorPartsMixin *c : page->allPartsList()) {
        ted::gui::EditorWidgetBase *owner = c->ownerEditor ? c->ownerEditor : page;
        const QString key = c->makePsDataKey(set);
        const QString now = owner->getPsData(c);
        const QString first = c->addDiffValue(now, -kBeyond);
        const int steps = c->getValueDiff(first, c->addDiffValue(now, kBeyond));
        if (steps <= 0)
            continue;
        const QString text = c->addDiffValue(first, int(random.bounded(steps + 1)));
        // A control that shows a converted value offers texts the parameter
        // may not hold; those are left out.
        if (set->psValueToString(set->category(), key, set->stringToPsValue(text, key)) == text)
            image.insert(key, text);
    }
    return image;
}

// A whole image loaded as the frame loads one: the set takes it, the page
// shows it.
inline void loadImage(ted::gui::EditorWidgetBase *page, const QMap<QString, QString> &image)
{
    page->psData()->setDumpedData(image);
    page->setPsData(page->psData());
}

// The image of `seed` loaded over that of the next seed on one page, and
// alone on a fresh page: every bound control that the fresh page shows with
// the stored text shows that text on the first page too. Controls that show
// a converted value (a fine tune in cents, an envelope time), or that their
// unit leaves alone for the present mode (a DSP fader of another kind), are
// left to their pages' own tests. Fails naming each control that differs.
inline void checkReloadShowsSet(EditorTestHost &host, PageMaker make, quint32 seed)
{
    ted::gui::EditorWidgetBase *shown = make(host);
    ted::gui::EditorWidgetBase *fresh = make(host);
    const QMap<QString, QString> before = randomImage(shown, seed + 1);
    const QMap<QString, QString> image = randomImage(shown, seed);
    loadImage(shown, before);
    loadImage(shown, image);
    loadImage(fresh, image);

    const QList<ted::gui::EditorPartsMixin *> controls = shown->allPartsList();
    const QList<ted::gui::EditorPartsMixin *> reference = fresh->allPartsList();
    QCOMPARE(controls.size(), reference.size());
    QStringList differing;
    int asStored = 0;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        ted::gui::EditorPartsMixin *c = controls.at(i);
        const QString stored = (c->ownerEditor ? c->ownerEditor : shown)->getPsData(c);
        if (reference.at(i)->getWidgetValueAsString() != stored)
            continue;
        ++asStored;
        const QString text = c->getWidgetValueAsString();
        if (text != stored) {
            differing << QStringLiteral("%1 (%2): stored \"%3\", shows \"%4\"")
                             .arg(c->asWidget()->objectName(), c->makePsDataKey(shown->psData()), stored, text);
        }
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1String("; "))));
    // The check compared a good part of the page, not a few leftovers.
    QVERIFY2(asStored * 5 > controls.size(),
             qPrintable(QStringLiteral("%1 of %2 controls show the stored text").arg(asStored).arg(controls.size())));
}

// The rows of a family's table: each page with a few seeds.
inline void addReloadRows(std::initializer_list<std::pair<const char *, PageMaker>> pages)
{
    QTest::addColumn<ReloadCase>("page");
    QTest::addColumn<quint32>("seed");
    for (const auto &page : pages) {
        for (quint32 seed : {11u, 23u, 37u})
            QTest::addRow("%s, image %u", page.first, seed) << ReloadCase{page.second} << seed;
    }
}

// The current row of the table, its pages built on the host.
inline void runReloadRow(EditorTestHost &host)
{
    QFETCH(ReloadCase, page);
    QFETCH(quint32, seed);
    checkReloadShowsSet(host, page.make, seed);
}

} // namespace test
} // namespace kov
