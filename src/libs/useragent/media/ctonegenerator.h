#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/itonegenerator.h"

namespace KUA {

/// Plays call-progress tones and DTMF digits on an output device or a call.
class KUA_EXPORT CToneGenerator : public IToneGenerator
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the stack tone generator (may be null).
    explicit CToneGenerator(KavroSIP::IReference *generator);
    ~CToneGenerator() override;

    int PlayTone(int tone) override;
    int PlayDTMF(const QString &digits) override;
    int Stop() override;

private:
    KavroSIP::IToneGenerator *m_generator;
};

} // namespace KUA
