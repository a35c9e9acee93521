#include "settings/appsettings/servicesglobalsettings.h"

namespace {

const QString kChatAvailable = QStringLiteral("ChatAvailable");
const QString kSMSMailingAvailable = QStringLiteral("SMSMailingAvailable");

} // namespace

ServicesGlobalSettings::ServicesGlobalSettings(QObject *parent)
    : SettingsSection(parent)
{
}

bool ServicesGlobalSettings::chatAvailable() const
{
    return value(kChatAvailable, true).toBool();
}

bool ServicesGlobalSettings::smsMailingAvailable() const
{
    return value(kSMSMailingAvailable, true).toBool();
}

void ServicesGlobalSettings::setChatAvailable(bool available)
{
    setValue(kChatAvailable, available);
}

void ServicesGlobalSettings::setSmsMailingAvailable(bool available)
{
    setValue(kSMSMailingAvailable, available);
}
