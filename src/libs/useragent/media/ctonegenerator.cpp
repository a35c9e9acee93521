/*
 * Forwards tones, digits and the stop request to the stack generator and answers NoMediaObject
 * when there is none.
 */
#include "useragent/media/ctonegenerator.h"

#include "KavroSIP/codes.h"

namespace KUA {

CToneGenerator::CToneGenerator(KavroSIP::IReference *generator)
    : m_generator(static_cast<KavroSIP::IToneGenerator *>(generator))
{
    if (m_generator)
        m_generator->AddRef();
}

CToneGenerator::~CToneGenerator()
{
    if (m_generator)
        m_generator->Release();
}

int CToneGenerator::PlayTone(int tone)
{
    return m_generator ? m_generator->PlayTone(tone) : KavroSIP::Result::NoMediaObject;
}

int CToneGenerator::PlayDTMF(const QString &digits)
{
    if (!m_generator)
        return KavroSIP::Result::NoMediaObject;
    // Surrounding white space is cut, so " 12# " is sent as "12#"; text must outlive the call that
    // gets its pointer.
    const QByteArray text = digits.trimmed().toLatin1();
    return m_generator->PlayDtmf(text.constData());
}

int CToneGenerator::Stop()
{
    return m_generator ? m_generator->Stop() : KavroSIP::Result::NoMediaObject;
}

} // namespace KUA
