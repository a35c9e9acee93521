#pragma once

#include <QtCore/QString>

#include "kstracker/kstracker_export.h"

namespace ks::tracker {

/// What the analytics tracker reports as and where it sends to. The host program fills it
/// from its configuration; the screen values describe a phone because the service expects one.
struct KSTRACKER_EXPORT AppMetricaConfig
{
    AppMetricaConfig();
    AppMetricaConfig(const AppMetricaConfig &other);
    AppMetricaConfig(AppMetricaConfig &&other) noexcept;
    AppMetricaConfig &operator=(const AppMetricaConfig &other);
    AppMetricaConfig &operator=(AppMetricaConfig &&other) noexcept;
    ~AppMetricaConfig();

    QString apiKey; // UUID text
    QString appId; // reverse-domain package name
    QString platform = QStringLiteral("android");
    QString locale = QStringLiteral("ru_RU");
    qint32 timeZoneOffset = 10800; // seconds east of UTC
    qint32 screenWidth = 1080;
    qint32 screenHeight = 2400;
    qint32 screenDpi = 420;
    double scaleFactor = 2.625;

    // The service's own values, kept in the configuration rather than in the code.
    /// Base address of the start-up endpoint, e.g. "https://startup.example.net"; the
    /// tracker appends "/analytics/startup".
    QString startupHost;
    /// The 16-byte AES key of encrypted start-up answers.
    QByteArray startupKey;
    /// The service's RSA public key: base64 of its DER SubjectPublicKeyInfo.
    QString reportPublicKey;
};

} // namespace ks::tracker
