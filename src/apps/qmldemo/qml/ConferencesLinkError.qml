import QtQuick

// The meetings tab in the scene "error".
ConferencesScene {
    scene: "error"
}
