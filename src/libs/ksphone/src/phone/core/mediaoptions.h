#pragma once

#include <QtCore/QtGlobal>

#include <phone/ksphoneexport.h>

namespace ks::phone {

/// Options of a player start: the fields and meaning of the user agent's play options.
struct KSPHONE_EXPORT PlayOptions
{
    bool firstFlag = false;
    /// Repeat until stopped.
    bool secondFlag = false;
};

/// Options of a recorder start: the fields and meaning of the user agent's record options.
struct KSPHONE_EXPORT RecordOptions
{
    qint32 firstValue = 0;
    quint32 flag = 0;
    quint64 thirdValue = 0;
};

/// Options of connecting a capture device to a render device; the user agent builds its own.
struct KSPHONE_EXPORT RenderOptions
{
    quint32 flags = 0;
};

} // namespace ks::phone
