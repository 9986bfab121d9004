// The stretch-tuning pages: the edit mode is one System message, the range
// sets the curve's scale, the curve draws each key over the keyboard's
// geometry, a key chosen on the keyboard or in the list is edited and its
// value written back once, "1 and 2" writes both layers, and whole curves
// copy to one block or to all seven others (sent, one undo step each).
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"
#include "toneeditor/gui/developer/voice/StretchTuneKeyUnitWidget.h"
#include "toneeditor/gui/developer/voice/StretchTuneLayerSplitWidget.h"
#include "toneeditor/gui/developer/voice/ToneStretchTuneEditorWidget.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

// findChild searches all levels below the unit and gives null when the name or the type does not
// match. The tests use the result at once, so a renamed control ends in a null pointer and not in
// a failed comparison.
template <class T>
T *child(QWidget *unit, const char *name)
{
    return unit->findChild<T *>(QLatin1String(name));
}

// The keys come in the order of the writes and repeats are kept, so comparing the whole list
// checks count, order and target at once.
QStringList writtenKeys(const EditorTestHost &host)
{
    QStringList keys;
    for (const EditorTestHost::Write &w : host.writes())
        keys.append(w.key);
    return keys;
}

// The tests look at fixed pixels, so the graph is first brought to its minimum size. grab paints
// into an image and works without the page being on screen.
QImage curveOf(AbstractStretchTuneEditorWidget *page)
{
    StretchTuneGraphWidget *graph = page->keyUnit()->graph();
    graph->resize(graph->minimumSize());
    return graph->grab().toImage();
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *watched)
    {
        // The counter lives on the test's stack and does not belong to the widget. Qt drops an
        // event filter when the filter object is destroyed, so it needs no removal.
        watched->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget; true would swallow it and the widget would not
        // be painted.
        return false;
    }
};

bool isGreen(QRgb c)
{
    // A gray has three equal channels and so cannot pass, as its green would have to be above 100
    // and its red below. That tells the selected layer's line from the other layer's.
    return qGreen(c) > 100 && qRed(c) < 100 && qBlue(c) < 100;
}

bool isRed(QRgb c)
{
    // Blue is not looked at. The low green is what keeps white and light gray out.
    return qRed(c) > 200 && qGreen(c) < 100;
}

// Whether the curve's pen covers the column at y or the row above it (a
// line of width 2 lies on both).
bool greenAt(const QImage &image, int x, int y)
{
    // y has to be at least 1, or the second pixel lies outside the image. Tests for the top edge
    // therefore ask for row 1, which covers rows 1 and 0.
    return isGreen(image.pixel(x, y)) || isGreen(image.pixel(x, y - 1));
}

} // namespace

// Two pages are under test. The tone page has one curve, and its keys have nothing before the
// first bar; the layer page has a curve for each layer and split, and its keys begin with
// layer:split, both from 0. On both, the part called Tuning edits the selected key. Many tests
// clear the host just before the action they check, so that writes made while setting up are not
// counted.
class TestStretchTunePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editModeIsSentNotStored();
    void rangeModes();
    void geometry_data();
    void geometry();
    void values_data();
    void values();
    void flatCurveIsOneGreenLine();
    void toneKeySelectionWritesBackOnce();
    void keyboardClickSelectsTheKey();
    void bothLayers();
    void bothLayersUndoExactly();
    void blockChangeWritesTheSelectedLayerOnly();
    void copyToAll();
    void copyToOne_data();
    void copyToOne();
    void copyLabels();
    void undoAfterABlockChange_data();
    void undoAfterABlockChange();
    void undoRedrawsTheCurve_data();
    void undoRedrawsTheCurve();
};

