/*
 * Answers the engine's interfaces from public fields: a test sets a field to script an answer and
 * reads one to see what a call did. The phone creates the core, account, tone generator and audio
 * manager, and gives its core the same audio manager, so a device added there is found by either
 * way. The manager keeps one shared record per device and wraps it in new objects on request. A
 * change made through one wrapper therefore shows in the others and in the record the test holds.
 * Where a method keeps nothing, it gives a fixed answer.
 */
#pragma once

// A scripted telephony engine for the settings tests: a phone with a core, an account, a
// tone generator, device managers, devices and codecs that record what they are told.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "phone/account/iaccount.h"
#include "phone/core/iaudioinputdevice.h"
#include "phone/core/iaudiooutputdevice.h"
#include "phone/core/icodec.h"
#include "phone/core/icore.h"
#include "phone/core/idevicemanager.h"
#include "phone/core/ipeekmeter.h"
#include "phone/core/iplayer.h"
#include "phone/core/ivideocapturedevice.h"
#include "phone/iphone.h"
#include "phone/tonegen/itonegenerator.h"

namespace fakeengine {

using namespace ks::phone;

// Has a level of its own, apart from DeviceInfo::level, which answers the device's GetLevel.
class FakePeekMeter final : public IPeekMeter
{
public:
    int level = 0;
    int GetLevel() override { return level; }
};

/// Records the files it is asked to play; `Start` answers `result`.
class FakePlayer final : public IPlayer
{
public:
    // Copied from DeviceInfo::playResult when a device makes the player; it can still be changed
    // here for a player already handed out.
    int result = 0;
    // One flat list over all calls: starting {a, b} and then c leaves a, b, c, with no trace of
    // the grouping. A file is recorded even when `result` reports a failure.
    QStringList started;
    int Start(const QStringList &files, const PlayOptions *) override
    {
        started += files;
        return result;
    }
    int Start(const QString &file, const PlayOptions *) override
    {
        started.append(file);
        return result;
    }
    bool QueryPlayerFlagA() override { return false; }
    bool QueryPlayerFlagB() override { return false; }
    int PlayerCall() override { return 0; }
    bool QueryPlayerFlagC() override { return false; }
    bool QueryPlayerFlagD() override { return false; }
};

/// What one device is; wrappers made from it share it, as the engine's do.
struct DeviceInfo
{
    // Built by FakeDeviceManager::Add from type and name, so two devices of the same type and name
    // have the same id.
    QString id;
    QString name;
    bool isDefault = false;
    // Kept just as SetVolume gives it, with no limits applied.
    double volume = 1.0;
    int level = 0;
    // Counts clones made through any wrapper of this device, clones included.
    int clones = 0;
    // When false, GetPeekMeter answers null, as for a device without level metering.
    bool hasMeter = true;
    /// The last meter handed out, to drive its level.
    QPointer<FakePeekMeter> meter;
    /// Whether CreatePlayer gives a player, what its Start answers, and the last one given.
    bool playable = false;
    int playResult = 0;
    // A weak pointer: it turns null once the caller lets go of the player, so check it before use.
    QPointer<FakePlayer> player;
};
using DeviceInfoPtr = QSharedPointer<DeviceInfo>;

// Holds what input and output devices have in common. The interface is the template parameter, so
// each final class derives from its own one.
template<typename Base>
class FakeAudioDeviceBase : public Base
{
public:
    // The record must not be null; the getters read it without a check.
    explicit FakeAudioDeviceBase(DeviceInfoPtr info)
        : m_info(std::move(info))
    {
    }
    // The shared record itself, not a copy: a change here shows at once in every wrapper of the
    // device.
    DeviceInfo &Info() { return *m_info; }

