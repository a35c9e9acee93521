import QtQuick

// The customer inquiries tab: inwork.
KCCScene {
    scene: "inwork"
}
