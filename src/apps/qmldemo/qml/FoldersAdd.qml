import QtQuick

// The chat folders' "add" scene.
FoldersScene {
    scene: "add"
}
