import QtQuick

// The chat list with the context menu of a group open.
ChatScene {
    scene: "menu"
}
