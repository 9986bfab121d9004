#pragma once

// What the tone and layer-tone page tests share: guards that put a piece of
// the application's state in place for the length of a test and give it
// back, recording what the page hands to it.

#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/KeyboardInfo.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"

#include <QList>
#include <QStringList>
#include <QTabWidget>

namespace kov {
namespace test {

// The model connected at start-up.
class ModelEntry
{
public:
    explicit ModelEntry(dman::data::KeyboardInfo *model) : m_before(dman::data::KeyboardInfo::sm_nowKeyboard)
    {
        dman::data::KeyboardInfo::sm_nowKeyboard = model;
    }
    ~ModelEntry() { dman::data::KeyboardInfo::sm_nowKeyboard = m_before; }
    ModelEntry(const ModelEntry &) = delete;
    ModelEntry &operator=(const ModelEntry &) = delete;

private:
    dman::data::KeyboardInfo *m_before;
};

// The shell's tab services, recording the detached windows' titles.
class TitleRecorder
{
public:
    TitleRecorder()
    {
        ted::gui::TabWidgetServices services;
        services.create = [](QWidget *parent) { return new QTabWidget(parent); };
        services.setDetachedWindowTitle = [this](QTabWidget *, QWidget *, const QString &title) { titles.append(title); };
        services.getWidget = [](QTabWidget *tabs, int index) { return tabs->widget(index); };
        services.setDetachedWindowVisibles = [](QTabWidget *, bool) {};
        ted::gui::setTabWidgetServices(services);
    }
    ~TitleRecorder() { ted::gui::setTabWidgetServices({}); }
    TitleRecorder(const TitleRecorder &) = delete;
    TitleRecorder &operator=(const TitleRecorder &) = delete;
    QStringList titles;
};

// The messages the page asks the application to show.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        dman::comm::setMessageHandler(
            [this](dman::comm::MessageKind::E kind, const QVariant &) { kinds.append(int(kind)); });
    }
    ~MessageRecorder() { dman::comm::setMessageHandler({}); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;
    QList<int> kinds;
};

} // namespace test
} // namespace kov
