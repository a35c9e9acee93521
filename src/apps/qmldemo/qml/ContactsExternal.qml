import QtQuick

// The contacts tab showing a directory contact beside the list, in the scene "external".
ContactsScene {
    scene: "external"
}
