/*
 * Reads and writes the sound values of a profile through the store inherited from SettingsSection.
 * Getters supply a default for a value that is not stored, and setters pass the new value to
 * setValue(), which keeps it pending until Settings commits it. The ringtone and the tone locale
 * are stored in another form than callers see, so their stored signals are re-emitted as public
 * ones with the readable value. Codec and tone edits start from propertyValue(), so several edits
 * before one commit build on each other. The device methods map a device type to the keys the
 * named accessors use.
 */
#include "settings/profilesettings/soundsettings.h"

#include <QtCore/QMetaEnum>

#include <algorithm>
#include <vector>

#include "common/logger/logger.h"
#include "common/tools/aes.h"
#include "ksidentity/identity.h"
#include "settings/profilesettings/settingslists.h"

KS_LOG_CATEGORY("settings.core")

namespace {

using namespace settings::lists;

// These texts are both the store keys and the names of the Q_PROPERTY entries. Settings looks a
// pending key up with indexOfProperty(), so a constant that differs from its property, even in
// case, would not be written on commit.
const QString kAGC = QStringLiteral("AGC");
const QString kAntiEcho = QStringLiteral("AntiEcho");
const QString kAudioCodecs = QStringLiteral("AudioCodecs");
const QString kAudioCodecsOrder = QStringLiteral("AudioCodecsOrder");
const QString kAutoConnectDevice = QStringLiteral("AutoConnectDevice");
const QString kAutoprovisionForCodecs = QStringLiteral("AutoprovisionForCodecs");
const QString kCNG = QStringLiteral("CNG");
const QString kMic = QStringLiteral("Mic");
const QString kMicLevel = QStringLiteral("MicLevel");
const QString kNotifyIncomingMessage = QStringLiteral("NotifyIncomingMessage");
const QString kOtherAppVolumeOnCall = QStringLiteral("OtherAppVolumeOnCall");
const QString kRingtone = QStringLiteral("Ringtone");
const QString kRingtoneSpeaker = QStringLiteral("RingtoneSpeaker");
const QString kRingtoneVolume = QStringLiteral("RingtoneVolume");
const QString kSpeaker = QStringLiteral("Speaker");
const QString kToneLocale = QStringLiteral("ToneLocale");
const QString kTones = QStringLiteral("Tones");
const QString kVAD = QStringLiteral("VAD");
const QString kVolume = QStringLiteral("Volume");

// Each name has to equal a key of settings::Tone, case included, because isToneOn() searches this
// list for the enum key.
const QString kDefaultTones =
    QStringLiteral("ringback, busy, overload, failed, hold, incoming, dialing, dropped");

const QString kLocaleRU = QStringLiteral("ru");
const QString kLocaleUK = QStringLiteral("uk");
const QString kLocaleUS = QStringLiteral("us");

constexpr int kDefaultMicLevel = 180;
constexpr int kDefaultVolume = 50;

// Counts from the end of the list, so the first codec has the highest number and 0 is free to mean
// "not in the list". With three codecs, index 0 gives 3 and index 2 gives 1. A repeated codec
// counts at its first position.
int priorityIn(const QStringList &codecs, const QString &codec)
{
    const qsizetype index = codecs.indexOf(codec);
    return index < 0 ? 0 : int(codecs.size() - index);
}

// A value outside the enumerators passes through the switch and gives an empty key, which callers
// test before they touch the store.
QString deviceKey(settings::AudioDeviceType type)
{
    switch (type) {
    case settings::AudioDeviceType::Microphone:
        return kMic;
    case settings::AudioDeviceType::Speaker:
        return kSpeaker;
    case settings::AudioDeviceType::RingtoneSpeaker:
        return kRingtoneSpeaker;
    }
    return {};
}

// The speaker's level is stored under the plain Volume key, the one volume() reads. An unknown
// type gives an empty key.
QString levelKey(settings::AudioDeviceType type)
{
    switch (type) {
    case settings::AudioDeviceType::Microphone:
        return kMicLevel;
    case settings::AudioDeviceType::Speaker:
        return kVolume;
    case settings::AudioDeviceType::RingtoneSpeaker:
        return kRingtoneVolume;
    }
    return {};
}

} // namespace

