import QtQuick

// The call-history tab in the scene "empty".
CallLogScene {
    scene: "empty"
}
