// The keyboard drawing widget (key <-> column, press -> key, highlight) and
// the zone key-range widget on it (handles, drags, what reaches the page).
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/pages/stagesetting/KeyboadWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitKeyWidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

using kov::ted::gui::KeyboadWidget;
using kov::ted::gui::PatchZoneUnitKeyWidget;
using kov::ted::gui::ZoneKeyRangePage;

namespace {

// The keyboard alone, with the sizes the zone page uses.
class Keyboard : public KeyboadWidget
{
public:
    // The sizes are white key width and height, then black key width and height: the tests find
    // white keys 14 columns apart and a black key covering 8 columns and 35 rows. The 128-key
    // layout has 75 white keys, and 75 * 14 = 1050 columns fill the widget exactly.
    explicit Keyboard(KeyType type) : KeyboadWidget(nullptr, 14, 55, 8, 35, type) { resize(1050, 55); }
    Category category() const override { return kov::dman::sysex::PS::Patch; }
    using KeyboadWidget::setHighlight;
};

// The zone page as the key-range widget sees it: four zones' switches and
// ranges, and every range handed over, as "low-high@zone".
class ZonePage : public ZoneKeyRangePage
{
public:
    bool enable[4] = {true, true, true, true};
    int low[4] = {0, 0, 0, 0};
    int high[4] = {127, 127, 127, 127};
    QStringList handedOver;

    void getZoneEnable(bool *e) override { std::copy(enable, enable + 4, e); }
    void getZoneKeyRange(int *l, int *h) override
    {
        std::copy(low, low + 4, l);
        std::copy(high, high + 4, h);
    }
    // The range is logged and also stored, so a later reload by the widget gets the dragged range
    // back and not the old one. zone indexes the arrays unchecked and must be 0 to 3.
    void setZoneKeyRangeWithNum(int l, int h, int zone) override
    {
        handedOver.append(QStringLiteral("%1-%2@%3").arg(l).arg(h).arg(zone));
        low[zone] = l;
        high[zone] = h;
    }
    void setZoneKeyRange(int *l, int *h) override
    {
        for (int z = 0; z < 4; ++z)
            setZoneKeyRangeWithNum(l[z], h[z], z);
    }
};

// page is declared before widget because the widget is built with its address. Members are
// constructed in this order and destroyed in reverse, so the page outlives the widget.
struct KeyRangeFixture {
    ZonePage page;
    PatchZoneUnitKeyWidget widget{&page, nullptr, 14, 55, 8, 35, KeyboadWidget::Midi128};

    KeyRangeFixture()
    {
        widget.resize(1050, 55);
        widget.initialize();
    }
    // Paints once, which takes the page's ranges.
    QImage paint() { return widget.grab().toImage(); }
};

// The event is built by hand so that the held buttons can be chosen: the default is a drag with
// the left button, while hovering passes Qt::NoButton. The event's own button stays NoButton, as
// no button causes a move.
void moveTo(QWidget *w, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Blue has to exceed red by more than 40. White, black and grey pixels have equal channels and
// give 0, while steel blue (70, 130, 180) gives 110.
bool isSteelBlue(QRgb c)
{
    return qBlue(c) - qRed(c) > 40;
}

// Asks for three nearly equal channels between 61 and 219. The limits leave out black and white,
// whose channels are equal too.
bool isGrey(QRgb c)
{
    return qAbs(qRed(c) - qBlue(c)) < 4 && qAbs(qRed(c) - qGreen(c)) < 4 && qRed(c) > 60 && qRed(c) < 220;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, so the two names
// must stay in step. Widgets are built inside the test functions, so no state passes from row to
// row.
class TestKeyboadWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyColumns_data();
    void keyColumns();
    void columnKeys_data();
    void columnKeys();
    void pressKeys_data();
    void pressKeys();
    void currentKeyHighlight();

    void zoneRowsAndHandles();
    void grabReach_data();
    void grabReach();
    void drags_data();
    void drags();
    void rangesFollowThePageOnRequest();
    void barsFromEndToEndGreyWhenOff();
};

void TestKeyboadWidget::keyColumns_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("black");

    // A white key starts at 14 times the number of white keys before it, a black key 4 columns,
    // half its width, before the white key that follows. Key 61 on the 128-key layout has 36 white
    // keys before it, so it starts at 36 * 14 - 4 = 500. The 88-key layout begins with an A, which
    // shifts the places without a black key.
    const int c = KeyboadWidget::Midi128;
    const int a = KeyboadWidget::Piano88;
    QTest::newRow("C 0") << c << 0 << 0 << false;
    QTest::newRow("C 1") << c << 1 << 10 << true;
    QTest::newRow("C 2") << c << 2 << 14 << false;
    QTest::newRow("C 3") << c << 3 << 24 << true;
    QTest::newRow("C 4 (E)") << c << 4 << 28 << false;
    QTest::newRow("C 5 (F, no black before)") << c << 5 << 42 << false;
    QTest::newRow("C 11 (B)") << c << 11 << 84 << false;
    QTest::newRow("C 12 (next C)") << c << 12 << 98 << false;
    QTest::newRow("C 60") << c << 60 << 35 * 14 << false;
    QTest::newRow("C 61") << c << 61 << 36 * 14 - 4 << true;
    QTest::newRow("C 127") << c << 127 << 1036 << false;
    QTest::newRow("C -1 (no item) sits on key 0") << c << -1 << 0 << false;
    QTest::newRow("A 0") << a << 0 << 0 << false;
    QTest::newRow("A 1") << a << 1 << 10 << true;
    QTest::newRow("A 2 (B)") << a << 2 << 14 << false;
    QTest::newRow("A 3 (C, no black before)") << a << 3 << 28 << false;
    QTest::newRow("A 4") << a << 4 << 38 << true;
    QTest::newRow("A 7 (E)") << a << 7 << 56 << false;
    QTest::newRow("A 8 (F, no black before)") << a << 8 << 70 << false;
    QTest::newRow("A 87") << a << 87 << 714 << false;
}

void TestKeyboadWidget::keyColumns()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, x);
    QFETCH(bool, black);

    Keyboard k{KeyboadWidget::KeyType(type)};
    k.initialize();
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails.
    bool isBlack = !black;
    QCOMPARE(k.getXfromKeyNumber(key, &isBlack), x);
    QCOMPARE(isBlack, black);
}

