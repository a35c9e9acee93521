import QtQuick

// The contacts tab in the scene "search".
ContactsScene {
    scene: "search"
}