void TestStretchTunePages::editModeIsSentNotStored()
{
    EditorTestHost host;
    auto *page = host.build<ToneStretchTuneEditorWidget>(PS::ToneStretchTune);
    // The page works on a ToneStretchTune set but gives StretchTune as its category, so the two
    // must not be taken for the same thing.
    QCOMPARE(page->category(), PS::StretchTune);
    host.clear();
    auto *mode = child<QCheckBox>(page, "enableEditMode");
    QVERIFY(!mode->isChecked());
    // The box starts unchecked, so these are two real changes and give two messages, 1 and then 0.
    mode->setChecked(true);
    mode->setChecked(false);
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 2);
    for (const EditorTestHost::Message &m : messages) {
        QCOMPARE(m.category, int(PS::System));
        QCOMPARE(m.id, int(PS::Id::System::SYSTEM_STRETCH_TUNING_MODE));
    }
    QCOMPARE(messages.at(0).value(), 1u);
    QCOMPARE(messages.at(1).value(), 0u);
    QVERIFY(host.writes().isEmpty());

    // Closing the page leaves the keyboard's mode as the switch last sent it.
    mode->setChecked(true);
    host.clear();
    // The box is left on for this part: a page that switched the mode off on closing would send a
    // message here.
    page->close();
    QVERIFY(host.messages().isEmpty());
    QVERIFY(mode->isChecked());
}

void TestStretchTunePages::rangeModes()
{
    EditorTestHost host;
    auto *page = host.build<ToneStretchTuneEditorWidget>(PS::ToneStretchTune);
    auto *range = child<QComboBox>(page, "rangeMode");
    QCOMPARE(range->count(), 3);
    // The rate size is the span of values that the curve's height covers. Each mode halves the one
    // before, and 256 is the 25% of 1024 in the last one's name.
    QCOMPARE(page->rateSize(), 1024);
    range->setCurrentIndex(1);
    QCOMPARE(page->rateSize(), 512);
    range->setCurrentIndex(2);
    QCOMPARE(page->rateSize(), 256);
    range->setCurrentIndex(0);
    QCOMPARE(page->rateSize(), 1024);
    QCOMPARE(range->itemText(2), QStringLiteral("25% mode"));
}

void TestStretchTunePages::geometry_data()
{
    // With white keys 16 wide, a white key's x is its centre and a black key's is the boundary
    // between its neighbours. Key 3 is the third white key, so 2 * 16 + 8 = 40; key 87 is the
    // 52nd, so 51 * 16 + 8 = 824.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("x");
    QTest::newRow("lowest A") << 0 << 8;
    QTest::newRow("B flat on the boundary") << 1 << 16;
    QTest::newRow("B") << 2 << 24;
    QTest::newRow("first C") << 3 << 40;
    QTest::newRow("highest C") << 87 << 824;
}

void TestStretchTunePages::geometry()
{
    QFETCH(int, key);
    QFETCH(int, x);
    QCOMPARE(StretchTuneGraphWidget::keyX(key, 16), x);
}

void TestStretchTunePages::values_data()
{
    // The span is centred on 512, so a range of 256 covers 384 to 640 and one of 512 covers 256 to
    // 768, with y counted down from the top. In the full range 1023 is one short of the span's end
    // and still lands on row 0: 120 - 1023 * 120 / 1024 = 0.1.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("y");
    QTest::newRow("full: top") << 1023 << 1024 << 0;
    QTest::newRow("full: bottom") << 0 << 1024 << 120;
    QTest::newRow("full: centre") << 512 << 1024 << 60;
    QTest::newRow("25%: top") << 640 << 256 << 0;
    QTest::newRow("25%: bottom") << 384 << 256 << 120;
    QTest::newRow("50%: top") << 768 << 512 << 0;
}

void TestStretchTunePages::values()
{
    QFETCH(int, value);
    QFETCH(int, range);
    QFETCH(int, y);
    QCOMPARE(StretchTuneGraphWidget::valueY(value, range, 120), y);
}

