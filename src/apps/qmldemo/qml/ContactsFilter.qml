import QtQuick

// The contacts tab in the scene "filter".
ContactsScene {
    scene: "filter"
}
