#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "phone/tonegen/itonegenerator.h"

namespace ks::phone {
class IPhone;
class IPlayer;
} // namespace ks::phone

namespace ks::phone::tonegen {

/// Follows the phone's calls and makes the sounds they ask for: the active call's tone or
/// the ringtone, an alert over a conversation (another call ringing, a call held) and the
/// echo of dialed digits.
class ToneGenerator final : public IToneGenerator
{
    Q_OBJECT

public:
    static constexpr int CallTones = 11;

    static QSharedPointer<IToneGenerator> Create(IPhone *phone);
    ~ToneGenerator() override;

    Locale GetLocale() const override;
    bool SetLocale(Locale locale) override;
    bool SetToneLocale(int tone, Locale locale) override;
    Locale GetToneLocale(int tone) const override;
    bool EnableTone(int tone, bool enable) override;
    bool IsToneEnabled(int tone) const override;
    int RingtonePlayerCall() override;
    void SetOverrideRingtoneDevice(QSharedPointer<IAudioOutputDevice> device) override;

    /// Ringtones named by contact data are played only from here or from the resources.
    void SetRingtoneFolder(const QString &folder);
    /// The main and alert tones being made (ICall::Tones values).
    ICall::Tones MainTone() const { return m_mainTone; }
    ICall::Tones AlertTone() const { return m_alertTone; }

protected slots:
    void OnCallCreated(ks::phone::ICallPtr call);
    void OnCallRemoved(ks::phone::ICallPtr call);
    void OnCallActivated();
    void OnCallDeactivated();
    void OnCallDTMFDialed(QChar digit);
    void UpdateTones();

private:
    explicit ToneGenerator(IPhone *phone);
    ICall::Tones AlertChoice() const;
    void SetMainTone(ICall::Tones tone);
    void SetAlertTone(ICall::Tones tone);
    ICall::Tones StartRinging();
    ICall::Tones GenerateMainTone(ICall::Tones tone);
    ICall::Tones GenerateAlertTone(ICall::Tones tone);
    ICall::Tones Generate(QSharedPointer<IToneGen> &generator, ICall::Tones tone,
        const char *createFailed, const char *playFailed, const char *noGenerator);
    void PlayDTMF(const QString &digits);
    QSharedPointer<IToneGen> CreateGenerator() const;
    QSharedPointer<IPlayer> CreatePlayer() const;
    QString GetRingtone() const;

    QPointer<QObject> m_phone;
    QPointer<ICall> m_currentCall;
    QSharedPointer<IPlayer> m_ringtonePlayer;
    QSharedPointer<IToneGen> m_mainGenerator;
    QSharedPointer<IToneGen> m_alertGenerator;
    QSharedPointer<IToneGen> m_dtmfGenerator;
    ICall::Tones m_mainTone = ICall::Tones::NONE;
    ICall::Tones m_alertTone = ICall::Tones::NONE;
    Locale m_locale = RU;
    IToneGen::Tones m_generatorTones[CallTones] = {};
    Locale m_toneLocales[CallTones] = {};
    QSharedPointer<IAudioOutputDevice> m_overrideRingtoneDevice;
    QString m_ringtoneFolder;
};

} // namespace ks::phone::tonegen
