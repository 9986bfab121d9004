#pragma once

// A fader's drag strip held by the pointer, as the user holds it: pressed
// on construction, moved pixel by pixel, released by release() or at the
// end of the scope. The fader runs on a test clock meanwhile.
//
//   HeldFader held(fader);
//   held.moveTo("530");
//   page->undoCurrentData();   // anything the user can do while holding
//   held.moveTo("540");
//   held.release();

#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QTest>

#include <memory>

namespace kov {
namespace test {

class HeldFader
{
public:
    explicit HeldFader(ted::gui::SimpleFader *fader)
        : m_fader(fader)
        , m_clock(std::make_shared<qint64>(0))
    {
        m_fader->setClock([clock = m_clock] { return *clock; });
        send(QEvent::MouseButtonPress, Qt::LeftButton);
    }
    ~HeldFader() { release(); }
    HeldFader(const HeldFader &) = delete;
    HeldFader &operator=(const HeldFader &) = delete;

    // Drags from what the fader shows now to the text's position. Paced,
    // each pixel comes after the emission interval, so every position is
    // emitted as a slow drag does; else all come at once and the last
    // position waits for the trailing pause.
    void moveTo(const QString &text, bool paced = true)
    {
        const int diff = m_fader->getValueDiff(m_fader->getWidgetValueAsString(), text);
        QVERIFY2(diff != 0 && diff % m_fader->m_dragStep == 0,
                 qPrintable(QStringLiteral("no drag from %1 to %2 in steps of %3")
                                .arg(m_fader->getWidgetValueAsString(), text)
                                .arg(m_fader->m_dragStep)));
        const int pixels = diff / m_fader->m_dragStep;
        const int step = pixels > 0 ? 1 : -1;
        for (int i = 0; i != pixels; i += step) {
            if (paced)
                *m_clock += m_fader->m_emitInterval + 1;
            m_x += step;
            send(QEvent::MouseMove, Qt::LeftButton);
        }
    }

    void release()
    {
        if (!m_fader)
            return;
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        m_fader->setClock(nullptr);
        m_fader = nullptr;
    }

private:
    void send(QEvent::Type type, Qt::MouseButtons held)
    {
        QWidget *strip = m_fader->tracker();
        const QPointF at(m_x, 5);
        QMouseEvent event(type, at, strip->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }

    ted::gui::SimpleFader *m_fader;
    std::shared_ptr<qint64> m_clock;
    int m_x = 0;
};

} // namespace test
} // namespace kov
