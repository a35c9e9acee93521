import QtQuick

// The chat's shared files and links while none were sent.
MessageActionsScene {
    scene: "shared"
}
