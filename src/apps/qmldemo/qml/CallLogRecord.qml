import QtQuick

// The call-history tab in the scene "record".
CallLogScene {
    scene: "record"
}
