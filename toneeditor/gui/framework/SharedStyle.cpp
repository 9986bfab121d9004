/*
 * Caches one style in a guarded pointer, which turns null when the application deletes the style,
 * so a later call creates another.
 */
#include "toneeditor/gui/framework/SharedStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace kov {
namespace ted {
namespace gui {

QStyle *sharedControlStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (style)
            style->setParent(qApp);
    }
    return style;
}

} // namespace gui
} // namespace ted
} // namespace kov
