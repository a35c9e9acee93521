#pragma once

#include <QtCore/QString>

#include "useragent/iunknown.h"

namespace KUA {

class KUA_EXPORT IToneGenerator : public IUnknown
{
    Q_OBJECT

public:
    virtual int PlayTone(int tone) = 0;
    virtual int PlayDTMF(const QString &digits) = 0;
    virtual int Stop() = 0;
};

} // namespace KUA