SoundSettings::SoundSettings(QObject *parent)
    : SettingsSection(parent)
{
    qRegisterMetaType<settings::ToneLocale>();
    qRegisterMetaType<settings::Tone>();
    // The stored signal has no argument. Calling the getter at emission time lets ringtoneChanged
    // deliver the decrypted path instead of the stored cipher text.
    connect(
        this, &SoundSettings::ringtoneStored, this, [this] { emit ringtoneChanged(ringtone()); });
    connect(this, &SoundSettings::toneLocaleStored, this,
        [this] { emit toneLocaleChanged(toneLocale()); });
}

QStringList SoundSettings::defaultAudioCodecs()
{
    return { QStringLiteral(KS_CODEC_OPUS), QStringLiteral(KS_CODEC_PCMA),
        QStringLiteral(KS_CODEC_G729) };
}

bool SoundSettings::AGC() const
{
    // The fallback given here is also what a new settings file receives: Settings reads the
    // property through this getter when the key is missing. The other getters work the same way.
    return value(kAGC, true).toBool();
}

bool SoundSettings::antiEcho() const
{
    return value(kAntiEcho, true).toBool();
}

QString SoundSettings::audioCodecs() const
{
    return listText(value(kAudioCodecs, defaultAudioCodecs().join(kListSeparator)));
}

QString SoundSettings::audioCodecsOrder() const
{
    if (hasValue(kAudioCodecsOrder))
        return listText(value(kAudioCodecsOrder));
    // Without a stored order, the enabled codecs come first in their own order and the remaining
    // known ones follow. With just KS_CODEC_PCMA enabled, the result is PCMA, OPUS, G729.
    QStringList order = splitList(audioCodecs());
    for (const QString &codec : defaultAudioCodecs()) {
        if (!order.contains(codec))
            order.append(codec);
    }
    return order.join(kListSeparator);
}

bool SoundSettings::autoConnectDevice() const
{
    return value(kAutoConnectDevice, false).toBool();
}

bool SoundSettings::autoProvisionForCodecs() const
{
    return value(kAutoprovisionForCodecs, false).toBool();
}

bool SoundSettings::CNG() const
{
    return value(kCNG, true).toBool();
}

QString SoundSettings::mic() const
{
    return value(kMic, QString()).toString();
}

int SoundSettings::micLevel() const
{
    return value(kMicLevel, kDefaultMicLevel).toInt();
}

bool SoundSettings::notifyIncomingMessage() const
{
    return value(kNotifyIncomingMessage, true).toBool();
}

int SoundSettings::otherAppVolumeOnCall() const
{
    return value(kOtherAppVolumeOnCall, 10).toInt();
}

QString SoundSettings::ringtone() const
{
    QString path = tools::cipher::AES::decrypt(value(kRingtone, QString()).toString());
    // Decrypted text can carry NUL characters, which a QString keeps as ordinary characters; they
    // are removed so that the result compares and opens as a plain path.
    path.remove(QChar(u'\0'));
    return path;
}

QString SoundSettings::ringtoneSpeaker() const
{
    return value(kRingtoneSpeaker, QString()).toString();
}

int SoundSettings::ringtoneVolume() const
{
    return value(kRingtoneVolume, kDefaultVolume).toInt();
}

QString SoundSettings::speaker() const
{
    return value(kSpeaker, QString()).toString();
}

settings::ToneLocale SoundSettings::toneLocale() const
{
    // Text other than "uk" or "us" reads as RU, so an unknown or empty stored code still yields a
    // valid locale.
    const QString text = value(kToneLocale, kLocaleRU).toString();
    if (text == kLocaleUK)
        return settings::ToneLocale::UK;
    if (text == kLocaleUS)
        return settings::ToneLocale::US;
    return settings::ToneLocale::RU;
}

QString SoundSettings::tones() const
{
    return listText(value(kTones, kDefaultTones));
}

bool SoundSettings::VAD() const
{
    return value(kVAD, false).toBool();
}

int SoundSettings::volume() const
{
    return value(kVolume, kDefaultVolume).toInt();
}

