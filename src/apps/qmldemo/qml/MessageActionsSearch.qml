import QtQuick

// The search in the chat at the first of two matches.
MessageActionsScene {
    scene: "search"
}
