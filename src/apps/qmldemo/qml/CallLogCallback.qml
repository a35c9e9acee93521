import QtQuick

// The call-history tab in the scene "callback".
CallLogScene {
    scene: "callback"
}
