import QtQuick

// The meetings tab in the scene "rooms".
ConferencesScene {
    scene: "rooms"
}