void SoundSettings::setAGC(bool on)
{
    // The value becomes pending here; the getter keeps returning the committed one until Settings
    // commits. The other setters behave alike.
    setValue(kAGC, on);
}

void SoundSettings::setAntiEcho(bool on)
{
    setValue(kAntiEcho, on);
}

void SoundSettings::setAudioCodecs(const QString &codecs)
{
    setValue(kAudioCodecs, codecs);
}

void SoundSettings::setAudioCodecsOrder(const QString &order)
{
    setValue(kAudioCodecsOrder, order);
}

void SoundSettings::setAutoConnectDevice(bool on)
{
    setValue(kAutoConnectDevice, on);
}

// The capital P differs from the property name AutoprovisionForCodecs. The setter lookup in
// Settings compares names exactly, so for this key the default comes straight from the getter.
void SoundSettings::setAutoProvisionForCodecs(bool on)
{
    setValue(kAutoprovisionForCodecs, on);
}

void SoundSettings::setCNG(bool on)
{
    setValue(kCNG, on);
}

void SoundSettings::setMic(const QString &device)
{
    setValue(kMic, device);
}

void SoundSettings::setMicLevel(int level)
{
    setValue(kMicLevel, level);
}

void SoundSettings::setNotifyIncomingMessage(bool on)
{
    setValue(kNotifyIncomingMessage, on);
}

void SoundSettings::setOtherAppVolumeOnCall(int volume)
{
    setValue(kOtherAppVolumeOnCall, volume);
}

void SoundSettings::setRingtone(const QString &path)
{
    // Encrypted before it reaches the store, so the pending value and the file both hold cipher
    // text. ringtone() is the counterpart and must use the same cipher.
    setValue(kRingtone, tools::cipher::AES::encrypt(path));
}

void SoundSettings::setRingtoneSpeaker(const QString &device)
{
    setValue(kRingtoneSpeaker, device);
}

void SoundSettings::setRingtoneVolume(int volume)
{
    setValue(kRingtoneVolume, volume);
}

void SoundSettings::setSpeaker(const QString &device)
{
    setValue(kSpeaker, device);
}

void SoundSettings::setToneLocale(settings::ToneLocale locale)
{
    switch (locale) {
    case settings::ToneLocale::RU:
        setValue(kToneLocale, kLocaleRU);
        return;
    case settings::ToneLocale::UK:
        setValue(kToneLocale, kLocaleUK);
        return;
    case settings::ToneLocale::US:
        setValue(kToneLocale, kLocaleUS);
        return;
    }
    // Reached just for a value outside the enumerators, since each case returns. toneLocale()
    // reads the empty text back as RU.
    setValue(kToneLocale, QString());
}

void SoundSettings::setTones(const QString &tones)
{
    setValue(kTones, tones);
}

void SoundSettings::setVAD(bool on)
{
    setValue(kVAD, on);
}

void SoundSettings::setVolume(int volume)
{
    setValue(kVolume, volume);
}

int SoundSettings::audioCodecPriority(const QString &codec, bool changed) const
{
    // The pending list shows what a commit would produce, while audioCodecs() gives the committed
    // one. The same codec can therefore have two different priorities until the commit.
    const QString codecs = changed ? propertyValue(kAudioCodecs).toString() : audioCodecs();
    return priorityIn(splitList(codecs), codec);
}

