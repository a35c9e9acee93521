import QtQuick

// The contacts tab in the scene "edit".
ContactsScene {
    scene: "edit"
}