void TestKeyboadWidget::columnKeys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("key");

    // The lookup is not the exact inverse of a key's start column: key 1 starts at column 10, yet
    // column 10 still gives key 0, and key 1 answers for 11 to 18. Between E and F the change
    // falls on the white edge: 42 gives 4, 43 gives 5.
    const int c = KeyboadWidget::Midi128;
    const int a = KeyboadWidget::Piano88;
    // Each boundary column belongs to the key on its left.
    const int cBounds[][2] = {{10, 0},  {11, 1},  {18, 1},  {19, 2},  {24, 2},  {25, 3},  {32, 3},
                              {33, 4},  {42, 4},  {43, 5},  {52, 5},  {53, 6},  {60, 6},  {61, 7},
                              {66, 7},  {67, 8},  {74, 8},  {75, 9},  {80, 9},  {81, 10}, {88, 10},
                              {89, 11}, {98, 11}, {99, 12}, {1040, 126}, {1041, 127}};
    for (const auto &b : cBounds)
        QTest::newRow(qPrintable(QStringLiteral("C column %1").arg(b[0]))) << c << b[0] << b[1];
    // Columns outside the keys clamp to the first or last key, which drags leaving the widget rely
    // on.
    QTest::newRow("C left of the keyboard") << c << -40 << 0;
    QTest::newRow("C right of the keyboard") << c << 5000 << 127;
    const int aBounds[][2] = {{10, 0},  {11, 1},  {12, 1},  {18, 1},  {19, 2},  {28, 2},  {29, 3},
                              {38, 3},  {39, 4},  {40, 4},  {46, 4},  {47, 5},  {52, 5},  {714, 86},
                              {715, 87}};
    for (const auto &b : aBounds)
        QTest::newRow(qPrintable(QStringLiteral("A column %1").arg(b[0]))) << a << b[0] << b[1];
    QTest::newRow("A right of the keyboard") << a << 2000 << 87;
}

void TestKeyboadWidget::columnKeys()
{
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(int, key);

    Keyboard k{KeyboadWidget::KeyType(type)};
    k.initialize();
    QCOMPARE(k.getKeyNumberfromX(x), key);
}

