#pragma once

#include <QtCore/QObject>

#include "phone/ksphoneexport.h"

namespace ks::phone {

/// The level meter of an audio device.
class KSPHONE_EXPORT IPeekMeter : public QObject
{
    Q_OBJECT

public:
    IPeekMeter();
    ~IPeekMeter() override;

    virtual int GetLevel() = 0;

signals:
    void changed(int level);
};

} // namespace ks::phone
