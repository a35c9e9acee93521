#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtQml/qqml.h>

#include "qmlapp/services/audioplayer.h"
#include "qmlapp/services/authorization.h"
#include "qmlapp/services/balancemanager.h"
#include "qmlapp/services/callutils.h"
#include "qmlapp/services/csvphoneparser.h"
#include "qmlapp/services/cursorwrapper.h"
#include "qmlapp/services/debugcrash.h"
#include "qmlapp/services/frameratemonitor.h"
#include "qmlapp/services/imagetextpastechooser.h"
#include "qmlapp/services/loginmanager.h"
#include "qmlapp/services/microphonechecker.h"
#include "qmlapp/services/phoneorsipvalidator.h"
#include "qmlapp/services/promotions.h"
#include "qmlapp/services/qmlutils.h"
#include "qmlapp/services/servicechecker.h"
#include "qmlapp/services/textfieldintvalidator.h"
#include "qmlapp/services/tracker.h"
#include "qmlapp/services/updatestate.h"

// Kavro.Utils: the model base that pages name in property types, the interface utilities, the
// pages' analytics, the balance, the frame-rate probe, the field validators and the CSV phone
// list reader. The hub's login utilities of this
// module are registered at run time (QmlApp::registerTypes).
namespace QmlApp {

struct AbstractListModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_NAMED_ELEMENT(AbstractListModel)
    QML_UNCREATABLE("Attempted to create AbstractItemModel")
};

/// A new Utils for each engine, owned by it.
struct UtilsSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::Utils)
    QML_NAMED_ELEMENT(Utils)
    QML_SINGLETON
};

/// The tracker the client made; every engine sees the same one.
struct TrackerSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::Tracker)
    QML_NAMED_ELEMENT(Tracker)
    QML_SINGLETON

public:
    static Tracker *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Tracker::create(engine, js);
    }
};

/// A new CallUtils for each engine, over the client context; owned by the engine.
struct CallUtilsSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CallUtils)
    QML_NAMED_ELEMENT(CallUtils)
    QML_SINGLETON

public:
    static CallUtils *create(QQmlEngine *engine, QJSEngine *js)
    {
        return CallUtils::create(engine, js);
    }
};

/// A new Debug for each engine, owned by it.
struct DebugSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::Debug)
    QML_NAMED_ELEMENT(Debug)
    QML_SINGLETON
};

/// The login page's actions, over the client context.
struct LoginManagerSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::LoginManager)
    QML_NAMED_ELEMENT(LoginManager)
    QML_SINGLETON

public:
    static LoginManager *create(QQmlEngine *engine, QJSEngine *js)
    {
        return LoginManager::create(engine, js);
    }
};

/// One cursor wrapper for each engine, owned by it; the main window hands itself over.
struct CursorWrapperSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CursorWrapper)
    QML_NAMED_ELEMENT(CursorWrapper)
    QML_SINGLETON
};

struct ImageTextPasteChooserType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::ImageTextPasteChooser)
    QML_NAMED_ELEMENT(ImageTextPasteChooser)
};

struct MicrophonePermissionCheckerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::MicrophonePermissionChecker)
    QML_NAMED_ELEMENT(MicrophonePermissionChecker)
};

struct FrameRateMonitorType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::FrameRateMonitor)
    QML_NAMED_ELEMENT(FrameRateMonitor)
};

struct BalanceManagerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::BalanceManager)
    QML_NAMED_ELEMENT(BalanceManager)
};

struct TextFieldIntValidatorType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::TextFieldIntValidator)
    QML_NAMED_ELEMENT(TextFieldIntValidator)
};

struct PhoneOrSipValidatorType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::PhoneOrSipValidator)
    QML_NAMED_ELEMENT(PhoneOrSipValidator)
};

/// The update state of the window's banner and the About page, over the hub's update service.
struct UpdaterType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::Updater)
    QML_NAMED_ELEMENT(Updater)
};

struct CsvPhoneParserType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CsvPhoneParser)
    QML_NAMED_ELEMENT(CsvPhoneParser)
};

struct ServiceCheckerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::ServiceChecker)
    QML_NAMED_ELEMENT(ServiceChecker)
};

struct AuthorizationType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::Authorization)
    QML_NAMED_ELEMENT(Authorization)
};

/// Each page that shows a promotion makes its own.
struct PromotionsType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::Promotions)
    QML_NAMED_ELEMENT(Promotions)
};

/// The shared audio player's face for each engine, owned by it.
struct AudioPlayerSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::AudioPlayer)
    QML_NAMED_ELEMENT(AudioPlayer)
    QML_SINGLETON

public:
    static AudioPlayer *create(QQmlEngine *engine, QJSEngine *js)
    {
        return AudioPlayer::create(engine, js);
    }
};

} // namespace QmlApp
