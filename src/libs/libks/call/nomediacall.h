#pragma once

#include "libks/libks_export.h"
#include "phone/call/icall.h"

namespace ks::call {

/// What the client's own calls that carry no media share (calls controlled on the PBX, video
/// meeting invitations): activation, the hidden flag, a replaceable contact, and the media,
/// DTMF and video operations that do nothing for them.
class LIBKS_EXPORT NoMediaCall : public ks::phone::ICall
{
    Q_OBJECT

public:
    ~NoMediaCall() override;

    bool IsActive() const override;
    /// 0: such a call asks for no automatic answer of its own.
    int GetUserAgentNumber() const override;
    QString GetDialedDTMF() const override;
    QString GetReceivedDTMF() const override;
    bool IsMuted() const override;
    bool IsCameraOn() const override;
    QString GetUserAgentInfo() const override;
    QString GetUserAgentInfo2() const override;
    QString GetUserAgentInfo3() const override;
    QString GetAudioConferenceID() const override;
    QString GetVideoConferenceID() const override;
    bool IsReservedFlag() const override;
    QObject *GetReservedObject() const override;
    QStringList GetReservedListA() const override;
    QStringList GetReservedListB() const override;
    void ReservedActionA() override;
    void ReservedActionB() override;
    void ReservedActionC() override;
    void ReservedActionD() override;
    void ReplaceContact(ks::phone::ContactContextPtr contact) override;
    int GetQuality() const override;

public slots:
    void Activate() override;
    void Deactivate() override;
    void Accept() override;
    void Answer(bool video) override;
    void Mute() override;
    void UnMute() override;
    void StartVideo() override;
    void StopVideo() override;
    void Dial(QChar dtmf) override;
    void Dial(const QString &dtmf) override;
    void SetRepeate(bool repeate) override;
    bool IsHidden() override;

protected:
    /// `logCategory` points at the deriving file's category; it outlives the call.
    explicit NoMediaCall(const char *const *logCategory);

    void SetHidden() { m_hidden = true; }
    ks::phone::ContactContextPtr CachedContact() const { return m_contact; }
    void CacheContact(const ks::phone::ContactContextPtr &contact) const { m_contact = contact; }
    /// The signal of a state reached, for every state but ringing and connected, which
    /// each kind of call announces its own way. A call says `finished` once.
    void EmitStateSignal(CallState state);

private:
    const char *const *m_logCategory;
    bool m_active = false;
    bool m_hidden = false;
    bool m_finished = false;
    // Found on first request and kept.
    mutable ks::phone::ContactContextPtr m_contact;
};

} // namespace ks::call
