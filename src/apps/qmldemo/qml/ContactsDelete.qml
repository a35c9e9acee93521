import QtQuick

// The contacts tab in the scene "delete".
ContactsScene {
    scene: "delete"
}
