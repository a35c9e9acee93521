import QtQuick

// The dialer tab in the scene "transfer".
DialerScene {
    scene: "transfer"
}
