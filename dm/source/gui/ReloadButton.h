#pragma once

#include <QToolButton>

namespace kov {
namespace dman {
namespace gui {

// A page's reload button: a click, or entering the page, requests a reload.
class ReloadButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ReloadButton(QWidget *parent = nullptr);

public Q_SLOTS:
    void request();

Q_SIGNALS:
    void requested();
};

} // namespace gui
} // namespace dman
} // namespace kov