    QString GetId() override { return m_info->id; }
    QString GetName() override { return m_info->name; }
    int GetIndex() override { return 0; }
    bool IsDefault() override { return m_info->isDefault; }
    // Reports success but leaves isDefault alone. To change the default, set the field in the
    // record.
    int SetDefault() override { return 0; }
    bool QueryDeviceFlagA() override { return false; }
    // Follows isDefault, so a device marked as default is also reported as the wave mapper.
    bool IsWaveMapper() override { return m_info->isDefault; }
    bool QueryDeviceFlagB() override { return false; }
    double GetVolume() override { return m_info->volume; }
    void SetVolume(double volume) override { m_info->volume = volume; }
    int GetLevel() override { return m_info->level; }
    QSharedPointer<IPeekMeter> GetPeekMeter() override
    {
        if (!m_info->hasMeter)
            return nullptr;
        // Each call makes a new meter starting at level 0, and the record then points to the
        // newest. A meter given out earlier works on for its holder but can no longer be driven
        // from the record.
        auto *meter = new FakePeekMeter;
        m_info->meter = meter;
        // The caller becomes the only owner; the record's pointer does not keep the meter alive.
        return QSharedPointer<IPeekMeter>(meter);
    }
    bool IsSecondaryDefault() override { return false; }
    int SetSecondaryDefault() override { return 0; }
    int QueryAudioValue() override { return 0; }
    bool QueryAudioFlagA() override { return false; }
    bool QueryAudioFlagB() override { return false; }

protected:
    DeviceInfoPtr m_info;
};

class FakeInputDevice final : public FakeAudioDeviceBase<IAudioInputDevice>
{
public:
    using FakeAudioDeviceBase::FakeAudioDeviceBase;
    // The clone shares the record instead of copying it, so volume and level stay common to both
    // and the count reaches the test.
    IDevicePtr Clone() override
    {
        ++m_info->clones;
        return IDevicePtr(new FakeInputDevice(m_info));
    }
    // Null here and in StartRecording: no recording can be made with this device.
    QSharedPointer<IRecorder> CreateRecorder() override { return {}; }
    QSharedPointer<IRecorder> StartRecording(const QString &, const RecordOptions *) override
    {
        return {};
    }
    void SetInputValue(double) override { }
    double GetInputValueA() override { return 0; }
    bool QueryInputFlag() override { return false; }
    double GetInputValueB() override { return 0; }
};

class FakeOutputDevice final : public FakeAudioDeviceBase<IAudioOutputDevice>
{
public:
    using FakeAudioDeviceBase::FakeAudioDeviceBase;
    IDevicePtr Clone() override
    {
        ++m_info->clones;
        return IDevicePtr(new FakeOutputDevice(m_info));
    }
    // Gives null until the test sets `playable`, so the case of a device that cannot play is the
    // default.
    QSharedPointer<IPlayer> CreatePlayer() override
    {
        if (!m_info->playable)
            return {};
        auto *player = new FakePlayer;
        // Taken at creation: a later change of playResult affects only players made after it.
        player->result = m_info->playResult;
        m_info->player = player;
        return QSharedPointer<IPlayer>(player);
    }
    // Both StartPlaying forms give null even when `playable` is set; playing goes through
    // CreatePlayer and Start.
    QSharedPointer<IPlayer> StartPlaying(const QString &, const PlayOptions *) override
    {
        return {};
    }
    QSharedPointer<IPlayer> StartPlaying(const QStringList &, const PlayOptions *) override
    {
        return {};
    }
    QSharedPointer<IToneGen> CreateToneGenerator() override { return {}; }
};

class FakeCodec final : public ICodec
{
public:
    // Borrows the manager's table without owning it, so a codec must not be used after its manager
    // is gone.
    explicit FakeCodec(QString name, QHash<QString, int> *priorities)
        : m_name(std::move(name))
        , m_priorities(priorities)
    {
    }
    QString GetName() override { return m_name; }
    QString GetDescription() override { return m_name; }
    int GetType() override { return 1; }
    int GetCodecValue() override { return 0; }
    // Stored by name, so the last priority given to a name wins, whichever codec object it came
    // through.
    int SetPriority(int priority) override
    {
        m_priorities->insert(m_name, priority);
        return 0;
    }
    bool QueryCodecFlag() override { return false; }
    void SetCodecFlag(bool) override { }
    void CodecCallA() override { }
    int CodecCallB() override { return 0; }
    int CodecCallB(int) override { return 0; }

private:
    QString m_name;
    QHash<QString, int> *m_priorities;
};

class FakeDeviceManager final : public IDeviceManager
{
public:
    // Records in the order they were added, which is also the order GetDevices returns; the first
    // one serves as default.
    QList<DeviceInfoPtr> inputs;
    QList<DeviceInfoPtr> outputs;
    QStringList codecNames;
    // Kept here and not in the codecs, because GetCodecs makes new codec objects on each call and
    // the priorities must outlast them.
    QHash<QString, int> codecPriorities;
    int refreshes = 0;
    /// Like the real manager, a rescan announces a list change (queued).
    bool echoOnRefresh = false;

