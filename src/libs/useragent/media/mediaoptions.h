#pragma once

#include <QtCore/QtGlobal>

#include <useragent/kuaexport.h>

namespace KUA {

/// Options of a player start; what the flags mean is the stack's.
struct KUA_EXPORT PlayOptions
{
    quint8 firstFlag = 0;
    quint8 secondFlag = 0;
};

/// Options of a recorder start; what the values mean is the stack's.
struct KUA_EXPORT RecordOptions
{
    qint32 firstValue = 0;
    quint8 flag = 0;
    quintptr thirdValue = 0;
};

} // namespace KUA
