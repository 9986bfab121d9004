#pragma once

#include <functional>
#include <memory>

namespace kov {
namespace ted {
namespace gui {

// The "Please Wait ..." notice around an undo or redo that resends values
// the keyboard takes long to apply (a zone's tone). Shown only when asked,
// for the life of the object.
class WaitingNotice
{
public:
    explicit WaitingNotice(bool show);
    ~WaitingNotice();
    WaitingNotice(const WaitingNotice &) = delete;
    WaitingNotice &operator=(const WaitingNotice &) = delete;

    // What showing means: the application shell hands in its waiting window
    // (the returned object lives as long as the notice); tests count.
    using Factory = std::function<std::shared_ptr<void>()>;
    static void setFactory(Factory factory);

private:
    std::shared_ptr<void> m_window;
};

} // namespace gui
} // namespace ted
} // namespace kov
