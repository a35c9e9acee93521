import QtQuick

// The chat folders' "tabs" scene.
FoldersScene {
    scene: "tabs"
}
