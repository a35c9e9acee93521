import QtQuick

// The call-history tab in the scene "range".
CallLogScene {
    scene: "range"
}
