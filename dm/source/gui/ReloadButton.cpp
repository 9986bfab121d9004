/*
 * Turns a click, or a direct call of request(), into the same requested signal.
 */
#include "dm/source/gui/ReloadButton.h"

namespace kov {
namespace dman {
namespace gui {

ReloadButton::ReloadButton(QWidget *parent)
    : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &ReloadButton::request);
}

void ReloadButton::request()
{
    Q_EMIT requested();
}

} // namespace gui
} // namespace dman
} // namespace kov
