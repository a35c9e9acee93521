/*
 * Forwards tone, DTMF and stop requests to a user-agent tone generator and returns its codes as
 * they are. Create gives null for a null generator, so the methods need no check.
 */
#include "phone/core/tonegenerator.h"

#include "useragent/media/itonegenerator.h"

namespace ks::phone {

QSharedPointer<IToneGen> ToneGenerator::Create(QSharedPointer<KUA::IToneGenerator> generator)
{
    if (!generator)
        return {};
    return QSharedPointer<IToneGen>(new ToneGenerator(std::move(generator)));
}

ToneGenerator::ToneGenerator(QSharedPointer<KUA::IToneGenerator> generator)
    : m_generator(std::move(generator))
{
}

int ToneGenerator::PlayTone(int tone)
{
    // The number goes through as given, whether or not Tones names it.
    return m_generator->PlayTone(tone);
}

int ToneGenerator::PlayDTMF(const QString &digits)
{
    return m_generator->PlayDTMF(digits);
}

int ToneGenerator::Stop()
{
    return m_generator->Stop();
}

} // namespace ks::phone
