/*
 * Makes the settings classes and enumerations known to QML in three ways. ProfileSettings is a
 * singleton supplied by SingletonInstance; the sections and the media settings are named but
 * refuse creation, so QML can only use objects that C++ hands it; the handlers and list models can
 * be declared directly in pages. The enumerations come from foreign namespaces, each through a
 * small namespace of its own. Apart from the one create function, everything here is registration
 * data with no run-time state.
 */
#pragma once

#include <QtQml/qqml.h>

#include "libks/settings/mediasettings.h"
#include "qmlapp/services/updatestate.h"
#include "qmlapp/settings/aboutpagehandler.h"
#include "qmlapp/settings/callspagehandler.h"
#include "qmlapp/settings/calltoprotocolsmodel.h"
#include "qmlapp/settings/chatpagehandler.h"
#include "qmlapp/settings/codecsmodel.h"
#include "qmlapp/settings/datacontrolpagehandler.h"
#include "qmlapp/settings/generalpagehandler.h"
#include "qmlapp/settings/languagemodel.h"
#include "qmlapp/settings/networkpagehandler.h"
#include "qmlapp/settings/settingshandler.h"
#include "qmlapp/settings/settingstab.h"
#include "qmlapp/settings/soundpagehandler.h"
#include "qmlapp/settings/supportpagehandler.h"
#include "qmlapp/singletoninstance.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/enums/settingsenums.h"
#include "settings/profilesettings/profilesettings.h"

// Solvek.Settings: the current profile's settings, the settings enumerations ("Settings.Key")
// and the settings sections, which pages only read through their roots.
namespace QmlApp {

struct ProfileSettingsSingleton
{
    Q_GADGET
    QML_FOREIGN(ProfileSettings)
    QML_NAMED_ELEMENT(ProfileSettings)
    QML_SINGLETON

public:
    // The engine calls this once, at its first use of ProfileSettings. The text passed on repeats
    // the QML element name, so a rename has to change both.
    static ProfileSettings *create(QQmlEngine *, QJSEngine *engine)
    {
        return SingletonInstance<ProfileSettings>::create(engine, "ProfileSettings");
    }
};

/// The states of the update banner and of the About page's check button
/// ("UpdateVersionState.Version_Available").
namespace UpdateVersionStateEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::UpdateVersionState)
QML_NAMED_ELEMENT(UpdateVersionState)
} // namespace UpdateVersionStateEnums

namespace SettingsEnums {
// QML type names must begin with a capital letter, so the lower-case C++ namespace settings is
// published as Settings. Renaming the element would break every QML expression of the form
// Settings.Key.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(settings)
QML_NAMED_ELEMENT(Settings)
} // namespace SettingsEnums

struct ChatSettingsSection
{
    // The name is still needed although creation is refused: QML can then declare a property of
    // type ChatSettings and have its members checked. Writing ChatSettings {} fails with the
    // message below. The other sections follow the same pattern.
    Q_GADGET
    QML_FOREIGN(ChatSettings)
    QML_NAMED_ELEMENT(ChatSettings)
    QML_UNCREATABLE("Settings section is uncreatable type")
};

struct LaunchSettingsSection
{
    Q_GADGET
    QML_FOREIGN(LaunchSettings)
    QML_NAMED_ELEMENT(LaunchSettings)
    QML_UNCREATABLE("Settings section is uncreatable type")
};

struct AddressBookSettingsSection
{
    Q_GADGET
    QML_FOREIGN(AddressBookSettings)
    QML_NAMED_ELEMENT(AddressBookSettings)
    QML_UNCREATABLE("Settings section is uncreatable type")
};

struct DialogSettingsSection
{
    Q_GADGET
    QML_FOREIGN(DialogSettings)
    QML_NAMED_ELEMENT(DialogSettings)
    QML_UNCREATABLE("Settings section is uncreatable type")
};

