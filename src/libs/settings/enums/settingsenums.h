#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

#include <settings/kssettings_export.h>

/// Enumerations shared by the settings groups and the client; their names are known to
/// QML and to debug output through the meta-object system.
namespace settings {
Q_NAMESPACE_EXPORT(KSSETTINGS_EXPORT)
// Several enumerations share key names (Unknown); QML reaches the scoped ones only through
// their enumeration's name (Settings.RenderingOption.Software), so none overwrites another.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum MainWindowTab {
    MainWindowTab_Contacts = 1,
    MainWindowTab_History = 2,
    MainWindowTab_Settings = 3,
    MainWindowTab_CallLog = 4,
    MainWindowTab_Dialer = 5,
    MainWindowTab_Onboard = 6,
    MainWindowTab_Treatment = 7,
    MainWindowTab_Login = 8,
    MainWindowTab_Conferences = 9,
    MainWindowTab_SmsList = 10,
    MainWindowTab_AutoAttendant = 11,
    MainWindowTab_VideoConferences = 12,
    MainWindowTab_Unset = 13,
};
Q_ENUM_NS(MainWindowTab)

enum class EmailNotification {
    TurnOff = 0,
    EveryDay = 1,
    EveryThreeDays = 2,
    EveryWeek = 3,
};
Q_ENUM_NS(EmailNotification)

enum class ToneLocale {
    RU = 1,
    UK = 2,
    US = 3,
};
Q_ENUM_NS(ToneLocale)

enum class IncomingCallsDuringActiveCallType {
    Show = 0,
    Drop = 1,
    Hide = 2,
};
Q_ENUM_NS(IncomingCallsDuringActiveCallType)

enum class AudioDeviceType {
    Microphone = 1,
    Speaker = 2,
    RingtoneSpeaker = 3,
};
Q_ENUM_NS(AudioDeviceType)

// The key names are the texts stored in the profile's tone list.
enum class Tone {
    ringback = 1,
    busy = 2,
    overload = 3,
    failed = 4,
    hold = 5,
    incoming = 6,
    dialing = 7,
    dropped = 8,
    none = 9,
};
Q_ENUM_NS(Tone)

enum class LocalPortType {
    Static = 1,
    Dynamic = 2,
};
Q_ENUM_NS(LocalPortType)

enum class DTMFType {
    RFC2833 = 1,
    Inband = 2,
    INFO = 3,
};
Q_ENUM_NS(DTMFType)

enum class JitterBufferType {
    Adaptive = 1,
    Fixed = 2,
};
Q_ENUM_NS(JitterBufferType)

enum class AddressBookContactType {
    Employee = 0,
    Personal = 1,
    ConfRoom = 2,
    Favorite = 3,
    External = 4,
    Unknown = 5,
};
Q_ENUM_NS(AddressBookContactType)

enum class ContactNumberType {
    Home = 0,
    Work = 1,
    Mobile = 2,
    Main = 3,
    HomeFax = 4,
    WorkFax = 5,
    Fax = 6,
    Inner = 7,
    Sip = 8,
    Skype = 9,
    Other = 10,
    EMail = 11,
    Unknown = 12,
};
Q_ENUM_NS(ContactNumberType)

enum class RenderingOption {
    UseOpenGLES = 0,
    UseDesktopOpenGL = 1,
    Software = 2,
    Default = 3,
    OpenVG = 4,
    Direct3D = 5,
    Vulkan = 6,
    Metal = 7,
};
Q_ENUM_NS(RenderingOption)

// System is stored as "Auto".
enum class ColorTheme {
    Light = 0,
    Dark = 1,
    System = 2,
};
Q_ENUM_NS(ColorTheme)

using AddressBookContactTypes = QList<AddressBookContactType>;

} // namespace settings
