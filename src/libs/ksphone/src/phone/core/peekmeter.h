#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/ipeekmeter.h"

namespace KUA {
class IPeekMeter;
}

namespace ks::phone {

/// An audio device's level meter; relays its level changes.
class PeekMeter final : public IPeekMeter
{
    Q_OBJECT

public:
    static QSharedPointer<IPeekMeter> Create(QSharedPointer<KUA::IPeekMeter> meter);

    int GetLevel() override;

private:
    explicit PeekMeter(QSharedPointer<KUA::IPeekMeter> meter);

    QSharedPointer<KUA::IPeekMeter> m_meter;
};

} // namespace ks::phone
