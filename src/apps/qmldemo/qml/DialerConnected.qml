import QtQuick

// The dialer tab in the scene "connected".
DialerScene {
    scene: "connected"
}
