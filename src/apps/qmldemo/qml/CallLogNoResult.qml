import QtQuick

// The call-history tab in the scene "noresult".
CallLogScene {
    scene: "noresult"
}
