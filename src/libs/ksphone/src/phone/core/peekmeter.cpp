/*
 * Wraps a user-agent level meter, reading its level on demand and passing on its change signal.
 */
#include "phone/core/peekmeter.h"

#include "useragent/media/ipeekmeter.h"

namespace ks::phone {

QSharedPointer<IPeekMeter> PeekMeter::Create(QSharedPointer<KUA::IPeekMeter> meter)
{
    // The constructor and GetLevel use the meter unchecked, so a null one must stop here.
    if (!meter)
        return {};
    return QSharedPointer<IPeekMeter>(new PeekMeter(std::move(meter)));
}

PeekMeter::PeekMeter(QSharedPointer<KUA::IPeekMeter> meter)
    : m_meter(std::move(meter))
{
    connect(m_meter.data(), &KUA::IPeekMeter::changed, this, &PeekMeter::changed);
}

int PeekMeter::GetLevel()
{
    return m_meter->GetLevel();
}

} // namespace ks::phone
