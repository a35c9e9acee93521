/*
 * Reads and writes one boolean under a per-user key, opening the settings afresh on each call.
 */
#include "qmlapp/services/onboardingflag.h"

#include "common/logger/logger.h"
#include "desktop/registrysettings.h"

KS_LOG_CATEGORY("qmlapp.onboarding");

OnboardingFlag::OnboardingFlag(const QString &company, const QString &product)
    : m_keyPath(QStringLiteral("HKEY_CURRENT_USER/Software/%1/%2/Onboard").arg(company, product))
{
}

QString OnboardingFlag::valueName()
{
    return QStringLiteral("onboarding-show");
}

bool OnboardingFlag::show() const
{
    desktop::RegistrySettings key(m_keyPath);
    return key.value(valueName(), true).toBool();
}

void OnboardingFlag::setShow(bool show)
{
    desktop::RegistrySettings key(m_keyPath);
    key.setValue(valueName(), show);
    // Writes the value out at once, so that the status read next covers the store itself and not
    // only the pending change.
    key.sync();
    if (key.status() != QSettings::NoError)
        LOG_ERROR() << "Failed to store the onboarding flag, settings status " << int(key.status());
}
