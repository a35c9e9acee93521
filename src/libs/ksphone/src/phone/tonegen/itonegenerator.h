#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "phone/call/icall.h"
#include "phone/core/itonegen.h"
#include "phone/ksphoneexport.h"

namespace ks::phone {

class IAudioOutputDevice;

/// Makes the sounds the phone's calls ask for: the main tone or ringtone, an alert tone
/// over a conversation and the local echo of dialed digits.
class KSPHONE_EXPORT IToneGenerator : public QObject
{
    Q_OBJECT

public:
    enum Locale : int { RU = 0, UK = 1, US = 2 };
    Q_ENUM(Locale)

    IToneGenerator();
    ~IToneGenerator() override;

    /// The generator tone for a call tone in a locale; any unknown locale counts as RU.
    static IToneGen::Tones GetLocalizedTone(ICall::Tones tone, Locale locale);

    virtual Locale GetLocale() const = 0;
    virtual bool SetLocale(Locale locale) = 0;
    /// Call tones 0 to 10; false outside.
    virtual bool SetToneLocale(int tone, Locale locale) = 0;
    virtual Locale GetToneLocale(int tone) const = 0;
    virtual bool EnableTone(int tone, bool enable) = 0;
    virtual bool IsToneEnabled(int tone) const = 0;
    /// Passed on to the ringtone player while one plays; 0 otherwise.
    virtual int RingtonePlayerCall() = 0;
    /// A null device clears the override.
    virtual void SetOverrideRingtoneDevice(QSharedPointer<IAudioOutputDevice> device) = 0;
};

} // namespace ks::phone
