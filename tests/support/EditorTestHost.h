#pragma once

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/ps/PsTypes.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {
class EditorWidgetBase;
}
} // namespace ted
namespace test {

// Builds editor pages the way the editor frame does and watches what they
// do: every write a parameter set sends (through its sent signal) and every
// message that reaches the keyboard emulator on the loopback MIDI system.
// Blocking reads of the pages are answered by the emulator.
//
//   EditorTestHost host;
//   auto *page = host.build<MyPage>(kov::dman::sysex::PS::Tone);
//   page->findParts("octaveShift")->setValueWithForceSignal(5);
//   QCOMPARE(host.writes().size(), 1);
//   QCOMPARE(host.messages().at(0).id, 7);
class EditorTestHost : public QObject
{
    Q_OBJECT
public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;

    // One write a watched set sent, with the set's text right after it.
    struct Write {
        Category category = dman::sysex::PS::CategoryNone;
        unsigned int id = 0;
        QVector<unsigned short> block;
        unsigned int index = 0;
        QString value;
        QString key;
    };

    // One parameter message (IPS) the keyboard received, decoded.
    struct Message {
        int category = 0;
        int memType = 0;
        int number = 0;
        QVector<unsigned short> block; // outermost first, as deep as the parameter's blocks
        int id = 0;
        int element = 0;
        QList<quint32> values;
        QByteArray bytes;
        quint32 value() const { return values.value(0); }
    };

    struct Options {
        // false: no keyboard (writes go nowhere, reads get no answer); sets
        // still record their writes.
        bool withKeyboard = true;
        // How long a read waits for its reply. The emulator answers every
        // message, so the bound only ends a hang; a test of a keyboard that
        // leaves a reply out (a silenced port or reply, a question the
        // emulator does not answer) takes silentKeyboard() instead.
        int replyTimeoutMs = kEventWaitMs;
    };
    // A keyboard whose unanswered reads each cost kSilentReplyMs. A read it
    // does answer must come within that time too, so a test of silence
    // reads nothing else on it where it can.
    static constexpr int kSilentReplyMs = 300;
    static Options silentKeyboard() { return Options{true, kSilentReplyMs}; }

    EditorTestHost();
    explicit EditorTestHost(const Options &options);
    ~EditorTestHost() override;

    KeyboardEmulator &emulator() { return *m_emulator; }
    ted::comm::KeyboardCommunicatorTed *communicator() const { return m_communicator; }

    // A new set of the category and area number, locked as the frame makes
    // it, watched and owned by the host.
    ted::data::PsDataContainer *createSet(Category category, int area = 0);
    // Records the writes of a set the host did not make.
    void watch(ted::data::PsDataContainer *set);

    // The frame's order: setPsData, the useless keys into the set,
    // reloadListItems, initialize, then the set is unlocked.
    void open(ted::gui::EditorWidgetBase *page, ted::data::PsDataContainer *set);

    // Constructs a page (arguments passed on), gives it a new set of the
    // category and opens it. The host owns the page unless it has a parent.
    template <class Page, class... Args>
    Page *build(Category category, Args &&...args)
    {
        return buildInArea<Page>(category, 0, std::forward<Args>(args)...);
    }
    // The same with a set of the given area number, as the frame gives a zone
    // page the set of its zone (its messages then carry that number).
    template <class Page, class... Args>
    Page *buildInArea(Category category, int area, Args &&...args)
    {
        auto *page = new Page(std::forward<Args>(args)...);
        if (!page->parent())
            m_pages.emplace_back(page);
        open(page, createSet(category, area));
        return page;
    }

    // Window mode: opens a developer window as a host of the developer
    // tools does (constructs it with the arguments, initialize(), then
    // unlockPsData()) and records the writes of its current set, which
    // every row the window loads goes into. The host owns the window unless
    // it has a parent.
    template <class Window, class... Args>
    Window *openWindow(Args &&...args)
    {
        auto *window = new Window(std::forward<Args>(args)...);
        if (!window->parent())
            m_windows.emplace_back(window);
        watch(window->psData());
        window->initialize();
        window->unlockPsData();
        return window;
    }

    QList<Write> writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }

    // Waits until everything queued so far has gone out, then the parameter
    // messages (IPS) and the reads (IPR) the keyboard received since the
    // last clear.
    QList<Message> messages();
    QList<Message> reads();
    void clearMessages();
    // Both of the above.
    void clear();
    // Waits until every command queued so far has run. False on time-out.
    bool flush(int timeoutMs = kEventWaitMs);
    // Drops what is queued, ends the running command (waiting for it, as
    // closing the communicator does) and closes the ports: nothing reaches
    // the emulator after this. A fixture calls it before it destroys what
    // the emulator's handlers use (a System channel, a bulk side).
    void disconnectKeyboard();

    // A value in the emulator's store, as the keyboard holds it.
    void setKeyboardValue(Category category, MemType memType, int number, int id,
                          const QVector<unsigned short> &block, int element, quint32 value);
    quint32 keyboardValue(Category category, MemType memType, int number, int id,
                          const QVector<unsigned short> &block, int element) const;

    static Message decode(const QByteArray &bytes);

private:
    void start(const Options &options);
    QList<Message> received(quint8 action);

    class Unplugged;
    std::unique_ptr<Unplugged> m_unplugged;
    std::shared_ptr<platform::LoopbackMidiBackend> m_backend;
    std::unique_ptr<KeyboardEmulator> m_emulator;
    QPointer<ted::comm::KeyboardCommunicatorTed> m_communicator;
    std::vector<std::unique_ptr<ted::data::PsDataContainer>> m_sets;
    std::vector<std::unique_ptr<ted::gui::EditorWidgetBase>> m_pages;
    std::vector<std::unique_ptr<QWidget>> m_windows;
    QList<Write> m_writes;
    int m_logStart = 0;
};

} // namespace test
} // namespace kov
