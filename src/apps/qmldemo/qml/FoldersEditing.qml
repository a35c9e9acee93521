import QtQuick

// The chat folders' "editing" scene.
FoldersScene {
    scene: "editing"
}
