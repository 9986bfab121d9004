// The main window's pictures: the mode buttons, the page tool buttons, the
// list headers and the trash.

#include "tools/icons/IconPainter.h"
#include "tools/icons/IconTable.h"

#include <QPainterPath>

namespace kov {
namespace tools {
namespace {

using namespace IconPainter;

const QColor kEdit(0x39, 0x49, 0xAB);
const QColor kTransfer(0x00, 0x89, 0x7B);
const QColor kBackup(0x6D, 0x4C, 0x41);
const QColor kWave(0x8E, 0x24, 0xAA);
const QColor kPhrase(0x00, 0x83, 0x8F);
const QColor kAudio(0xEF, 0x6C, 0x00);
const QColor kPackage(0x8D, 0x6E, 0x63);
const QColor kPreference(0x54, 0x6E, 0x7A);
const QColor kAction(0x15, 0x65, 0xC0);
const QColor kComputer(0x45, 0x5A, 0x64);
const QColor kTrash(0x75, 0x75, 0x75);

// Three faders at different heights.
void faders(QPainter &p)
{
    const double knobs[] = {14, 8, 11};
    for (int i = 0; i < 3; ++i) {
        const double x = 7 + 5 * i;
        p.drawLine(QPointF(x, 5), QPointF(x, 19));
        p.drawRect(QRectF(x - 2, knobs[i] - 1.2, 4, 2.4));
    }
}

// Two arrows in opposite directions.
void exchange(QPainter &p)
{
    arrow(p, QPointF(5, 9), QPointF(19, 9));
    arrow(p, QPointF(19, 15.5), QPointF(5, 15.5));
}

// A small keyboard with an arrow down onto it.
void keyboardArrow(QPainter &p)
{
    keys(p, QRectF(4.5, 13, 15, 6), 5, Qt::white, QColor(0x3E, 0x27, 0x23));
    p.setPen(QPen(Qt::white, kGlyphPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    arrow(p, QPointF(12, 3.5), QPointF(12, 10.5), 3.0);
}

void sineWave(QPainter &p)
{
    QPainterPath wave;
    wave.moveTo(4, 12);
    wave.cubicTo(6.5, 3, 9.5, 3, 12, 12);
    wave.cubicTo(14.5, 21, 17.5, 21, 20, 12);
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

// A note becoming a stored phrase: the note and an arrow to the right.
void noteArrow(QPainter &p)
{
    note(p, 7, 17);
    arrow(p, QPointF(13, 14), QPointF(20, 14), 3.0);
}

void speaker(QPainter &p)
{
    p.drawPath(polyline({{4, 9.5}, {7.5, 9.5}, {12, 5.5}, {12, 18.5}, {7.5, 14.5}, {4, 14.5}}, true));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10, 8, 6, 8), -60 * 16, 120 * 16);
    p.drawArc(QRectF(10, 5, 10, 14), -60 * 16, 120 * 16);
}

// A parcel: a box with a lid line and a strap.
void box(QPainter &p, const QRectF &r)
{
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.3), QPointF(r.right(), r.top() + r.height() * 0.3));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}

void packageGlyph(QPainter &p)
{
    box(p, QRectF(5, 6, 14, 13));
}

void packageEditGlyph(QPainter &p)
{
    box(p, QRectF(4, 8, 11, 11));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(19.5, 4.5));
}

void packageTransferGlyph(QPainter &p)
{
    box(p, QRectF(4, 8, 10, 10));
    arrow(p, QPointF(15, 13), QPointF(20.5, 13), 3.0);
}

void packageNewGlyph(QPainter &p)
{
    box(p, QRectF(4, 8, 11, 11));
    p.drawLine(QPointF(18, 3.5), QPointF(18, 10.5));
    p.drawLine(QPointF(14.5, 7), QPointF(21.5, 7));
}

void folderGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawPath(polyline({{4, 7}, {9, 7}, {10.5, 9}, {20, 9}, {20, 18}, {4, 18}}, true));
    p.drawLine(QPointF(4, 11.5), QPointF(20, 11.5));
}

void diskGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 5, 14, 14), 1.5, 1.5);
    p.drawRect(QRectF(8, 5, 8, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 13, 8, 6));
}

void reloadGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 6, 12, 12), 100 * 16, 290 * 16);
    // The head at the open end of the circle, pointing along it.
    p.setBrush(Qt::white);
    p.drawPath(polyline({{10.5, 3.0}, {14.5, 6.2}, {10.0, 8.6}}, true));
}

void monitorGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 5, 16, 11), 1, 1);
    p.drawLine(QPointF(12, 16), QPointF(12, 19));
    p.drawLine(QPointF(8, 19.5), QPointF(16, 19.5));
}

void trashGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(5, 7), QPointF(19, 7));
    p.drawLine(QPointF(10, 7), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(13.5, 4.5), QPointF(14, 7));
    p.drawPath(polyline({{6.5, 7}, {7.5, 19.5}, {16.5, 19.5}, {17.5, 7}}, false));
    for (double x : {10.0, 14.0})
        p.drawLine(QPointF(x, 10), QPointF(x, 17));
}

QImage mode(const QColor &colour, const Glyph &glyph)
{
    return badge(24, colour, glyph);
}

const IconRows rows{
    // Mode buttons.
    {"images/mode_parameteredit.png", [] { return mode(kEdit, faders); }},
    {"images/tab_transfer.png", [] { return mode(kTransfer, exchange); }},
    {"images/tab_backup742.png", [] { return mode(kBackup, keyboardArrow); }},
    {"images/mode_userwave.png", [] { return mode(kWave, sineWave); }},
    {"images/mode_phrase.png", [] { return mode(kPhrase, noteArrow); }},
    {"images/tab_audio.png", [] { return mode(kAudio, speaker); }},
    {"images/tab_packageedit.png", [] { return mode(kPackage, packageEditGlyph); }},
    {"images/tab_packagetransfer.png", [] { return mode(kPackage, packageTransferGlyph); }},
    {"images/tab_preference.png", [] { return mode(kPreference, gear); }},
    // Page tool buttons.
    {"images/reload.png", [] { return badge(24, kAction, reloadGlyph); }},
    {"images/left.png", [] { return badge(24, kAction, [](QPainter &p) { arrow(p, QPointF(18, 12), QPointF(6, 12), 5); }); }},
    {"images/right.png", [] { return badge(24, kAction, [](QPainter &p) { arrow(p, QPointF(6, 12), QPointF(18, 12), 5); }); }},
    {"images/package_new.png", [] { return badge(24, kPackage, packageNewGlyph); }},
    {"images/package_open.png", [] { return badge(24, kPackage, folderGlyph); }},
    {"images/savepackage.png", [] { return badge(24, kPackage, diskGlyph); }},
    {"images/package.png", [] { return badge(24, kPackage, packageGlyph); }},
    // List headers and drop targets.
    {"images/pc.png", [] { return badge(24, kComputer, monitorGlyph); }},
    {"images/trash.png", [] { return badge(32, kTrash, trashGlyph); }},
    // The trash while a deletable drag hovers over it.
    {"images/trash2.png", [] { return badge(32, kTrash.darker(160), trashGlyph); }},
    // Keeps the keyboard side's header row as high as the computer side's.
    {"images/spacer_v24.png", [] { return plain(24, 24, nullptr); }},
    // The form's keyboard pictures until the model's own replace them.
    {"images/keyboard_742.png", [] { return keyboardPicture(96, 32, 14); }},
    {"images/kbdbig_742.png", [] { return keyboardPicture(384, 96, 52); }},
    // The drag picture of the whole keyboard.
    {"images/kbdbig.png", [] { return keyboardPicture(384, 96, 52); }},
};

} // namespace
} // namespace tools
} // namespace kov
