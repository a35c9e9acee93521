import QtQuick

// A group chat's messages with a message's menu open.
MessageActionsScene {
    scene: "menu"
}
