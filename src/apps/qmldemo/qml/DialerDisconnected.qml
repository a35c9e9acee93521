import QtQuick

// The dialer tab in the scene "disconnected".
DialerScene {
    scene: "disconnected"
}
