import QtQuick

// The forward dialog with its chats and employees.
MessageActionsScene {
    scene: "forward"
}