void TestKeyboadWidget::pressKeys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("key"); // -1: no key, nothing becomes current

    // Unlike the column lookup, a press counts a key's first column as its own and the one after
    // its last as the next key's. Key 1 ends at column 17 and row 34, so a press at column 18 is
    // key 2, while getKeyNumberfromX(18) gives 1.
    const int c = KeyboadWidget::Midi128;
    const int a = KeyboadWidget::Piano88;
    QTest::newRow("A black key in its rows") << a << QPoint(12, 5) << 1;
    QTest::newRow("A white key under the black one") << a << QPoint(12, 40) << 0;
    QTest::newRow("A black key's last column") << a << QPoint(17, 34) << 1;
    QTest::newRow("A white key beside it") << a << QPoint(18, 5) << 2;
    QTest::newRow("A C, no black before it") << a << QPoint(28, 5) << 3;
    QTest::newRow("A black after C") << a << QPoint(40, 5) << 4;
    QTest::newRow("A C below the black rows") << a << QPoint(40, 35) << 3;
    QTest::newRow("A last key, full width") << a << QPoint(727, 54) << 87;
    QTest::newRow("A last key, top") << a << QPoint(714, 0) << 87;
    // The 88 keys include 52 white ones and end at 52 * 14 = 728, while the widget is 1050 wide,
    // so this press lands inside the widget but on no key.
    QTest::newRow("A right of the keyboard") << a << QPoint(728, 5) << -1;
    QTest::newRow("A below the keys") << a << QPoint(5, 55) << -1;
    QTest::newRow("A above the keys") << a << QPoint(5, -1) << -1;
    // A 128-key keyboard answers with its own layout.
    QTest::newRow("C black D#") << c << QPoint(24, 5) << 3;
    QTest::newRow("C white D under it") << c << QPoint(24, 40) << 2;
    QTest::newRow("C E, no black after") << c << QPoint(41, 5) << 4;
    QTest::newRow("C middle C") << c << QPoint(497, 50) << 60;
    QTest::newRow("C black F# over the last white key") << c << QPoint(1038, 5) << 126;
    QTest::newRow("C last key below the black rows") << c << QPoint(1038, 40) << 127;
}

void TestKeyboadWidget::pressKeys()
{
    QFETCH(int, type);
    QFETCH(QPoint, at);
    QFETCH(int, key);

    Keyboard k{KeyboadWidget::KeyType(type)};
    k.initialize();
    // Checked for the rows that expect -1 after the press: there it shows that the press left the
    // current key alone.
    QCOMPARE(k.keyNum(), -1);
    QTest::mousePress(&k, Qt::LeftButton, {}, at);
    QCOMPARE(k.keyNum(), key);
}

void TestKeyboadWidget::currentKeyHighlight()
{
    const auto yellowPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
            }
        }
        return n;
    };

    Keyboard k(KeyboadWidget::Midi128);
    k.initialize();
    QCOMPARE(yellowPixels(k.grab().toImage()), 0); // no key is current yet

    k.setKeyNum(60);
    QImage image = k.grab().toImage();
    QVERIFY(yellowPixels(image) > 0);
    QCOMPARE(image.pixel(497, 45), QColor(Qt::yellow).rgb());
    QCOMPARE(image.pixel(497, 10), QColor(Qt::yellow).rgb()); // C has no black key over its middle

    k.setKeyNum(61);
    image = k.grab().toImage();
    // Key 61 covers columns 500 to 507 and rows 0 to 34, so this is its middle. The check after it
    // shows that key 60 lost its highlight when the current key changed.
    QCOMPARE(image.pixel(504, 17), QColor(Qt::yellow).rgb());
    QVERIFY(image.pixel(497, 45) != QColor(Qt::yellow).rgb());

    k.setHighlight(false);
    QCOMPARE(yellowPixels(k.grab().toImage()), 0);
}

void TestKeyboadWidget::zoneRowsAndHandles()
{
    KeyRangeFixture f;
    // The rows divide the height of 55 into fifths: zone z lies at 11 * (z + 1).
    QCOMPARE(f.widget.zoneRow(0), 11);
    QCOMPARE(f.widget.zoneRow(1), 22);
    QCOMPARE(f.widget.zoneRow(2), 33);
    QCOMPARE(f.widget.zoneRow(3), 44);
    // A handle sits on the middle of its key: 0 + 7 for white key 0, 10 + 4 for black key 1, 35 *
    // 14 + 7 = 497 for key 60. Key -1 falls back to key 0, as in getXfromKeyNumber.
    QCOMPARE(f.widget.endColumn(0), 7);
    QCOMPARE(f.widget.endColumn(1), 14);
    QCOMPARE(f.widget.endColumn(60), 497);
    QCOMPARE(f.widget.endColumn(127), 1043);
    QCOMPARE(f.widget.endColumn(-1), 7);
    for (int z = 0; z < 4; ++z) {
        QCOMPARE(f.widget.lowKey(z), 0);
        QCOMPARE(f.widget.highKey(z), 127);
    }
}

