import QtQuick

// The SMS mailing lists in the scene "welcome".
SmsListsScene {
    scene: "welcome"
}
