import QtQuick

// The shared-files dialog of the demo's project chat on its files tab.
MessageActionsScene {
    scene: "shared-files"
}
