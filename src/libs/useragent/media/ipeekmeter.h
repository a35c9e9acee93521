#pragma once

#include "useragent/iunknown.h"

namespace KUA {

class KUA_EXPORT IPeekMeter : public IUnknown
{
    Q_OBJECT

public:
    virtual int GetLevel() = 0;

signals:
    void changed(int level);
};

} // namespace KUA
