/*
 * Draws a tuning curve for 88 keys above a clickable keyboard. A click travels from the keyboard
 * through the key unit to the page, which holds the selected key. On every paint the curve asks
 * the key unit for that key, the range and each key's values, and the key unit passes the
 * questions on to the page. The curve therefore keeps sizes but no tuning data. The keyboard has
 * to exist before the curve, which takes its key sizes from it.
 */
#include "toneeditor/gui/developer/voice/StretchTuneKeyUnitWidget.h"

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/gui/developer/voice/AbstractStretchTuneEditorWidget.h"

#include "ui_StretchTuneGraphWidget.h"
#include "ui_StretchTuneKeyUnitWidget.h"
#include "ui_StretchTuneKeyWidget.h"

#include <QPainter>
#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;

// Key sizes of both stretch-tuning pages: 52 white keys of 16 make 832.
constexpr int kWhiteKeyWidth = 16;
constexpr int kWhiteKeyLength = 60;
constexpr int kBlackKeyWidth = 10;
constexpr int kBlackKeyLength = 40;
// Seven full groups of seven white keys and three more; the last of them has index 51.
constexpr int kWhiteKeys = 52;
constexpr int kKeys = 88;

// Within a group of twelve from A: which keys are black and the index of
// the white key each stands on or after.
constexpr bool kBlack[12] = {false, true, false, false, true, false, true, false, false, true, false, true};
// Key 3 is white with index 2; key 4 is black and also has 2, so it stands on the boundary after
// that white key.
constexpr int kWhiteIndex[12] = {0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};

// The area must not have a layout yet: Qt refuses a second one. Once set, the layout belongs to
// the area.
QVBoxLayout *placeIn(QWidget *area, QWidget *widget)
{
    auto *layout = new QVBoxLayout;
    layout->addWidget(widget);
    area->setLayout(layout);
    return layout;
}

} // namespace

// ---------------------------------------------------------------- key unit

