#pragma once

#include <QCoreApplication>
#include <QThread>

namespace kov {
namespace dman {
namespace data {
class KeyboardInfo;

namespace detail {

// The model every model-dependent answer follows: the current one, or, when
// nothing has selected one yet, the first registered entry (the start-up
// default), so that an early caller never dereferences null.
const KeyboardInfo *currentModel();

// Makes one process-wide object owned by the application object, so that it
// is deleted with it. The first caller may be the communication thread; the
// object is then handed to the application's thread before it is parented,
// since Qt refuses a parent that lives in another thread.
template <class T>
T *makeAppOwned()
{
    T *object = new T(nullptr);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        if (object->thread() != app->thread())
            object->moveToThread(app->thread());
        object->setParent(app);
    }
    return object;
}

} // namespace detail
} // namespace data
} // namespace dman
} // namespace kov
