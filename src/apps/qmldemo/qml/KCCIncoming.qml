import QtQuick

// The customer inquiries tab: incoming.
KCCScene {
    scene: "incoming"
}