    // Type 1 is an input; any other number goes to the outputs. The returned record is the live
    // one, so a test can go on changing the device after adding it.
    DeviceInfoPtr Add(int type, const QString &name, bool isDefault = false)
    {
        auto info = DeviceInfoPtr::create();
        // For example, Add(1, "Mic") gives the id "1:Mic".
        info->id = QStringLiteral("%1:%2").arg(type).arg(name);
        info->name = name;
        info->isDefault = isDefault;
        (type == 1 ? inputs : outputs).append(info);
        return info;
    }
    // Makes a new wrapper for the record on each call. The type must be the one the record was
    // added under, since it alone decides which interface the device has.
    static IDevicePtr Wrap(int type, const DeviceInfoPtr &info)
    {
        if (type == 1)
            return IDevicePtr(new FakeInputDevice(info));
        return IDevicePtr(new FakeOutputDevice(info));
    }
    // Two calls give different objects for the same device, so compare devices by GetId and not by
    // pointer. The list is a snapshot: a later Add does not extend it.
    QList<IDevicePtr> GetDevices(int type) override
    {
        QList<IDevicePtr> devices;
        for (const auto &info : type == 1 ? inputs : outputs)
            devices.append(Wrap(type, info));
        return devices;
    }
    // The type is ignored: every request gets all of codecNames, in order.
    QList<QSharedPointer<ICodec>> GetCodecs(int) override
    {
        QList<QSharedPointer<ICodec>> codecs;
        for (const QString &name : codecNames)
            codecs.append(QSharedPointer<ICodec>(new FakeCodec(name, &codecPriorities)));
        return codecs;
    }
    // Changes no list; a test alters the device lists itself and then lets the code under test
    // rescan.
    void Refresh() override
    {
        ++refreshes;
        // Queued, so the signal comes from the event loop after Refresh has returned. A handler
        // that calls Refresh again gets a further announcement later instead of recursing. With
        // `this` as context, the call is dropped if the manager is destroyed first.
        if (echoOnRefresh)
            QMetaObject::invokeMethod(
                this, [this] { emit deviceListChanged(); }, Qt::QueuedConnection);
    }
    IDevicePtr GetDefaultDevice(int type) override
    {
        // Takes the first device and does not look at isDefault, so a test that marks a default
        // should add it first. With no devices the answer is null.
        const auto devices = GetDevices(type);
        return devices.isEmpty() ? nullptr : devices.first();
    }
    // Hands back the same objects, so DeviceInfo::clones does not grow here.
    QList<IDevicePtr> CloneDevices(const QList<IDevicePtr> &devices) override { return devices; }
    IDevicePtr GetSecondaryDevice(int) override { return {}; }
};

// Setters that have a field store the value before answering, so with `accept` false a test still
// sees what was attempted. The remaining setters only answer, and their getters return constants.
class FakeCore final : public ICore
{
public:
    // Filled in by FakePhone's constructor; a core made on its own has none. `video` stays null
    // until a test sets it.
    QSharedPointer<IDeviceManager> audio;
    QSharedPointer<IDeviceManager> video;
    QString userAgent;
    // Counts every call, also one that repeats the same text, so a test can tell whether an
    // unchanged agent was set again.
    int userAgentSets = 0;
    quint32 sipBegin = 0, sipEnd = 0, rtpBegin = 0, rtpEnd = 0;
    QString stun;
    bool aec = false, vad = false, cng = false, agc = false;
    int jitter = 0;
    quint8 payload = 0;
    float appVolume = 0;
    int dialMode = 2;
    /// Every setter answers this.
    bool accept = true;

