import QtQuick

// The shared-files dialog of the demo's project chat on its links tab.
MessageActionsScene {
    scene: "shared-links"
}