struct SoundSettingsSection
{
    Q_GADGET
    QML_FOREIGN(SoundSettings)
    QML_NAMED_ELEMENT(SoundSettings)
    QML_UNCREATABLE("Settings section is uncreatable type")
};

// The Settings tab and its pages' handlers; pages make their own ("CallsPageHandler {}").
struct SettingsHandlerType
{
    // With a name and no QML_UNCREATABLE, QML builds the object through the class's default
    // constructor. The class has to keep one: a constructor that requires arguments would make the
    // type uncreatable from QML, and pages declaring it would fail to load. The same holds for the
    // handlers and models below that are registered this way.
    Q_GADGET
    QML_FOREIGN(QmlApp::SettingsHandler)
    QML_NAMED_ELEMENT(SettingsHandler)
};

struct CallsPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CallsPageHandler)
    QML_NAMED_ELEMENT(CallsPageHandler)
};

struct ChatPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::ChatPageHandler)
    QML_NAMED_ELEMENT(ChatPageHandler)
};

struct SoundPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::SoundPageHandler)
    QML_NAMED_ELEMENT(SoundPageHandler)
};

/// The devices in use and the sound server's levels of them, as the Sound page shows them.
struct MediaSettingsType
{
    // Uncreatable rather than anonymous, so QML can name the type in a property while the object
    // itself still has to come from C++.
    Q_GADGET
    QML_FOREIGN(ks::settings::MediaSettings)
    QML_NAMED_ELEMENT(MediaSettings)
    QML_UNCREATABLE("The client makes the media settings at sign-in.")
};

struct CodecsModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CodecsModel)
    QML_NAMED_ELEMENT(CodecsModel)
};

struct AboutPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::AboutPageHandler)
    QML_NAMED_ELEMENT(AboutPageHandler)
};

struct DataControlPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::DataControlPageHandler)
    QML_NAMED_ELEMENT(DataControlPageHandler)
};

struct GeneralPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::GeneralPageHandler)
    QML_NAMED_ELEMENT(GeneralPageHandler)
};

struct LanguageModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::LanguageModel)
    QML_NAMED_ELEMENT(LanguageModel)
};

struct CallToProtocolsModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CallToProtocolsModel)
    QML_NAMED_ELEMENT(CallToProtocolsModel)
};

struct NetworkPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::NetworkPageHandler)
    QML_NAMED_ELEMENT(NetworkPageHandler)
};

struct SupportPageHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::SupportPageHandler)
    QML_NAMED_ELEMENT(SupportPageHandler)
};

// The pages' enumerations ("SettingsTab.Calls", "DtmfType.Inband").
namespace SettingsTabEnums {
// Each enumeration namespace gets a separate wrapper because one wrapper carries one foreign
// target and one element name. A new enumerator inside an exported enumeration needs no change
// here, while a new namespace needs its own wrapper.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::SettingsTab)
QML_NAMED_ELEMENT(SettingsTab)
} // namespace SettingsTabEnums

namespace IncomingCallsDuringActiveCallTypeEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::IncomingCallsDuringActiveCallType)
QML_NAMED_ELEMENT(IncomingCallsDuringActiveCallType)
} // namespace IncomingCallsDuringActiveCallTypeEnums

namespace AcousticSignalTypeEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::AcousticSignalType)
QML_NAMED_ELEMENT(AcousticSignalType)
} // namespace AcousticSignalTypeEnums

namespace DtmfTypeEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::DtmfType)
QML_NAMED_ELEMENT(DtmfType)
} // namespace DtmfTypeEnums

namespace JitterBufferTypeEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::JitterBufferType)
QML_NAMED_ELEMENT(JitterBufferType)
} // namespace JitterBufferTypeEnums

namespace ChatSendingTypeEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::ChatSendingType)
QML_NAMED_ELEMENT(ChatSendingType)
} // namespace ChatSendingTypeEnums

namespace ReportReasonsEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::ReportReasons)
QML_NAMED_ELEMENT(ReportReasons)
} // namespace ReportReasonsEnums

} // namespace QmlApp
