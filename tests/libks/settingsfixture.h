#pragma once

// Global and profile settings over files of a temporary folder, and a fake phone.

#include <memory>

#include <QtCore/QTemporaryDir>

#include "fakeengine.h"
#include "libks/settings/devicemanagerholder.h"
#include "settings/appsettings/appsettings.h"
#include "settings/profilesettings/profilesettings.h"
#include "support/temphome.h"

namespace settingstest {

struct SettingsFixture
{
    // The registry emulation and the desktop entries of click-to-call live in the home.
    kstest::TempHome home;
    kstest::TempFolder folder;
    std::unique_ptr<AppSettings> global;
    std::unique_ptr<ProfileSettings> profile;
    QSharedPointer<fakeengine::FakePhone> phone = QSharedPointer<fakeengine::FakePhone>::create();
    std::unique_ptr<ks::settings::DeviceManagerHolder> devices;

    SettingsFixture()
    {
        global = std::make_unique<AppSettings>(
            folder.filePath(QStringLiteral("settings.ini")), QString(), QString());
        global->loadValues();
        profile = std::make_unique<ProfileSettings>(folder.filePath(QStringLiteral("profile.ini")));
        profile->loadValues();
        ks::settings::CDeviceManager::Services services;
        services.core = ks::settings::utils::CCoreAccessor(phone.toWeakRef());
        devices = std::make_unique<ks::settings::DeviceManagerHolder>(services);
    }
    ~SettingsFixture() { devices.reset(); }
};

} // namespace settingstest
