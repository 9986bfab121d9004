/*
 * Holds whatever object the registered factory returns for as long as the notice lives; without a
 * factory, or with show false, nothing is created.
 */
#include "toneeditor/gui/framework/WaitingNotice.h"

#include <utility>

namespace kov {
namespace ted {
namespace gui {

namespace {

WaitingNotice::Factory &factory()
{
    static WaitingNotice::Factory f;
    return f;
}

} // namespace

WaitingNotice::WaitingNotice(bool show)
{
    if (show && factory())
        m_window = factory()();
}

WaitingNotice::~WaitingNotice() = default;

void WaitingNotice::setFactory(Factory f)
{
    factory() = std::move(f);
}

} // namespace gui
} // namespace ted
} // namespace kov
