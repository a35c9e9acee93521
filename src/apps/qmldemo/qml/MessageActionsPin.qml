import QtQuick

// The question whether to pin a message, with a notice to the members.
MessageActionsScene {
    scene: "pin"
}
