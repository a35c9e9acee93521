import QtQuick

// The chat folders' "settings" scene.
FoldersScene {
    scene: "settings"
}
