import QtQuick

// The contacts tab in the scene "card".
ContactsScene {
    scene: "card"
}
