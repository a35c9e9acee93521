/*
 * Prepares a QML engine and Qt's type registry for the client's pages, drawing on one
 * ClientContext. Control starts in initQmlApp: setupEngine stores the engine in g_engine and
 * installs the image providers, setupIconTheme picks the icon folder, and registerTypes reuses the
 * stored engine to import the native modules. Within registerTypes the order matters: singleton
 * holders are filled first, declared modules are imported next, and run-time registrations come
 * last. provideSingletons also works alone, with a null context, to empty the holders.
 */
#include "qmlapp/qmlapp.h"

#include <memory>

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "common/logger/logger.h"
#include "kschat/records.h"
#include "models/glue/glues.h"
#include "models/numbers/anynumber.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/loginform.h"
#include "qmlapp/services/callservices.h"
#include "qmlapp/services/tracker.h"
#include "qmlapp/singletoninstance.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/profilesettings/profilesettings.h"
#include "solvek/client/videocallmanager.h"
#include "solvek/ui/chatavatarprovider.h"
#include "solvek/ui/emojiprovider.h"
#include "solvek/ui/fileimageprovider.h"
#include "solvek/ui/fullavatarprovider.h"
#include "solvek/ui/messagelinkpreviewprovider.h"
#include "solvek/ui/messagepreviewprovider.h"
#include "solvek/ui/pasteimageprovider.h"
#include "solvek/ui/profileavatarprovider.h"
#include "webapi/apiclient/apienvironment.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

namespace {

// A QPointer, so it turns null when the engine is destroyed instead of dangling; it doesn't own
// the engine. A second setupEngine call replaces it.
QPointer<QQmlEngine> g_engine;

// One declared type of each QML module whose native types this library provides. A module
// registers its types when first imported; registerTypes imports each one before it adds the
// run-time registrations, because Qt does not run a module's own registration once the module
// holds any type (those added at run time included). A program that does not link a module
// (ksqml) would otherwise fail only where a page first imports it.
const struct
{
    const char *uri;
    // Looked up at version 1.0 under `uri`, so an entry must name a type the module declares for
    // that version; otherwise registerTypes logs a warning for it.
    const char *name;
} kDeclaredTypes[] = {
    { "Solvek.Core", "Config" },
    { "Kavro.Services", "VideoCallManager" },
    { "Solvek.Client", "Client" },
    { "Solvek.Settings", "ProfileSettings" },
    { "Kavro.Utils", "AbstractListModel" },
    { "Solvek.Conversations", "EmojiHandler" },
    { "Solvek.SmsLists", "AbstractItemModel" },
    { "Solvek.CallsFilter", "CallsFilter" },
    { "Kavro.Glue", "UiGlue" },
    { "Solvek.Interactions", "Interactions" },
    { "Solvek.Dialer", "CallHandler" },
    { "Solvek.MainWindow", "MainWindowHandler" },
    { "Solvek.Onboarding", "OnboardingHandler" },
};

// A hub object of a class this library does not link: QML sees the object's own meta-object.
// No engine deletes it.
void RegisterSharedObject(const char *uri, const char *name, QObject *object)
{
    // A null object leaves the name unregistered, so a page that uses it gets an unresolved name
    // rather than a singleton that is null.
    if (!object)
        return;
    // The callback runs later, once per engine, when QML first uses the name. Capturing a QPointer
    // means an object destroyed in the meantime yields null, not a dangling pointer.
    qmlRegisterSingletonType<QObject>(
        uri, 1, 0, name, [object = QPointer<QObject>(object)](QQmlEngine *, QJSEngine *) {
            // An engine takes ownership of what a singleton callback returns unless told
            // otherwise, and would delete the shared object along with itself.
            if (object)
                QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
            return object.data();
        });
}

} // namespace

void initQmlApp(QQmlEngine *engine, ClientContext &context)
{
    // Must precede registerTypes, which would otherwise find g_engine null and build a temporary
    // engine for its imports.
    setupEngine(engine, context);
    setupIconTheme(context);
    registerTypes(context);
}

void setupEngine(QQmlEngine *engine, const ClientContext &context)
{
    g_engine = engine;
    // Module names map to folders below this path: "Solvek.Core" is searched for in
    // qrc:/qml/Solvek/Core.
    engine->addImportPath(QStringLiteral("qrc:/qml"));
    // Read once: five of the providers below are constructed with this same pointer, so a source
    // the context hands out later doesn't reach those already installed.
    ks::gui::IChatSessionSource *chat = context.chatSource();
    // The engine owns the providers; ids are matched without regard to case.
    engine->addImageProvider(QStringLiteral("avatar"), new ks::gui::ChatAvatarProvider(chat));
    engine->addImageProvider(QStringLiteral("preview"), new ks::gui::MessagePreviewProvider(chat));
    engine->addImageProvider(QStringLiteral("pasteImage"), new ks::gui::PasteImageProvider());
    engine->addImageProvider(QStringLiteral("emoji"), new ks::gui::EmojiProvider());
    engine->addImageProvider(
        QStringLiteral("linkPreview"), new ks::gui::MessageLinkPreviewProvider(chat));
    engine->addImageProvider(
        QStringLiteral("fileExtension"), new ks::gui::FileImageProvider(context.fileIcons()));
    engine->addImageProvider(
        QStringLiteral("profileAvatar"), new ks::gui::ProfileAvatarProvider(chat));
    engine->addImageProvider(QStringLiteral("fullAvatar"), new ks::gui::FullAvatarProvider(chat));
}