    QString GetVersion() override { return QStringLiteral("1"); }
    QSharedPointer<IDeviceManager> GetAudioDeviceManager() override { return audio; }
    QSharedPointer<IDeviceManager> GetVideoDeviceManager() override { return video; }
    QString GetUserAgent() override { return userAgent; }
    bool SetUserAgent(const QString &text) override
    {
        ++userAgentSets;
        userAgent = text;
        return accept;
    }
    // The range is stored as given, without checking that `first` is not above `last`.
    bool SetSipPortRange(quint32 first, quint32 last) override
    {
        sipBegin = first;
        sipEnd = last;
        return accept;
    }
    // Both pointers are written without a check and must not be null; the same holds for
    // GetRtpPortRange.
    void GetSipPortRange(quint32 *first, quint32 *last) override
    {
        *first = sipBegin;
        *last = sipEnd;
    }
    bool SetRtpPortRange(quint32 first, quint32 last) override
    {
        rtpBegin = first;
        rtpEnd = last;
        return accept;
    }
    void GetRtpPortRange(quint32 *first, quint32 *last) override
    {
        *first = rtpBegin;
        *last = rtpEnd;
    }
    bool SetStunServer(const QString &server) override
    {
        stun = server;
        return accept;
    }
    QString GetStunServer() override { return stun; }
    // The comma stores the value first and then returns `accept`. The other one-line setters with
    // a field work the same way.
    bool SetEchoCancellation(bool on) override { return aec = on, accept; }
    bool GetEchoCancellation() override { return aec; }
    bool SetVoiceActivityDetection(bool on) override { return vad = on, accept; }
    bool GetVoiceActivityDetection() override { return vad; }
    bool SetVolumeDecreaseLevel(float) override { return accept; }
    float GetVolumeDecreaseLevel() override { return 0; }
    bool ApplyVolumeDecrease() override { return accept; }
    bool RestoreVolume() override { return accept; }
    void ReservedCoreA() override { }
    void ReservedCoreB() override { }
    bool SetNetworkOption(bool) override { return accept; }
    bool GetNetworkOption() override { return false; }
    bool SetSecondNetworkOption(bool) override { return accept; }
    bool GetSecondNetworkOption() override { return false; }
    void SetCreationFlag(bool) override { }
    bool GetCreationFlag() override { return false; }
    void SetTransport(quint32) override { }
    quint32 GetTransport() override { return 0; }
    void SetStackParameter(quint32) override { }
    quint32 GetStackParameter() override { return 0; }
    bool SetComfortNoise(bool on) override { return cng = on, accept; }
    bool GetComfortNoise() override { return cng; }
    bool SetJitterBuffer(int value) override { return jitter = value, accept; }
    int GetJitterBuffer() override { return jitter; }
    bool SetDtmfPayloadType(quint8 value) override { return payload = value, accept; }
    quint8 GetDtmfPayloadType() override { return payload; }
    bool SetAutomaticGainControl(bool on) override { return agc = on, accept; }
    bool GetAutomaticGainControl() override { return agc; }
    bool EnableTelephoneEvents(bool) override { return accept; }
    bool IsTelephoneEventsEnabled() override { return false; }
    float GetApplicationsVolume() override { return appVolume; }
    bool SetApplicationsVolume(float percent) override { return appVolume = percent, accept; }
    int GetDialMode() override { return dialMode; }
    bool SetDialMode(int mode) override { return dialMode = mode, accept; }
    void SetMediaOption(bool) override { }
};

// Keeps one locale for all tones, the on/off state of each tone and the last override device.
class FakeToneGenerator final : public IToneGenerator
{
public:
    Locale locale = RU;
    // Holds only tones that were set; IsToneEnabled takes any other as enabled.
    QHash<int, bool> enabled;
    QSharedPointer<IAudioOutputDevice> overrideDevice;
    int overrides = 0;

