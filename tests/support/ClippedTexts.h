#pragma once

// Finds the texts a window cuts off: labels, buttons (push, check, radio),
// group-box titles, table headers and table cells whose text is wider than
// the room their widget gives it at the widget's own font. Lay the window
// out first (show it, or activate its layout at its size); hidden widgets
// are skipped, as are word-wrapped and rich-text labels, which fit
// themselves.
//
//   const QStringList cut = kov::test::clippedTexts(window);
//   QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>

namespace kov {
namespace test {

namespace clipped_detail {

// The widest line of a text as the font draws it; "&&" shows as "&" and a
// lone "&" marks a shortcut and takes no room where `mnemonic` is true.
inline int textWidth(const QFontMetrics &metrics, QString text, bool mnemonic)
{
    if (mnemonic) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

inline QString report(const QWidget *widget, const QString &what, const QString &text, int needed, int room)
{
    return QStringLiteral("%1%2 \"%3\": %4 px of text in %5 px")
        .arg(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                            : widget->objectName(),
             what, text)
        .arg(needed)
        .arg(room);
}

inline void checkLabel(const QLabel *label, QStringList &cut)
{
    const QString text = label->text();
    if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    const int needed = textWidth(label->fontMetrics(), text, label->buddy() != nullptr);
    if (needed > room)
        cut << report(label, QString(), text, needed, room);
}

inline void checkButton(const QAbstractButton *button, QStringList &cut)
{
    const QString text = button->text();
    if (text.isEmpty())
        return;
    QStyle::SubElement contents;
    if (qobject_cast<const QPushButton *>(button))
        contents = QStyle::SE_PushButtonContents;
    else if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    // The style draws the text into this rectangle and clips it there.
    const int room = button->style()->subElementRect(contents, &option, button).width();
    const int needed = textWidth(button->fontMetrics(), text, true);
    if (needed > room)
        cut << report(button, QString(), text, needed, room);
}

inline void checkGroupBox(const QGroupBox *box, QStringList &cut)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The style sizes the label to its text; the box's own width bounds it.
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int room = box->width() - std::max(0, label.left());
    const int needed = textWidth(box->fontMetrics(), box->title(), true);
    if (needed > room)
        cut << report(box, QStringLiteral(" title"), box->title(), needed, room);
}

inline void checkHeader(const QHeaderView *header, QStringList &cut)
{
    if (header->isHidden() || !header->model())
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = header->model()->headerData(section, header->orientation()).toString();
        if (text.isEmpty())
            continue;
        const int room = (header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width())
            - 2 * margin;
        const int needed = textWidth(header->fontMetrics(), text, false);
        if (needed > room)
            cut << report(header, QStringLiteral(" section %1").arg(section), text, needed, room);
    }
}

inline void checkTable(const QTableWidget *table, QStringList &cut)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int room = table->columnWidth(column) - 2 * margin;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *item = table->item(row, column);
            if (!item || item->text().isEmpty())
                continue;
            const QFontMetrics metrics(item->font().resolve(table->font()));
            const int needed = textWidth(metrics, item->text(), false);
            if (needed > room)
                cut << report(table, QStringLiteral(" cell %1,%2").arg(row).arg(column), item->text(), needed, room);
        }
    }
}

} // namespace clipped_detail

// One line for each text the window cuts off: the widget, the text, the
// pixels it needs and those it has.
inline QStringList clippedTexts(const QWidget *window)
{
    QStringList cut;
    QList<const QWidget *> widgets{window};
    for (const QWidget *child : window->findChildren<const QWidget *>())
        widgets << child;
    for (const QWidget *widget : widgets) {
        if (widget != window && !widget->isVisibleTo(window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            clipped_detail::checkLabel(label, cut);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            clipped_detail::checkButton(button, cut);
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
            clipped_detail::checkGroupBox(box, cut);
        else if (const auto *header = qobject_cast<const QHeaderView *>(widget))
            clipped_detail::checkHeader(header, cut);
        else if (const auto *table = qobject_cast<const QTableWidget *>(widget))
            clipped_detail::checkTable(table, cut);
    }
    return cut;
}

} // namespace test
} // namespace kov
