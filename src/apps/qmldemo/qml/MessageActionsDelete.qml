import QtQuick

// The question how to delete an own message.
MessageActionsScene {
    scene: "delete"
}