    Locale GetLocale() const override { return locale; }
    bool SetLocale(Locale value) override { return locale = value, true; }
    // Accepted but not stored: GetToneLocale goes on answering the common locale for every tone.
    bool SetToneLocale(int, Locale) override { return true; }
    Locale GetToneLocale(int) const override { return locale; }
    bool EnableTone(int tone, bool enable) override
    {
        // Stored before the range is judged: tone 11 is answered with false, yet its entry is in
        // the table.
        enabled.insert(tone, enable);
        return tone >= 0 && tone <= 10;
    }
    bool IsToneEnabled(int tone) const override { return enabled.value(tone, true); }
    int RingtonePlayerCall() override { return 0; }
    void SetOverrideRingtoneDevice(QSharedPointer<IAudioOutputDevice> device) override
    {
        // Counted for a null device too, so clearing the override can be told from never touching
        // it.
        ++overrides;
        overrideDevice = std::move(device);
    }
};

// Stores the keep-alive interval, registration time and proxy; calls, messages and presence do
// nothing.
class FakeAccount final : public IAccount
{
public:
    int keepAlive = -2;
    int expires = 0;
    // An empty proxy is a value that can be set, so the start value is a word: finding it shows
    // that no other proxy was given.
    QString proxy = QStringLiteral("unset");

    QString GetSipID() const override { return QStringLiteral("1001@pbx.test"); }
    QString GetPassword() const override { return {}; }
    // Null, so code under test cannot get from this account back to its phone.
    IPhone *GetPhone() const override { return nullptr; }
    ICallPtr MakeCall(const QString &, bool, bool, bool) override { return {}; }
    ISMSPtr SendSMS(const QString &, const QString &) override { return {}; }
    QString BuildUri(const QString &number) override { return number; }
    int GetKeepAliveInterval() const override { return keepAlive; }
    bool SetKeepAliveInterval(int seconds) override { return keepAlive = seconds, true; }
    int GetRegistrationExpires() const override { return expires; }
    bool SetRegistrationExpires(int seconds) override { return expires = seconds, true; }
    bool SetOutboundProxy(const QString &value) override { return proxy = value, true; }
    QString GetOutboundProxy() const override { return proxy; }
    void UnsubscribeFromAllPresence() override { }
    bool SubscribeToPresence(const QString &) override { return false; }
    void UnsubscribeFromPresence(const QString &) override { }
    int GetPresenceState(const QString &) const override { return 0; }
    bool GetAccountOption() const override { return false; }
    void EnableAccountOption() override { }
    void Login(const QString &, const QString &) override { }
    void Logout() override { }
    void RefreshRegistration() override { }
};

// The root object of the fake engine. Start, Stop and the call commands keep no state; devices,
// SRTP and the status flag are remembered.
class FakePhone final : public IPhone
{
public:
    // Held by their concrete types so that tests reach the fields, while the getters below hand
    // out the same objects as interfaces.
    QSharedPointer<FakeCore> core = QSharedPointer<FakeCore>::create();
    QSharedPointer<FakeDeviceManager> audio = QSharedPointer<FakeDeviceManager>::create();
    QSharedPointer<FakeToneGenerator> tones = QSharedPointer<FakeToneGenerator>::create();
    QSharedPointer<FakeAccount> account = QSharedPointer<FakeAccount>::create();
    // The devices in use, null until a setter succeeds or a test assigns them.
    IDevicePtr input, output, secondary;
    // These count attempts, refused ones included.
    int inputSets = 0, outputSets = 0, secondarySets = 0;
    /// What the device setters answer.
    int deviceResult = 0;
    bool srtp = false;
    bool statusFlag = false;

    // Both paths must lead to the same manager: without this, GetCore()->GetAudioDeviceManager()
    // would be null.
    FakePhone() { core->audio = audio; }