void TestKeyboadWidget::grabReach_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("dx"); // from the low handle (key 48)
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("grabs");

    // Zone 0's row answers to y 6 to 17, zone 3's to 39 to 50; a handle to
    // 5 columns left of it up to 6 right.
    QTest::newRow("on the handle") << 0 << 0 << 11 << true;
    QTest::newRow("6 right") << 0 << 6 << 11 << true;
    QTest::newRow("7 right") << 0 << 7 << 11 << false;
    QTest::newRow("5 left") << 0 << -5 << 11 << true;
    QTest::newRow("6 left") << 0 << -6 << 11 << false;
    QTest::newRow("zone 0 top row") << 0 << 0 << 6 << true;
    QTest::newRow("above zone 0") << 0 << 0 << 5 << false;
    QTest::newRow("zone 3 bottom row") << 3 << 0 << 50 << true;
    QTest::newRow("below zone 3") << 3 << 0 << 51 << false;
}

void TestKeyboadWidget::grabReach()
{
    QFETCH(int, zone);
    QFETCH(int, dx);
    QFETCH(int, y);
    QFETCH(bool, grabs);

    KeyRangeFixture f;
    // Keys 48 and 72 put the two handles 196 columns apart, so a press near the low one cannot
    // reach the high one.
    f.page.low[zone] = 48;
    f.page.high[zone] = 72;
    f.paint();
    const QPoint at(f.widget.endColumn(48) + dx, y);

    // Hovering first: an open hand over a handle, else the arrow.
    moveTo(&f.widget, QPoint(f.widget.endColumn(48), f.widget.zoneRow(zone)), Qt::NoButton);
    // Starts from the open hand, so that the arrow expected for a miss has to be set by the second
    // move and cannot be left over.
    QCOMPARE(f.widget.cursor().shape(), Qt::OpenHandCursor);
    moveTo(&f.widget, at, Qt::NoButton);
    QCOMPARE(f.widget.cursor().shape(), grabs ? Qt::OpenHandCursor : Qt::ArrowCursor);

    QTest::mousePress(&f.widget, Qt::LeftButton, {}, at);
    QCOMPARE(f.widget.grabbedLow(), grabs ? zone : -1);
    QCOMPARE(f.widget.grabbedHigh(), -1);
    // Hovering needs mouse tracking, as no button is down then. It goes off while a handle is
    // held, and a press that grabs nothing must leave it on.
    QCOMPARE(f.widget.hasMouseTracking(), !grabs);
    QTest::mouseRelease(&f.widget, Qt::LeftButton, {}, at);
    QCOMPARE(f.page.handedOver.isEmpty(), !grabs);
    QCOMPARE(f.widget.grabbedLow(), -1);
    QVERIFY(f.widget.hasMouseTracking());
}

void TestKeyboadWidget::drags_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<int>>("moves"); // columns, on the press row
    QTest::addColumn<int>("release");
    QTest::addColumn<QStringList>("handedOver"); // "low-high@zone", in order

    // Handles: key 0 at 7, 48 at 399, 60 at 497, 72 at 595, 127 at 1043.
    QTest::newRow("low end to middle C") << 0 << 0 << 127 << QPoint(7, 11) << QList<int>{200, 497} << 497
                                         << QStringList{"60-127@0"};
    QTest::newRow("low end past the high end stops there")
        << 1 << 48 << 72 << QPoint(399, 22) << QList<int>{700, 1000} << 1000 << QStringList{"72-72@1"};
    QTest::newRow("high end past the low end stops there")
        << 2 << 48 << 72 << QPoint(595, 33) << QList<int>{100} << 0 << QStringList{"48-48@2"};
    QTest::newRow("low end released left of the keyboard")
        << 3 << 60 << 127 << QPoint(497, 44) << QList<int>{-30} << -30 << QStringList{"0-127@3"};
    QTest::newRow("high end released right of the keyboard")
        << 0 << 0 << 60 << QPoint(497, 11) << QList<int>{2000} << 2000 << QStringList{"0-127@0"};
    // With both ends on one key a press takes both handles, and the direction of the move decides
    // which one goes. Column 400 is key 48, so the low end goes there and the high end stays at
    // 60.
    QTest::newRow("both ends, moved left: the low end follows")
        << 1 << 60 << 60 << QPoint(497, 22) << QList<int>{450, 400} << 400 << QStringList{"48-60@1"};
    QTest::newRow("both ends, moved right: the high end follows")
        << 1 << 60 << 60 << QPoint(497, 22) << QList<int>{550, 600} << 600 << QStringList{"60-73@1"};
    // Both handles are still held when no move has picked one, so the release hands over once per
    // end, with the same range.
    QTest::newRow("both ends, no move: handed over twice")
        << 1 << 60 << 60 << QPoint(497, 22) << QList<int>{} << 497 << QStringList{"60-60@1", "60-60@1"};
    // Column 13 is 6 right of the handle at 7, the furthest reach, and lies on key 1 (columns 11
    // to 18). The release goes by the column, not by the distance from the handle, so a bare click
    // moves the end from 0 to 1.
    QTest::newRow("a click on the handle's edge takes the key under it")
        << 0 << 0 << 127 << QPoint(13, 11) << QList<int>{} << 13 << QStringList{"1-127@0"};
    // Row 17 is the last row of zone 0 (11 + 6) and the first of zone 1 (22 - 5).
    QTest::newRow("rows overlap: the later zone takes the press")
        << 1 << 0 << 127 << QPoint(7, 17) << QList<int>{} << 497 << QStringList{"60-127@1"};
    QTest::newRow("a press away from every handle") << 0 << 0 << 127 << QPoint(497, 11) << QList<int>{300}
                                                    << 300 << QStringList{};
}

