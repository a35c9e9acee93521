import QtQuick

// The SMS mailing lists in the scene "wizard".
SmsListsScene {
    scene: "wizard"
}
