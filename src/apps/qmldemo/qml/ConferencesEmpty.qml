import QtQuick

// The meetings tab in the scene "empty".
ConferencesScene {
    scene: "empty"
}