void setupIconTheme(const ClientContext &context)
{
    const Config *config = context.config();
    // A missing config, a missing path object and an empty icons folder all lead to the same
    // fallback, the icon set built into the resources.
    const ApplicationPath *path = config ? config->path() : nullptr;
    const QString icons =
        path && !path->icons().isEmpty() ? path->icons() : QStringLiteral(":/assets/icons/");
    // Replaces the whole search list rather than adding to it. The theme is then looked for in the
    // subfolder "kavro" of this folder.
    QIcon::setThemeSearchPaths({ icons });
    QIcon::setThemeName(QStringLiteral("kavro"));
}

void provideSingletons(ClientContext *context)
{
    SingletonInstance<Config>::set(context ? context->config() : nullptr);
    SingletonInstance<AppSettings>::set(context ? context->appSettings() : nullptr);
    SingletonInstance<ProfileSettings>::set(context ? context->profile() : nullptr);
    SingletonInstance<ChatApi::ApiEnvironment>::set(context ? context->apiEnvironment() : nullptr);
    SingletonInstance<VideoCallManager>::set(context ? context->videoCalls() : nullptr);
    ClientContext::provideToQml(context);
    Tracker::provideToQml(context ? context->pageTracker() : nullptr);
    Glue::UiGlue::provideToQml(context ? context->ui() : nullptr);
    Glue::CallGlue::provideToQml(context ? context->callGlue() : nullptr);
    // The glue objects below are members of one Glues object, so their addresses are valid only as
    // long as it lives. The null test on each line avoids forming a member address from a null
    // pointer.
    Glue::Glues *glues = context ? context->glues() : nullptr;
    Glue::ErrorGlue::provideToQml(glues ? &glues->error : nullptr);
    Glue::TrackerServiceGlue::provideToQml(glues ? &glues->tracker : nullptr);
    Glue::StatusGlue::provideToQml(glues ? &glues->status : nullptr);
    Glue::MonitorGlue::provideToQml(glues ? &glues->monitor : nullptr);
    Glue::UtilityGlue::provideToQml(glues ? &glues->utility : nullptr);
    SingletonInstance<LoginForm>::set(context ? context->loginForm() : nullptr);
}

void registerTypes(ClientContext &context)
{
    provideSingletons(&context);
    {
        // The client's engine when there is one: a second engine would only cost start-up.
        std::unique_ptr<QQmlEngine> own;
        // Null when setupEngine hasn't run or its engine is already gone.
        QQmlEngine *loader = g_engine.data();
        if (!loader) {
            // Lives only until the end of this block. That is enough, since type registrations
            // belong to the process, not to the engine that triggered them.
            own = std::make_unique<QQmlEngine>();
            own->addImportPath(QStringLiteral("qrc:/qml"));
            loader = own.get();
        }
        for (const auto &type : kDeclaredTypes) {
            QQmlComponent module(loader);
            // The first entry becomes "import Solvek.Core", "import QtQml", "QtObject {}" on three
            // lines. Compiling it is what triggers the module's registration; the component is
            // never instantiated, and QtQml is there only to supply QtObject.
            module.setData(QStringLiteral("import %1\nimport QtQml\nQtObject {}")
                               .arg(QLatin1String(type.uri))
                               .toUtf8(),
                QUrl());
            // The first test catches an import that fails, the second a module that imports but
            // lacks the declared type. Either way start-up goes on with a warning.
            if (module.isError() || qmlTypeId(type.uri, 1, 0, type.name) < 0)
                LOG_WARN() << "QML module " << type.uri
                           << " is not linked into this program (it declares " << type.name << ')';
        }
    }

    // Both modules used here are listed in kDeclaredTypes, so their declared types are registered
    // by now. Another module that mixes declared types with run-time ones needs an entry there
    // too.
    RegisterSharedObject("Solvek.Core", "Login", context.loginObject());
    RegisterSharedObject("Solvek.Core", "SettingsManager", context.settingsManager());
    RegisterSharedObject("Solvek.Core", "NoticeManager", context.noticeManager());
    RegisterSharedObject("Solvek.Core", "ReportConsent", context.reportConsent());
    RegisterSharedObject("Kavro.Utils", "LoginUtils", context.loginUtils());

    // Registered without its namespace, so lookups by the plain string "PasswordSettings" find the
    // type.
    qRegisterMetaType<ks::chat::PasswordSettings>("PasswordSettings");
    AnyNumber::registerMetaTypes();

    provideWindowServices(&context);
}

QQmlEngine *engine()
{
    // Also null after the engine has been destroyed, so callers shouldn't keep the raw pointer.
    return g_engine;
}

} // namespace QmlApp
