#pragma once

#include <QWidget>

class QLayout;

namespace kov {
namespace dman {
namespace gui {

// The top-level window that holds the content of a detached tab; closing it
// hands the content back to the tab.
class DetachableWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DetachableWindow(QWidget *parent = nullptr);

    // Takes over the layout (and with it the tab page's widgets).
    void setup(QLayout *layout, int index);
    int index() const { return m_index; }

Q_SIGNALS:
    void closing(QLayout *layout, int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLayout *m_layout = nullptr;
    int m_index = -1;
};

} // namespace gui
} // namespace dman
} // namespace kov
