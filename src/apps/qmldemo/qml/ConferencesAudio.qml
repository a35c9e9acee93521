import QtQuick

// The meetings tab in the scene "audio".
ConferencesScene {
    scene: "audio"
}
