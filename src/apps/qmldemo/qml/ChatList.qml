import QtQuick

// The chat list with a pinned chat and unread badges.
ChatScene {
    scene: "list"
}
