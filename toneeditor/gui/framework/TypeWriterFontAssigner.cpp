#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"

#include <QFontDatabase>
#include <QWidget>

namespace kov {

QFont TypeWriterFontAssigner::get()
{
    const QString family = QStringLiteral("MS Gothic");
    if (!QFontDatabase::families().contains(family)) {
        // The style hint alone does not find a fixed-pitch family on every
        // desktop; ask for the system's own.
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSize(QFont().pointSize());
        fixed.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
        return fixed;
    }
    QFont font(family);
    font.setItalic(false);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    return font;
}

void TypeWriterFontAssigner::set(QWidget *widget)
{
    if (widget)
        widget->setFont(get());
}

} // namespace kov
