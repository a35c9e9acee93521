#include "settings/appsettings/sentrysettings.h"

#ifndef KS_CRASH_REPORT_DSN
#define KS_CRASH_REPORT_DSN ""
#endif

namespace {

const QString kDsn = QStringLiteral("Dsn");
const QString kDsnCrash = QStringLiteral("DsnCrash");
const QString kOnlyFails = QStringLiteral("OnlyFails");
const QString kPercentRate = QStringLiteral("PercentRate");

} // namespace

SentrySettings::SentrySettings(QObject *parent)
    : SettingsSection(parent)
{
}

QString SentrySettings::defaultDsn()
{
    return QStringLiteral(KS_CRASH_REPORT_DSN);
}

QString SentrySettings::dsn() const
{
    return value(kDsn, defaultDsn()).toString();
}

QString SentrySettings::dsnCrash() const
{
    return value(kDsnCrash, defaultDsn()).toString();
}

bool SentrySettings::onlyFails() const
{
    return value(kOnlyFails, false).toBool();
}

int SentrySettings::percentRate() const
{
    return value(kPercentRate, 0).toInt();
}

void SentrySettings::setDsn(const QString &dsn)
{
    setValue(kDsn, dsn);
}

void SentrySettings::setDsnCrash(const QString &dsn)
{
    setValue(kDsnCrash, dsn);
}

void SentrySettings::setOnlyFails(bool onlyFails)
{
    setValue(kOnlyFails, onlyFails);
}

void SentrySettings::setPercentRate(int percent)
{
    setValue(kPercentRate, percent);
}
