import QtQuick

// The SMS mailing lists in the scene "results".
SmsListsScene {
    scene: "results"
}