void SoundSettings::setAudioCodecPriority(const QString &codec, int priority)
{
    // Codecs outside the known list are ignored, so this method cannot add one.
    if (!defaultAudioCodecs().contains(codec))
        return;
    // Starts from the pending list, so that a second change before the commit does not undo the
    // first.
    const QStringList current = splitList(propertyValue(kAudioCodecs).toString());
    QStringList rest = current;
    rest.removeAll(codec);
    if (priority == 0) {
        setValue(kAudioCodecs, rest.join(kListSeparator));
        return;
    }

    struct Entry
    {
        int priority;
        QString codec;
        bool given;
    };
    std::vector<Entry> entries;
    for (const QString &other : std::as_const(rest)) {
        // The priority is taken from the full list, with the moved codec still in it, so the
        // others keep their old numbers and a gap stays where it stood.
        const int otherPriority = priorityIn(current, other);
        const auto same = std::find_if(entries.begin(), entries.end(),
            [otherPriority](const Entry &e) { return e.priority == otherPriority; });
        // Different codecs have different first positions, so equal priorities here mean that one
        // codec is repeated in the list. The repeats collapse into one entry.
        if (same != entries.end())
            same->codec = other;
        else
            entries.push_back({ otherPriority, other, false });
    }
    // Example: with OPUS 3, PCMA 2 and G729 1, giving G729 priority 3 sorts to PCMA 2, G729 3,
    // OPUS 3. Reversed, the list is OPUS, G729, PCMA, and G729 now reads back as 2, because
    // priorities are counted anew from positions.
    entries.push_back({ priority, codec, true });
    // Ascending priority, the given codec ahead of an equal one; reversed below, so it
    // lands directly after the codec that already held its priority.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.priority != b.priority ? a.priority < b.priority : a.given && !b.given;
    });
    QStringList ordered;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        ordered.append(it->codec);
    setValue(kAudioCodecs, ordered.join(kListSeparator));
}

void SoundSettings::setToneIsOn(settings::Tone tone, bool on)
{
    const QString name = toneToStr(tone);
    if (name.isEmpty())
        return;
    // Edits the pending list, so toggling several tones before one commit keeps all of the
    // toggles.
    QStringList list = splitList(propertyValue(kTones).toString());
    if (!on && list.contains(name))
        list.removeOne(name);
    else if (on && !list.contains(name))
        list.append(name);
    setValue(kTones, list.join(kListSeparator));
}

bool SoundSettings::isToneOn(settings::Tone tone) const
{
    // Looks in the list that tones() returns, so a toggle made by setToneIsOn() shows here after
    // the commit.
    const QString name = toneToStr(tone);
    return !name.isEmpty() && splitList(tones()).contains(name);
}

QString SoundSettings::toneToStr(settings::Tone tone) const
{
    // valueToKey() returns null for a number that is no enumerator. The empty name that results
    // makes setToneIsOn() do nothing and isToneOn() answer false.
    const char *key = QMetaEnum::fromType<settings::Tone>().valueToKey(int(tone));
    if (!key) {
        LOG_WARN() << "SoundSettings::toneToStr " << int(tone) << " convertion failed";
        return {};
    }
    return QString::fromLatin1(key);
}

// Compares the name with each enum key exactly, case included. Text that matches no key is logged
// and gives Tone::none, so the result alone does not tell a failed conversion from the name
// "none".
settings::Tone SoundSettings::strToTone(const QString &toneName) const
{
    const QMetaEnum tones = QMetaEnum::fromType<settings::Tone>();
    for (int i = 0; i < tones.keyCount(); ++i) {
        if (toneName == QLatin1String(tones.key(i)))
            return settings::Tone(tones.value(i));
    }
    LOG_WARN() << "SoundSettings::strToTone " << toneName << " convertion failed";
    return settings::Tone::none;
}

void SoundSettings::setAudioDeviceLevel(settings::AudioDeviceType type, int vol)
{
    const QString key = levelKey(type);
    if (!key.isEmpty())
        setValue(key, vol);
}

int SoundSettings::audioDeviceLevel(settings::AudioDeviceType type) const
{
    // Goes through the named getters so that their defaults apply, for example 180 for a
    // microphone without a stored level.
    switch (type) {
    case settings::AudioDeviceType::Microphone:
        return micLevel();
    case settings::AudioDeviceType::Speaker:
        return volume();
    case settings::AudioDeviceType::RingtoneSpeaker:
        return ringtoneVolume();
    }
    return -1;
}

void SoundSettings::setAudioDevice(settings::AudioDeviceType type, const QString &device)
{
    const QString key = deviceKey(type);
    if (!key.isEmpty())
        setValue(key, device);
}

QString SoundSettings::audioDevice(settings::AudioDeviceType type) const
{
    // An unknown device type gives an empty text, the same answer as a known type with no device
    // stored.
    const QString key = deviceKey(type);
    return key.isEmpty() ? QString() : value(key, QString()).toString();
}
