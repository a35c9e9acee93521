import QtQuick

// The SMS mailing lists in the scene "messages".
SmsListsScene {
    scene: "messages"
}
