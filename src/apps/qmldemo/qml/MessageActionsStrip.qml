import QtQuick

// The project chat's pinned messages as a strip above the messages.
MessageActionsScene {
    scene: "strip"
}