void TestKeyboadWidget::drags()
{
    QFETCH(int, zone);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QPoint, press);
    QFETCH(QList<int>, moves);
    QFETCH(int, release);
    QFETCH(QStringList, handedOver);

    KeyRangeFixture f;
    f.page.low[zone] = low;
    f.page.high[zone] = high;
    // The paint must come after the page is set up and before the press, since it loads the zone's
    // range into the widget.
    f.paint();

    QTest::mousePress(&f.widget, Qt::LeftButton, {}, press);
    for (int x : moves) {
        moveTo(&f.widget, QPoint(x, press.y()));
        QVERIFY(f.widget.lowKey(zone) <= f.widget.highKey(zone));
    }
    QVERIFY2(f.page.handedOver.isEmpty(), "moving hands nothing over");
    QTest::mouseRelease(&f.widget, Qt::LeftButton, {}, QPoint(release, press.y()));
    QCOMPARE(f.page.handedOver, handedOver);
    // The arrow comes back at release even where the pointer still stands on a handle, as in the
    // first row, which ends at column 497 on key 60.
    QCOMPARE(f.widget.cursor().shape(), Qt::ArrowCursor);
    if (!handedOver.isEmpty()) {
        const QString last = handedOver.last();
        QCOMPARE(QStringLiteral("%1-%2@%3").arg(f.widget.lowKey(zone)).arg(f.widget.highKey(zone)).arg(zone), last);
    }
}

void TestKeyboadWidget::rangesFollowThePageOnRequest()
{
    KeyRangeFixture f;
    f.page.low[2] = 10;
    f.page.high[2] = 20;
    f.paint(); // the first paint reads the ranges
    QCOMPARE(f.widget.lowKey(2), 10);
    QCOMPARE(f.widget.highKey(2), 20);

    f.page.low[2] = 30;
    f.page.high[2] = 40;
    f.paint(); // between requests the widget keeps what it holds
    QCOMPARE(f.widget.lowKey(2), 10);
    f.widget.requestReload();
    f.paint();
    QCOMPARE(f.widget.lowKey(2), 30);
    QCOMPARE(f.widget.highKey(2), 40);
}

void TestKeyboadWidget::barsFromEndToEndGreyWhenOff()
{
    KeyRangeFixture f;
    f.page.enable[1] = false;
    f.page.low[1] = 60;
    f.page.high[1] = 72;
    const QImage image = f.paint();

    // Zone 0 over the whole keyboard: from column 7 to 1043 on row 11.
    for (int x : {7, 60, 497, 1000, 1043})
        QVERIFY2(isSteelBlue(image.pixel(x, 11)), qPrintable(QString::number(x)));
    // The bar ends near its handles: column 1 is 6 left of the low one and column 1049 is 6 right
    // of the high one. Row 2 lies above the bar.
    QVERIFY(!isSteelBlue(image.pixel(1, 11)));
    QVERIFY(!isSteelBlue(image.pixel(1049, 11)));
    QVERIFY(!isSteelBlue(image.pixel(497, 2)));
    // Zone 1 is off: grey from its low to its high end, nothing beyond.
    for (int x : {497, 540, 581})
        QVERIFY2(isGrey(image.pixel(x, 22)), qPrintable(QString::number(x)));
    // Column 420 lies left of the low end at 497, on black key 51 (columns 416 to 423).
    QVERIFY(!isGrey(image.pixel(420, 22)) && !isSteelBlue(image.pixel(420, 22)));
}

KOV_FAMILY_TEST(TestKeyboadWidget)
#include "tst_keyboadwidget.moc"
