import QtQuick

// The quick reaction picker of a message, opened from its reaction button.
MessageActionsScene {
    scene: "reactions"
}