void TestStretchTunePages::flatCurveIsOneGreenLine()
{
    EditorTestHost host;
    auto *page = host.build<ToneStretchTuneEditorWidget>(PS::ToneStretchTune);
    StretchTuneGraphWidget *graph = page->keyUnit()->graph();
    // The 52 white keys of 16 pixels make 832.
    QCOMPARE(graph->graphWidth(), 832);
    QCOMPARE(graph->graphHeight(), 120);
    // Never written: every key reads 512.
    int values[2] = {0, 0};
    // The tone page returns -1 where the layer page returns the selected layer, and its value is
    // in the first place of the array.
    QCOMPARE(page->getStretchTuningfromKey(40, values), -1);
    QCOMPARE(values[0], 512);

    const QImage image = curveOf(page);
    // The line runs from the centre of key 0 at x = 8 to that of key 87 at 824, so 12 and 820 lie
    // on it while 4 and 828 are outside. Value 512 puts it on row 60.
    for (int x : {12, 100, 400, 700, 820})
        QVERIFY2(greenAt(image, x, 60), qPrintable(QString::number(x)));
    QVERIFY(!greenAt(image, 4, 60));
    QVERIFY(!greenAt(image, 828, 60));
    QVERIFY(!greenAt(image, 400, 30));
    // Key 0 is selected and marked (the line runs through the mark's middle).
    QVERIFY(isRed(image.pixel(8, 57)));
    QVERIFY(!isRed(image.pixel(40, 57)));

    // A raised key bends the line there.
    page->psData()->setData(QStringLiteral("|TONESTRETCHTUNE_KEYTUNE|50"), QStringLiteral("1023"));
    const QImage bent = curveOf(page);
    // 1023 lands on row 0, so the peak is looked for at the top edge.
    QVERIFY(greenAt(bent, StretchTuneGraphWidget::keyX(50, 16), 1));
}

void TestStretchTunePages::toneKeySelectionWritesBackOnce()
{
    EditorTestHost host;
    auto *page = host.build<ToneStretchTuneEditorWidget>(PS::ToneStretchTune);
    // Set before the key is chosen, so that the fader has something other than the default 512 to
    // load. The 700 written back below shows that it took the new key's value before it reported.
    page->psData()->setData(QStringLiteral("|TONESTRETCHTUNE_KEYTUNE|20"), QStringLiteral("700"));
    host.clear();
    // Key 0 is selected at the start, so index 20 is a real change; a combo box signals nothing
    // when the index stays the same.
    child<QComboBox>(page, "keyNumber")->setCurrentIndex(20);
    QCOMPARE(page->stretchTuneKeyNum(), 20);
    QCOMPARE(writtenKeys(host), QStringList{QStringLiteral("|TONESTRETCHTUNE_KEYTUNE|20")});
    QCOMPARE(host.writes().at(0).value, QStringLiteral("700"));
    // The write-back is sent as well as stored, so choosing a key costs one message even though no
    // value has changed.
    QCOMPARE(host.messages().size(), 1);
    QCOMPARE(host.messages().at(0).category, int(PS::ToneStretchTune));

    // An edit of the fader writes the selected key.
    host.clear();
    page->findParts(QStringLiteral("Tuning"))->setValueFromString(QStringLiteral("300"));
    QCOMPARE(writtenKeys(host), QStringList{QStringLiteral("|TONESTRETCHTUNE_KEYTUNE|20")});
    QCOMPARE(page->psData()->getData(QStringLiteral("|TONESTRETCHTUNE_KEYTUNE|20")), QStringLiteral("300"));
}

void TestStretchTunePages::keyboardClickSelectsTheKey()
{
    EditorTestHost host;
    auto *page = host.build<ToneStretchTuneEditorWidget>(PS::ToneStretchTune);
    StretchTuneKeyWidget *keyboard = page->keyUnit()->keyboard();
    QCOMPARE(keyboard->keyNum(), 0); // the page's starting key, before any click
    bool black = false;
    // The keyboard is asked where key 3 lies, and the click goes 8 pixels further right, into that
    // white key.
    const int x = keyboard->getXfromKeyNumber(3, &black);
    QVERIFY(!black);
    host.clear();
    QTest::mouseClick(keyboard, Qt::LeftButton, {}, QPoint(x + 8, 55));
    // One click has to bring the page, the list and the keyboard's mark to key 3. A change of the
    // list selects a key by itself, as in the test above, yet the value is written back only once.
    QCOMPARE(page->stretchTuneKeyNum(), 3);
    QCOMPARE(child<QComboBox>(page, "keyNumber")->currentIndex(), 3);
    QCOMPARE(child<QComboBox>(page, "keyNumber")->currentText(), QStringLiteral("C  1"));
    QCOMPARE(keyboard->keyNum(), 3);
    QCOMPARE(writtenKeys(host), QStringList{QStringLiteral("|TONESTRETCHTUNE_KEYTUNE|3")});

    // The list does not move the keyboard's mark.
    child<QComboBox>(page, "keyNumber")->setCurrentIndex(9);
    QCOMPARE(keyboard->keyNum(), 3);
}

