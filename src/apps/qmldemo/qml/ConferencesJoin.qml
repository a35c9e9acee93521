import QtQuick

// The meetings tab in the scene "join".
ConferencesScene {
    scene: "join"
}
