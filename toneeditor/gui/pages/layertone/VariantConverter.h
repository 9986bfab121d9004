#pragma once

#include <QVariant>

namespace kov {

// One conversion of a value, handed to code that needs it done its caller's
// way. Implementations live on the stack of that caller.
class VariantConverter
{
public:
    virtual QVariant execute(QVariant value) = 0;

protected:
    ~VariantConverter() = default;
};

} // namespace kov