void TestStretchTunePages::bothLayers()
{
    EditorTestHost host;
    auto *page = host.build<StretchTuneEditorWidget>(PS::StretchTune);
    StretchTuneLayerSplitWidget *unit = page->layerSplitUnit();
    child<QComboBox>(page, "keyNumber")->setCurrentIndex(10);
    child<QRadioButton>(unit, "split3")->click();
    // Splits count from 1 in the control names and from 0 in the page and the keys, so split3 is
    // 2.
    QCOMPARE(page->stretchTuneSplitNum(), 2);
    auto *both = child<QCheckBox>(unit, "layer1and2");
    both->setChecked(true);
    QVERIFY(page->stretchTuneLayer1and2());
    // With both layers on there is no single layer to choose, so the layer 1 button and the copy
    // to one block go out of view.
    QVERIFY(!child<QRadioButton>(unit, "layer1")->isVisibleTo(unit));
    QVERIFY(!child<QWidget>(unit, "copy_to_one_widget")->isVisibleTo(unit));

    host.clear();
    EditorPartsMixin *tuning = page->findParts(QStringLiteral("Tuning"));
    tuning->setValueFromString(QStringLiteral("600"));
    // One edit gives two writes, the first layer before the second, both for the chosen split and
    // key, and each is sent.
    QCOMPARE(writtenKeys(host), (QStringList{"0:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|10", "1:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|10"}));
    QCOMPARE(host.messages().size(), 2);

    both->setChecked(false);
    QVERIFY(child<QRadioButton>(unit, "layer1")->isVisibleTo(unit));
    host.clear();
    // 601 goes to the first layer only and leaves the second at 600 from the edit before, so the
    // read-out below can tell the layers apart.
    tuning->setValueFromString(QStringLiteral("601"));
    QCOMPARE(writtenKeys(host), QStringList{QStringLiteral("0:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|10")});

    // The read-out gives the selected layer and both layers' values.
    int values[2] = {0, 0};
    // The return value is the selected layer, while the array gets the values of both and so needs
    // room for two. Key 11 was never written and reads 512 on each.
    QCOMPARE(page->getStretchTuningfromKey(10, values), 0);
    QCOMPARE(values[0], 601);
    QCOMPARE(values[1], 600);
    QCOMPARE(page->getStretchTuningfromKey(11, values), 0);
    QCOMPARE(values[0], 512);
    QCOMPARE(values[1], 512);
}

// Key 10 holds 500 on layer 1 and 700 on layer 2: a "1 and 2" edit, then
// a layer 1 edit after "1 and 2" is off, each undo exactly.
void TestStretchTunePages::bothLayersUndoExactly()
{
    EditorTestHost host;
    auto *page = host.build<StretchTuneEditorWidget>(PS::StretchTune);
    StretchTuneLayerSplitWidget *unit = page->layerSplitUnit();
    // The layers start with different values on purpose: an Undo that put one layer's old value
    // into both would go unnoticed if they were equal.
    page->psData()->setData(QStringLiteral("0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|10"), QStringLiteral("500"));
    page->psData()->setData(QStringLiteral("1:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|10"), QStringLiteral("700"));
    child<QComboBox>(page, "keyNumber")->setCurrentIndex(10);
    auto *both = child<QCheckBox>(unit, "layer1and2");
    both->setChecked(true);
    EditorPartsMixin *tuning = page->findParts(QStringLiteral("Tuning"));
    // With both layers on, the fader shows the selected layer's 500, though the next edit
    // overwrites the 700 as well.
    QCOMPARE(tuning->getWidgetValueAsString(), QStringLiteral("500"));

    kov::test::undoesExactly(host, page, [&] { tuning->setValueFromString(QStringLiteral("600")); });
    // A failed check inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    both->setChecked(false);
    kov::test::undoesExactly(host, page, [&] { tuning->setValueFromString(QStringLiteral("650")); });
    // The first edit still stands when the second is made: layer 2 keeps its 600, and 650 reaches
    // layer 1 alone.
    QCOMPARE(page->psData()->getData(QStringLiteral("0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|10")), QStringLiteral("650"));
    QCOMPARE(page->psData()->getData(QStringLiteral("1:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|10")), QStringLiteral("600"));
}

