#include "qmlapp/qmlapp.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtQml/QQmlEngine>

#include "apiclient/apienvironment.h"
#include "kschat/callsfilter.h"
#include "kschat/records.h"
#include "qmlapp/sessionclient.h"
#include "qmlapp/typeregistry.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/guisettings.h"
#include "settings/config/config.h"
#include "settings/enums/settingsenums.h"
#include "settings/profilesettings/profilesettings.h"
#include "ui/chatavatarprovider.h"
#include "ui/emojihandler.h"
#include "ui/emojiprovider.h"
#include "ui/fileimageprovider.h"
#include "ui/fullavatarprovider.h"
#include "ui/messagelinkpreviewprovider.h"
#include "ui/messagepreviewprovider.h"
#include "ui/pasteimageprovider.h"
#include "ui/profileavatarprovider.h"

namespace QmlApp {

namespace {

QPointer<QQmlEngine> g_engine;

const QString kSettingsSection = QStringLiteral("Settings section is uncreatable type");
const QString kItemModel = QStringLiteral("Attempted to create AbstractItemModel");

} // namespace

void initQmlApp(QQmlEngine *engine, const Services &services)
{
    setupEngine(engine, services);
    setupIconTheme(services);
    registerTypes(services);
}

void setupEngine(QQmlEngine *engine, const Services &services)
{
    g_engine = engine;
    engine->addImportPath(QStringLiteral("qrc:/qml"));
    // The engine owns the providers; ids are matched without regard to case.
    engine->addImageProvider(
        QStringLiteral("avatar"), new ks::gui::ChatAvatarProvider(services.chat));
    engine->addImageProvider(
        QStringLiteral("preview"), new ks::gui::MessagePreviewProvider(services.chat));
    engine->addImageProvider(QStringLiteral("pasteImage"), new ks::gui::PasteImageProvider());
    engine->addImageProvider(QStringLiteral("emoji"), new ks::gui::EmojiProvider());
    engine->addImageProvider(
        QStringLiteral("linkPreview"), new ks::gui::MessageLinkPreviewProvider(services.chat));
    engine->addImageProvider(
        QStringLiteral("fileExtension"), new ks::gui::FileImageProvider(services.fileIcons));
    engine->addImageProvider(
        QStringLiteral("profileAvatar"), new ks::gui::ProfileAvatarProvider(services.chat));
    engine->addImageProvider(
        QStringLiteral("fullAvatar"), new ks::gui::FullAvatarProvider(services.chat));
}

void setupIconTheme(const Services &services)
{
    const ApplicationPath *path = services.config ? services.config->path() : nullptr;
    const QString icons =
        path && !path->icons().isEmpty() ? path->icons() : QStringLiteral(":/assets/icons/");
    QIcon::setThemeSearchPaths({ icons });
    QIcon::setThemeName(QStringLiteral("kavro"));
}

void registerTypes(const Services &services)
{
    // Solvek.Core
    if (services.config)
        registerSharedSingleton<Config>("Solvek.Core", "Config", services.config);
    if (services.appSettings)
        registerSharedSingleton<AppSettings>("Solvek.Core", "AppSettings", services.appSettings);
    if (services.login)
        registerSharedObject("Solvek.Core", "Login", services.login);
    if (services.settingsManager)
        registerSharedObject("Solvek.Core", "SettingsManager", services.settingsManager);
    if (services.noticeManager)
        registerSharedObject("Solvek.Core", "NoticeManager", services.noticeManager);
    if (services.reportConsent)
        registerSharedObject("Solvek.Core", "ReportConsent", services.reportConsent);

    // Kavro.Services
    if (services.videoCallManager)
        registerSharedObject("Kavro.Services", "VideoCallManager", services.videoCallManager);

    // Solvek.Client: pages make their own clients, which follow the hub's environment.
    registerCreatable<SessionClient>("Solvek.Client", "Client");
    qmlRegisterAnonymousType<ChatApi::ApiEnvironment>("Solvek.Client", 1);
    if (services.apiEnvironment)
        registerSharedSingleton<ChatApi::ApiEnvironment>(
            "Solvek.Client", "ApiEnvironment", services.apiEnvironment);

    // Solvek.Settings
    if (services.profileSettings)
        registerSharedSingleton<ProfileSettings>(
            "Solvek.Settings", "ProfileSettings", services.profileSettings);
    registerEnums(settings::staticMetaObject, "Solvek.Settings", "Settings",
        QStringLiteral("Settings enums is uncreatable type"));
    registerUncreatable<ChatSettings>("Solvek.Settings", "ChatSettings", kSettingsSection);
    registerUncreatable<LaunchSettings>("Solvek.Settings", "LaunchSettings", kSettingsSection);
    registerUncreatable<AddressBookSettings>(
        "Solvek.Settings", "AddressBookSettings", kSettingsSection);

    // Kavro.Utils
    registerUncreatable<QAbstractItemModel>("Kavro.Utils", "AbstractListModel", kItemModel);
    if (services.loginUtils)
        registerSharedObject("Kavro.Utils", "LoginUtils", services.loginUtils);

    // Solvek.Conversations
    registerCreatable<EmojiHandler>("Solvek.Conversations", "EmojiHandler");

    // Solvek.SmsLists
    registerUncreatable<QAbstractItemModel>("Solvek.SmsLists", "AbstractItemModel", kItemModel);

    // Solvek.CallsFilter
    registerEnums(ks::chat::CallsFilter::staticMetaObject, "Solvek.CallsFilter", "CallsFilter");

    qRegisterMetaType<ks::chat::PasswordSettings>("PasswordSettings");

    registerWindowTypes(services);
}

QQmlEngine *engine()
{
    return g_engine;
}

} // namespace QmlApp
