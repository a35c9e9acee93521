import QtQuick

// The meetings tab in the scene "link".
ConferencesScene {
    scene: "link"
}