void TestStretchTunePages::blockChangeWritesTheSelectedLayerOnly()
{
    EditorTestHost host;
    auto *page = host.build<StretchTuneEditorWidget>(PS::StretchTune);
    StretchTuneLayerSplitWidget *unit = page->layerSplitUnit();
    page->psData()->setData(QStringLiteral("1:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0"), QStringLiteral("444"));
    // The split is changed while both layers are on, and only then is the option switched off, so
    // the layer click below must pick up a split chosen in that state.
    child<QCheckBox>(unit, "layer1and2")->setChecked(true);
    child<QRadioButton>(unit, "split3")->click();
    child<QCheckBox>(unit, "layer1and2")->setChecked(false);
    host.clear();
    // Layer 2, split 3: the fader points at (1, 2) and shows its value.
    child<QRadioButton>(unit, "layer2")->click();
    EditorPartsMixin *tuning = page->findParts(QStringLiteral("Tuning"));
    QCOMPARE(tuning->getPsBlock(), (QVector<unsigned short>{1, 2}));
    QCOMPARE(tuning->getWidgetValueAsString(), QStringLiteral("444"));
    // The fader may report its value once on the new block or stay silent, and both are accepted.
    // A write to any other key fails the loop below.
    QVERIFY(writtenKeys(host).size() <= 1);
    for (const QString &key : writtenKeys(host))
        QCOMPARE(key, QStringLiteral("1:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0"));

    // With both layers on, a key change still writes back the selected one.
    child<QCheckBox>(unit, "layer1and2")->setChecked(true);
    host.clear();
    child<QComboBox>(page, "keyNumber")->setCurrentIndex(5);
    // The "1 and 2" option widens edits, not selections. Writing back to both layers here would
    // put layer 2's value over layer 1's although nobody edited anything.
    QCOMPARE(writtenKeys(host), QStringList{QStringLiteral("1:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|5")});
    // Moving the fader leaves no undo step, so Undo goes back over edits and not over mere
    // selections.
    QVERIFY(!page->undoEnabled());

    // The curve: the selected layer in green, the other in gray.
    page->psData()->setData(QStringLiteral("0:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|40"), QStringLiteral("1023"));
    const QImage image = curveOf(page);
    QVERIFY(!greenAt(image, StretchTuneGraphWidget::keyX(40, 16), 1));
    QVERIFY(greenAt(image, StretchTuneGraphWidget::keyX(40, 16), 60));
}

void TestStretchTunePages::copyToAll()
{
    EditorTestHost host;
    auto *page = host.build<StretchTuneEditorWidget>(PS::StretchTune);
    StretchTuneLayerSplitWidget *unit = page->layerSplitUnit();
    page->psData()->setData(QStringLiteral("1:3|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|7"), QStringLiteral("900"));
    // The lists count from 0, so 1 and 3 name block 1:3, that is layer 2 and split 4.
    child<QComboBox>(unit, "copyLayer1")->setCurrentIndex(1);
    child<QComboBox>(unit, "copySplit1")->setCurrentIndex(3);
    // Taken before the click, so the comparison at the end does not depend on what setting up has
    // recorded.
    const int records = page->getCurrentUndoBuffer()->count();
    host.clear();
    QTest::mouseClick(child<QPushButton>(unit, "copybutton1"), Qt::LeftButton);

    QStringList keys = writtenKeys(host);
    // The fader's reload on (0, 0) may report its own value once more.
    if (keys.size() == 617)
        keys.removeLast();
    // Two layers of four splits are eight blocks. Without the source seven are left, and 7 * 88
    // keys = 616. The last block written is 1:2, because 1:3 is the source and is passed over.
    QCOMPARE(keys.size(), 616);
    QCOMPARE(keys.first(), QStringLiteral("0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0"));
    QCOMPARE(keys.last(), QStringLiteral("1:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|87"));
    for (const QString &key : keys)
        QVERIFY2(!key.startsWith(QLatin1String("1:3|")), qPrintable(key));
    for (const char *block : {"0:0", "0:3", "1:0", "1:2"}) {
        QCOMPARE(page->psData()->getData(QStringLiteral("%1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|7").arg(QLatin1String(block))),
                 QStringLiteral("900"));
        // An absent source value arrives as the default.
        QCOMPARE(page->psData()->getData(QStringLiteral("%1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|8").arg(QLatin1String(block))),
                 QStringLiteral("512"));
    }
    // At least and not exactly 616, because the fader's own reload may be sent too.
    QVERIFY(host.messages().size() >= 616);
    // The seven copies are one step.
    QCOMPARE(page->getCurrentUndoBuffer()->count(), records + 1);
}