    QSharedPointer<ICore> GetCore() override { return core; }
    // Null: signing in is not part of this fake.
    QSharedPointer<ILogin> GetLogin() override { return {}; }
    // Filled by the test. It is independent of `current`, so an active call has to be put in both
    // where the code looks at both.
    QList<ICallPtr> calls;
    /// The active call.
    ICallPtr current;

    QList<ICallPtr> GetCalls() override { return calls; }
    ICallPtr GetCurrentCall() override { return current; }
    QSharedPointer<IToneGenerator> GetToneGenerator() override { return tones; }
    QSharedPointer<IAccount> GetAccount() override { return account; }
    int GetCallCount() override { return 0; }
    int GetCoreParameter() override { return 0; }
    void UseTcpTransport() override { }
    void SetACSFactory(IACSFactory *) override { }
    IACSFactory *GetACSFactory() override { return nullptr; }
    void SetClientFlag(bool) override { }
    bool GetClientFlag() override { return false; }
    void EnableSrtp() override { srtp = true; }
    bool IsSrtpEnabled() override { return srtp; }
    void SetStatusFlag(bool flag) override { statusFlag = flag; }
    bool GetStatusFlag() override { return statusFlag; }
    bool IsVideoSupported() override { return false; }
    bool IsScreenShareSupported() override { return false; }
    QWidget *previewWidget() override { return nullptr; }
    QWidget *videoWidget() override { return nullptr; }
    QSharedPointer<IAudioInputDevice> GetAudioInputDevice() override
    {
        // The cast gives null when nothing is set, and also when the stored device is not an
        // input.
        return qSharedPointerDynamicCast<IAudioInputDevice>(input);
    }
    // With a nonzero deviceResult the previous device stays in place, so a test can check how a
    // refusal is handled. The two output setters follow the same rule.
    int SetAudioInputDevice(IDevicePtr device) override
    {
        ++inputSets;
        if (deviceResult == 0)
            input = device;
        return deviceResult;
    }
    QSharedPointer<IAudioOutputDevice> GetAudioOutputDevice() override
    {
        return qSharedPointerDynamicCast<IAudioOutputDevice>(output);
    }
    int SetAudioOutputDevice(IDevicePtr device) override
    {
        ++outputSets;
        if (deviceResult == 0)
            output = device;
        return deviceResult;
    }
    // A slot of its own: setting the main output does not change it.
    QSharedPointer<IAudioOutputDevice> GetSecondaryAudioOutputDevice() override
    {
        return qSharedPointerDynamicCast<IAudioOutputDevice>(secondary);
    }
    int SetSecondaryAudioOutputDevice(IDevicePtr device) override
    {
        ++secondarySets;
        if (deviceResult == 0)
            secondary = device;
        return deviceResult;
    }
    // Refused whatever deviceResult says.
    int SetCameraDevice(IVideoCaptureDevicePtr) override { return -1; }
    bool SubscribeToPresence(const QString &) override { return false; }
    void UnsubscribeFromPresence(const QString &) override { }
    ICallPtr GetConnectedCall() override { return {}; }
    void SetActivateLastCall(bool) override { }
    // Emitted during the call, so directly connected slots have run when Start returns.
    void Start() override { emit started(); }
    // Both signals come within the call, `stopping` first, so listeners can still let go of things
    // before `stopped`.
    void Stop() override
    {
        emit stopping();
        emit stopped();
    }
    // Adds nothing to `calls`. This and the commands after it are dropped without a record.
    void MakeCall(const QString &, bool, bool, bool) override { }
    void SendSMS(const QString &, const QString &) override { }
    void MakeAudioConference(const QString &, const QStringList &) override { }
    void AddMembersToCall(const QString &, const QStringList &) override { }
    void Callback(const QString &, const QString &) override { }
    void OnCtiCall(ks::phone::ICallPtr) override { }
    void Hangup(const QString &, int) override { }
    void Hold(const QString &, int) override { }
    void Connect(const QString &, int, int) override { }
    void Transfer(const QString &, const QString &, int, const QString &, qulonglong) override { }
    void RecordingStart(const QString &, int) override { }
};

} // namespace fakeengine
