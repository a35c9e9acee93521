#include "testsoundcheck.h"

#include <QtQml/QJSEngine>

#include "libks/fakeengine.h"
#include "libks/settings/devicemanagerholder.h"
#include "libks/settings/mediasettings.h"
#include "models/calls/audiodevicemodel.h"
#include "models/onboarding/microphonemodel.h"
#include "models/onboarding/speakermodel.h"
#include "qmlapp/services/onboardingflag.h"
#include "settings/appsettings/appsettings.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"
#include "standins/demoservices.h"

namespace {

const QString kDefaultDevice = QStringLiteral("Устройство по умолчанию");
const QString kHeadset = QStringLiteral("Гарнитура");

} // namespace

TestSoundCheck::TestSoundCheck(demo::DemoServices *services)
    : m_services(services)
{
    reset();
}

TestSoundCheck::~TestSoundCheck()
{
    m_media.reset();
    m_devices.reset();
}

void TestSoundCheck::reset()
{
    qDeleteAll(findChildren<Models::SoundDeviceModel *>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<Models::AudioDeviceModel *>(QString(), Qt::FindDirectChildrenOnly));
    m_media.reset();
    m_devices.reset();
    m_phone = QSharedPointer<fakeengine::FakePhone>::create();
    m_folder = std::make_unique<QTemporaryDir>();
    m_profile =
        std::make_unique<ProfileSettings>(m_folder->filePath(QStringLiteral("profile.ini")));
    m_profile->loadValues();
    for (const QString &name : { kDefaultDevice, kHeadset }) {
        m_phone->audio->Add(1, name);
        m_phone->audio->Add(2, name)->playable = true;
    }
    m_profile->sound()->setSpeaker(kDefaultDevice);
    m_profile->sound()->setMic(kDefaultDevice);
    m_profile->sound()->setAudioDeviceLevel(::settings::AudioDeviceType::Speaker, 50);
    m_profile->sound()->setAudioDeviceLevel(::settings::AudioDeviceType::Microphone, 50);
    m_profile->commit();
    ks::settings::CDeviceManager::Services services;
    services.core = ks::settings::utils::CCoreAccessor(m_phone.toWeakRef());
    m_devices = std::make_unique<ks::settings::DeviceManagerHolder>(services);
    m_devices->Get()->Initialize();
    m_media = std::make_unique<ks::settings::MediaSettings>(m_profile.get(), m_devices.get());
    m_media->initialize();
}

namespace {

template<typename Model>
Model *MakeList(TestSoundCheck *check, std::function<ks::settings::MediaSettings *()> media,
    std::function<ks::settings::CDeviceManager *()> devices,
    std::function<ProfileSettings *()> profile)
{
    auto *model = new Model(check);
    // Kept for the pages of the test: the engine must not collect it.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    Models::SoundDeviceModel::Sources sources;
    sources.media = std::move(media);
    sources.devices = std::move(devices);
    sources.profile = std::move(profile);
    model->attach(std::move(sources));
    return model;
}

} // namespace

Models::MicrophoneModel *TestSoundCheck::makeMicrophones()
{
    return MakeList<Models::MicrophoneModel>(
        this, [this] { return m_media.get(); },
        [this] { return m_devices ? m_devices->Current() : nullptr; },
        [this] { return m_profile.get(); });
}

Models::SpeakerModel *TestSoundCheck::makeSpeakers()
{
    return MakeList<Models::SpeakerModel>(
        this, [this] { return m_media.get(); },
        [this] { return m_devices ? m_devices->Current() : nullptr; },
        [this] { return m_profile.get(); });
}

Models::AudioDeviceModel *TestSoundCheck::makeCallDevices()
{
    Models::AudioDeviceModel::Sources sources;
    sources.media = [this] { return m_media.get(); };
    sources.devices = [this] { return m_devices ? m_devices->Current() : nullptr; };
    auto *model = new Models::AudioDeviceModel(std::move(sources), this);
    // Kept for the pages of the test: the engine must not collect it.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

void TestSoundCheck::unplugMicrophones()
{
    m_phone->audio->inputs.clear();
    emit m_media->audioDeviceListChanged();
}

void TestSoundCheck::unplugSpeakers()
{
    m_phone->audio->outputs.clear();
    emit m_media->audioDeviceListChanged();
}

namespace {

fakeengine::DeviceInfoPtr ChosenInfo(const QList<fakeengine::DeviceInfoPtr> &infos,
    const ks::settings::MediaSettings *media, ::settings::AudioDeviceType type)
{
    const auto device = media ? media->audioDevice(type) : nullptr;
    for (const auto &info : infos) {
        if (device && info->name == device->GetName())
            return info;
    }
    return {};
}

} // namespace

bool TestSoundCheck::hear(int level)
{
    const auto info =
        ChosenInfo(m_phone->audio->inputs, m_media.get(), ::settings::AudioDeviceType::Microphone);
    if (!info || !info->meter)
        return false;
    emit info->meter->changed(level);
    return true;
}

bool TestSoundCheck::meterTaken() const
{
    const auto info =
        ChosenInfo(m_phone->audio->inputs, m_media.get(), ::settings::AudioDeviceType::Microphone);
    return info && info->meter;
}

QStringList TestSoundCheck::played() const
{
    const auto info =
        ChosenInfo(m_phone->audio->outputs, m_media.get(), ::settings::AudioDeviceType::Speaker);
    return info && info->player ? info->player->started : QStringList();
}

QString TestSoundCheck::chosen(int type) const
{
    const auto device = m_media->audioDevice(::settings::AudioDeviceType(type));
    return device ? device->GetName() : QString();
}

bool TestSoundCheck::onboardingShown() const
{
    const AppSettings *settings = m_services->appSettings();
    return OnboardingFlag(settings->organizationName(), settings->applicationName()).show();
}

void TestSoundCheck::setOnboardingShown(bool shown)
{
    m_services->setOnboardingShown(shown);
}
