#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::installer::product {

/// "Kavro Telecom": the vendor folder and the uninstall entry's publisher.
QString CompanyName();
/// The build's application name, "Z.EROROV".
QString ApplicationName();
/// "KAVRO VOZAZE".
QString BrandName();
/// The build version, "5.15.1".
QString Version();
/// The build's release channel; "production" in release builds.
QString ReleaseChannel();
/// The analytics API key of the installer (UUID text), a build setting.
QString AnalyticsApiKey();
/// The maker's web site.
QString HomePage();
/// The emulated registry hive the installation's keys go under.
QString RegistryRoot();

/// File names of the package's programs and of the package itself.
QString ClientFileName();
QString WatchdogFileName();
QString UpdaterFileName();
QString BrowserHostFileName();
QString PackageFileName();

/// The native-messaging host name the browser host answers to.
QString NativeHostName();
/// The browser-store id of the click-to-call extension.
QString ExtensionId();
/// Extensions allowed to reach the browser host: the store's and the build's extra ones.
QStringList AllowedExtensionIds();
/// The link schemes the client handles.
QStringList CallLinkSchemes();

} // namespace ks::installer::product
