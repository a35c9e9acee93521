import QtQuick

// The customer inquiries tab: search.
KCCScene {
    scene: "search"
}
