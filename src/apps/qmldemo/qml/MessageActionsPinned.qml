import QtQuick

// The page of a chat's pinned messages.
MessageActionsScene {
    scene: "pinned"
}