StretchTuneKeyUnitWidget::StretchTuneKeyUnitWidget(AbstractStretchTuneEditorWidget *editor)
    : EditorWidgetBase(editor)
    , ui(std::make_unique<Ui::StretchTuneKeyUnitWidget>())
    , m_editor(editor)
{
    ui->setupUi(this);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
StretchTuneKeyUnitWidget::~StretchTuneKeyUnitWidget() = default;

EditorWidgetBase::Category StretchTuneKeyUnitWidget::category() const
{
    return PS::StretchTune;
}

void StretchTuneKeyUnitWidget::initialize()
{
    m_keyboard = new StretchTuneKeyWidget(this, kWhiteKeyWidth, kWhiteKeyLength, kBlackKeyWidth, kBlackKeyLength,
                                          KeyboadWidget::Piano88);
    initializeSubUnit(m_keyboard);
    // The page starts on key 0: the keyboard marks it until the first click.
    m_keyboard->setKeyNum(m_editor->stretchTuneKeyNum());
    placeIn(ui->keyWidget, m_keyboard);

    // Second, since its constructor takes the keyboard and its initialize() reads the key sizes
    // from it.
    m_graph = new StretchTuneGraphWidget(this, m_keyboard);
    initializeSubUnit(m_graph);
    placeIn(ui->graphWidget, m_graph);
}

void StretchTuneKeyUnitWidget::setStretchTuneKeyNum(int key)
{
    m_editor->setStretchTuneKeyNum(key);
}

// The result is the layer to draw in green, 0 or 1. A negative result means a single curve, taken
// from values[0].
int StretchTuneKeyUnitWidget::getStretchTunefromKey(int key, int *values)
{
    return m_editor->getStretchTuningfromKey(key, values);
}

int StretchTuneKeyUnitWidget::getStretchTuneKeyNum() const
{
    return m_editor->stretchTuneKeyNum();
}

int StretchTuneKeyUnitWidget::getRateSize() const
{
    return m_editor->rateSize();
}

// ---------------------------------------------------------------- keyboard

StretchTuneKeyWidget::StretchTuneKeyWidget(StretchTuneKeyUnitWidget *keyUnit, int whiteKeyWidth, int whiteKeyLength,
                                           int blackKeyWidth, int blackKeyLength, KeyType keyType)
    : KeyboadWidget(keyUnit, whiteKeyWidth, whiteKeyLength, blackKeyWidth, blackKeyLength, keyType)
    , ui(std::make_unique<Ui::StretchTuneKeyWidget>())
    , m_keyUnit(keyUnit)
{
    ui->setupUi(this);
}

StretchTuneKeyWidget::~StretchTuneKeyWidget() = default;

EditorWidgetBase::Category StretchTuneKeyWidget::category() const
{
    return PS::StretchTune;
}

void StretchTuneKeyWidget::clickKey(int key)
{
    m_keyUnit->setStretchTuneKeyNum(key);
    setKeyNum(key);
}

// All four pointers are written unconditionally, so none may be null.
void StretchTuneKeyWidget::getSize(int *whiteKeyWidth, int *whiteKeyLength, int *blackKeyWidth,
                                   int *blackKeyLength) const
{
    *whiteKeyWidth = this->whiteKeyWidth();
    *whiteKeyLength = this->whiteKeyLength();
    *blackKeyWidth = this->blackKeyWidth();
    *blackKeyLength = this->blackKeyLength();
}

// ---------------------------------------------------------------- curve

StretchTuneGraphWidget::StretchTuneGraphWidget(StretchTuneKeyUnitWidget *keyUnit, StretchTuneKeyWidget *keyboard)
    : EditorWidgetBase(keyUnit)
    , ui(std::make_unique<Ui::StretchTuneGraphWidget>())
    , m_keyUnit(keyUnit)
    , m_keyboard(keyboard)
{
    ui->setupUi(this);
}

StretchTuneGraphWidget::~StretchTuneGraphWidget() = default;

EditorWidgetBase::Category StretchTuneGraphWidget::category() const
{
    return PS::StretchTune;
}

void StretchTuneGraphWidget::initialize()
{
    m_keyboard->getSize(&m_whiteKeyWidth, &m_whiteKeyLength, &m_blackKeyWidth, &m_blackKeyLength);
    // With white keys of 16 by 60 the curve is 832 wide and 120 high, so its x positions line up
    // with the keyboard's white keys.
    m_graphHeight = 2 * m_whiteKeyLength;
    m_graphWidth = kWhiteKeys * m_whiteKeyWidth;
}

int StretchTuneGraphWidget::keyX(int key, int whiteKeyWidth)
{
    const int r = key % 12;
    // With a width of 16, key 0 gives 8, the middle of the first white key, and key 1 gives 16,
    // its right edge. Key 87 has r = 3 and white = 51, which gives 824.
    const int white = 7 * (key / 12) + kWhiteIndex[r];
    return kBlack[r] ? (white + 1) * whiteKeyWidth : white * whiteKeyWidth + whiteKeyWidth / 2;
}

int StretchTuneGraphWidget::valueY(int value, int rateSize, int height)
{
    // Multiplying before dividing keeps the integer result precise. With a range of 200 and a
    // height of 120, 612 gives 0, 512 gives 60 and 412 gives 120. The range must not be 0, and
    // values beyond it land outside the height.
    return (AbstractStretchTuneEditorWidget::kCentre + rateSize / 2 - value) * height / rateSize;
}

void StretchTuneGraphWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen grid(Qt::gray, 2, Qt::DotLine);
    const QPen marker(Qt::red, 8);
    const QPen current(Qt::green, 2);
    const QPen other(Qt::gray, 2, Qt::SolidLine);
    const int w = m_whiteKeyWidth;
    const int h = m_graphHeight;

    // A QRect made from two points includes both corners, hence the - 1.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(m_graphWidth - 1, h - 1)), Qt::white);
    painter.setPen(grid);
    for (int x = w / 2; x < kWhiteKeys * w; x += w)
        painter.drawLine(x, 0, x, h);
    // The boundaries that carry a black key (none between B and C, E and F).
    for (int n = 1; n < kWhiteKeys; ++n) {
        // n is the number of white keys left of the boundary. Counting from A, 2 lies between B
        // and C and 5 between E and F, and both repeat every seven.
        if (n % 7 != 2 && n % 7 != 5)
            painter.drawLine(n * w, 0, n * w, h);
    }

    const int selected = m_keyUnit->getStretchTuneKeyNum();
    const int range = m_keyUnit->getRateSize();
    QPoint p;
    QPoint q;
    for (int key = 0; key < kKeys; ++key) {
        // Zeroed for each key, so a page that fills only the first value leaves no stale second
        // one.
        int values[2] = {0, 0};
        const int layer = m_keyUnit->getStretchTunefromKey(key, values);
        const bool twoLayers = layer >= 0;
        const int x = keyX(key, w);
        // When layer 1 is selected the two values swap roles, so the selected layer is the green
        // one in either case.
        const QPoint here(x, valueY(layer == 1 ? values[1] : values[0], range, h));
        const QPoint there(x, valueY(layer == 1 ? values[0] : values[1], range, h));
        if (key > 0) {
            if (twoLayers) {
                // Gray goes first, so the green segment stays visible where both layers have equal
                // values.
                painter.setPen(other);
                painter.drawLine(q, there);
            }
            painter.setPen(current);
            painter.drawLine(p, here);
        }
        p = here;
        q = there;
        if (key == selected) {
            // Drawn after the segment that ends at this key; the segment to the next key is then
            // painted over it.
            painter.setPen(marker);
            painter.drawPoint(p);
        }
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
