import QtQuick

// The effect a shadowed item's layer draws. The shadow itself is loaded by address when the
// host is made, so that the effects library and its shader tools stay unloaded until a shadow
// is first shown instead of coming with the theme.
Item {
    id: host

    // The layer hands its texture over as "source".
    property var source
    property real offset
    property real blur
    property color shadowColor

    Loader {
        id: shadow

        anchors.fill: parent
        Component.onCompleted: shadow.setSource(Qt.resolvedUrl("ThemeDropShadow.qml"), {
            source: Qt.binding(() => host.source),
            verticalOffset: Qt.binding(() => host.offset),
            radius: Qt.binding(() => host.blur),
            color: Qt.binding(() => host.shadowColor)
        })
    }
}
