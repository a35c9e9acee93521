import QtQuick

// The fonts of the interface: Roboto at scaled pixel sizes.
QtObject {
    readonly property string family: "Roboto"

    readonly property font text: Qt.font({ family: family, pixelSize: Scaling.scale(16) })
    readonly property font italicText: Qt.font({ family: family, pixelSize: Scaling.scale(16), italic: true })
    readonly property font smallText: Qt.font({ family: family, pixelSize: Scaling.scale(14) })
    readonly property font smallMediumText: Qt.font({ family: family, pixelSize: Scaling.scale(14), weight: Font.Medium })
    readonly property font smallItalicText: Qt.font({ family: family, pixelSize: Scaling.scale(14), italic: true })
    readonly property font verySmallText: Qt.font({ family: family, pixelSize: Scaling.scale(13) })
    readonly property font prettySmallText: Qt.font({ family: family, pixelSize: Scaling.scale(12) })
    readonly property font prettySmallMediumText: Qt.font({ family: family, pixelSize: Scaling.scale(12), weight: Font.Medium })
    readonly property font extraSmallBoldText: Qt.font({ family: family, pixelSize: Scaling.scale(11), weight: Font.Bold })
    readonly property font tinyText: Qt.font({ family: family, pixelSize: Scaling.scale(11) })
    readonly property font extraSmallText: Qt.font({ family: family, pixelSize: Scaling.scale(10) })
    readonly property font verySmallMediumText: Qt.font({ family: family, pixelSize: Scaling.scale(13), weight: Font.Medium })
    readonly property font prettySmallBoldText: Qt.font({ family: family, pixelSize: Scaling.scale(12), weight: Font.Bold })
    readonly property font verySmallBoldText: Qt.font({ family: family, pixelSize: Scaling.scale(13), weight: Font.Bold })
    readonly property font wizardHeader: Qt.font({ family: family, pixelSize: Scaling.scale(26), weight: Font.Medium })
    readonly property font control: Qt.font({ family: family, pixelSize: Scaling.scale(16), weight: Font.Medium })
    readonly property font inputControl: Qt.font({ family: family, pixelSize: Scaling.scale(16) })
    readonly property font menuControl: Qt.font({ family: family, pixelSize: Scaling.scale(15) })
    readonly property font title: Qt.font({ family: family, pixelSize: Scaling.scale(20), weight: Font.Medium })
    readonly property font normalTitle: Qt.font({ family: family, pixelSize: Scaling.scale(20) })
    readonly property font boldTitle: Qt.font({ family: family, pixelSize: Scaling.scale(20), weight: Font.Bold })
    readonly property font dialer: Qt.font({ family: family, pixelSize: Scaling.scale(22) })
    readonly property font dialerButton: Qt.font({ family: family, pixelSize: Scaling.scale(36) })
    readonly property font smallBoldText: Qt.font({ family: family, pixelSize: Scaling.scale(14), weight: Font.Bold })
    readonly property font largeTitle: Qt.font({ family: family, pixelSize: Scaling.scale(24), weight: Font.Medium })
    readonly property font dragTitle: Qt.font({ family: family, pixelSize: Scaling.scale(24), weight: Font.Light })
    readonly property font description: Qt.font({ family: family, pixelSize: Scaling.scale(14), weight: Font.Medium })
    readonly property font emptyChatTitle: Qt.font({ family: family, pixelSize: Scaling.scale(17), weight: Font.Medium })
    readonly property font emptyChatDescription: Qt.font({ family: family, pixelSize: Scaling.scale(15) })
    readonly property font boldInputControl: Qt.font({ family: family, pixelSize: Scaling.scale(16), weight: Font.Bold })
    readonly property font largeAvatarInitials: Qt.font({ family: family, pixelSize: Scaling.scale(30) })
}
