import QtQuick

// Two messages selected above the selection panel.
MessageActionsScene {
    scene: "selection"
}
