#pragma once

#include <QtCore/QObject>

namespace QmlApp {

/// The pages of the Settings tab; the numbers are also their places in the page stack.
namespace SettingsTab {
Q_NAMESPACE
enum Value : int {
    Profile = 0,
    Sip = 1,
    General = 2,
    DataControl = 3,
    Calls = 4,
    Chats = 5,
    Notifications = 6,
    Video = 7,
    Sound = 8,
    Devices = 9,
    Network = 10,
    Help = 11,
    Support = 12,
    About = 13,
    ChatsFoldersSettings = 14,
    FolderEditing = 15,
};
Q_ENUM_NS(Value)
} // namespace SettingsTab

} // namespace QmlApp