void TestStretchTunePages::copyToOne_data()
{
    QTest::addColumn<int>("fromLayer");
    QTest::addColumn<int>("fromSplit");
    QTest::addColumn<int>("toLayer");
    QTest::addColumn<int>("toSplit");
    QTest::addColumn<int>("writes");
    // A single block takes 88 writes, one for each key, and a block copied onto itself takes none.
    QTest::newRow("layer 1 split 2 to layer 2 split 4") << 0 << 1 << 1 << 3 << 88;
    QTest::newRow("to itself: nothing") << 0 << 1 << 0 << 1 << 0;
}

void TestStretchTunePages::copyToOne()
{
    QFETCH(int, fromLayer);
    QFETCH(int, fromSplit);
    QFETCH(int, toLayer);
    QFETCH(int, toSplit);
    QFETCH(int, writes);
    EditorTestHost host;
    auto *page = host.build<StretchTuneEditorWidget>(PS::StretchTune);
    StretchTuneLayerSplitWidget *unit = page->layerSplitUnit();
    // Key 87 is the last one copied, so finding 100 there also shows that the copy ran to the end.
    page->psData()->setData(QStringLiteral("0:1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|87"), QStringLiteral("100"));
    child<QComboBox>(unit, "copyLayer2")->setCurrentIndex(fromLayer);
    child<QComboBox>(unit, "copySplit2")->setCurrentIndex(fromSplit);
    child<QComboBox>(unit, "copyLayer3")->setCurrentIndex(toLayer);
    child<QComboBox>(unit, "copySplit3")->setCurrentIndex(toSplit);
    host.clear();
    QTest::mouseClick(child<QPushButton>(unit, "copybutton2"), Qt::LeftButton);
    QStringList keys = writtenKeys(host);
    // Neither row copies to block 0:0, so taking this key out cannot hide a copied one.
    keys.removeAll(QStringLiteral("0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0")); // the fader's own reload
    QCOMPARE(keys.size(), writes);
    if (writes) {
        QCOMPARE(keys.last(), QStringLiteral("%1:%2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|87").arg(toLayer).arg(toSplit));
        QCOMPARE(page->psData()->getData(keys.last()), QStringLiteral("100"));
    }
}

void TestStretchTunePages::copyLabels()
{
    EditorTestHost host;
    auto *page = host.build<StretchTuneEditorWidget>(PS::StretchTune);
    QStringList texts;
    for (QLabel *label : page->layerSplitUnit()->findChildren<QLabel *>())
        texts.append(label->text());
    // The labels are compared as exact Japanese text, so a change of wording or encoding shows up
    // here.
    QVERIFY(texts.contains(QStringLiteral("を全てへ")));
    QVERIFY(texts.contains(QStringLiteral("から")));
    QVERIFY(texts.contains(QStringLiteral("へ")));
    StretchTuneLayerSplitWidget *unit = page->layerSplitUnit();
    // The page starts on layer 1 and split 1, the block 0:0 that other tests here take for
    // granted.
    QVERIFY(child<QRadioButton>(unit, "layer1")->isChecked());
    QVERIFY(child<QRadioButton>(unit, "split1")->isChecked());
    QCOMPARE(child<QComboBox>(unit, "copySplit3")->count(), 4);
    QCOMPARE(unit->category(), PS::StretchTune);
}

void TestStretchTunePages::undoAfterABlockChange_data()
{
    QTest::addColumn<bool>("byLayer"); // else by key
    QTest::newRow("another key") << false;
    QTest::newRow("another layer") << true;
}

// Undo of an edit writes the element it was made on, wherever the fader
// points now.
void TestStretchTunePages::undoAfterABlockChange()
{
    QFETCH(bool, byLayer);
    EditorTestHost host;
    auto *page = host.build<StretchTuneEditorWidget>(PS::StretchTune);
    child<QComboBox>(page, "keyNumber")->setCurrentIndex(5);
    // The edit takes key 5 of block 0:0 from 512 to 700. The fader is then moved away, to key 6 or
    // to block 1:0.
    page->findParts(QStringLiteral("Tuning"))->setValueFromString(QStringLiteral("700"));
    if (byLayer)
        child<QRadioButton>(page->layerSplitUnit(), "layer2")->click();
    else
        child<QComboBox>(page, "keyNumber")->setCurrentIndex(6);
    host.clear();
    page->undoCurrentData();
    // Exactly one write is allowed, the old 512 back to key 5 of block 0:0. An Undo that used the
    // fader's present address would write to key 6 or to block 1:0.
    QCOMPARE(writtenKeys(host), QStringList{QStringLiteral("0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|5")});
    QCOMPARE(host.writes().at(0).value, QStringLiteral("512"));
}

void TestStretchTunePages::undoRedrawsTheCurve_data()
{
    QTest::addColumn<bool>("layers"); // the layer/split page, else the tone page
    QTest::addColumn<bool>("copy");   // the copy to all seven blocks, else an edit of the key
    QTest::addColumn<bool>("redo");
    // Rows with copy set must have layers set too, because the test then casts the page to the
    // layer page to reach its copy controls.
    QTest::newRow("tone page: Undo of an edit") << false << false << false;
    QTest::newRow("tone page: Redo of an edit") << false << false << true;
    QTest::newRow("layer page: Undo of an edit") << true << false << false;
    QTest::newRow("layer page: Undo of the copy to all") << true << true << false;
    QTest::newRow("layer page: Redo of the copy to all") << true << true << true;
}

// The curve draws every key from the set: an Undo or Redo that puts keys
// back draws it anew, as it stands after the edit that made the step.
void TestStretchTunePages::undoRedrawsTheCurve()
{
    QFETCH(bool, layers);
    QFETCH(bool, copy);
    QFETCH(bool, redo);
    EditorTestHost host;
    // The cast gives both branches the common base type, since pointers to the two page classes do
    // not convert to each other.
    AbstractStretchTuneEditorWidget *page = layers
        ? static_cast<AbstractStretchTuneEditorWidget *>(host.build<StretchTuneEditorWidget>(PS::StretchTune))
        : host.build<ToneStretchTuneEditorWidget>(PS::ToneStretchTune);
    page->show();
    // A hidden widget gets no paint events, so the window has to be exposed before paints can be
    // counted.
    QVERIFY(QTest::qWaitForWindowExposed(page, kov::test::kEventWaitMs));
    child<QComboBox>(page, "keyNumber")->setCurrentIndex(5);
    if (copy) {
        // 900 differs from the default 512, so the copy and its Undo really change key 5 on the
        // block in view.
        page->psData()->setData(QStringLiteral("1:3|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|5"), QStringLiteral("900"));
        StretchTuneLayerSplitWidget *unit = static_cast<StretchTuneEditorWidget *>(page)->layerSplitUnit();
        child<QComboBox>(unit, "copyLayer1")->setCurrentIndex(1);
        child<QComboBox>(unit, "copySplit1")->setCurrentIndex(3);
        QTest::mouseClick(child<QPushButton>(unit, "copybutton1"), Qt::LeftButton);
    } else {
        page->findParts(QStringLiteral("Tuning"))->setValueFromString(QStringLiteral("700"));
    }
    QVERIFY(page->undoEnabled());
    // A Redo needs an Undo before it, which is therefore part of setting up and not of what is
    // counted.
    if (redo)
        page->undoCurrentData();
    // Paints the edit (and its Undo) has asked for are done now, so that the
    // count holds only what the step itself asks for.
    page->keyUnit()->graph()->repaint();
    PaintCounter counter(page->keyUnit()->graph());
    if (redo)
        page->redoCurrentData();
    else
        page->undoCurrentData();
    // The paint arrives through the event loop, so the test keeps it running until one comes or
    // the time is up. Qt may merge several requests into one paint, hence more than zero and not
    // an exact number.
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, kov::test::kEventWaitMs);
}

KOV_FAMILY_TEST(TestStretchTunePages)
#include "tst_stretchtunepages.moc"
