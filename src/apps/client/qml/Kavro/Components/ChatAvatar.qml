import QtQuick
import Kavro.Theme
import Kavro.Utils

// The avatar of a person or chat: the downloaded picture, else initials or a picture of
// the chat's kind on a coloured disc, else the default face, with an optional presence dot.
Item {
    id: root

    property string contactId
    property string avatarId
    property string initials
    property font initialsFont: Theme.fonts.smallText
    property bool showStatus: false
    property bool showDefaultContactAvatar: true
    property bool showDefaultVcsAvatar: false
    property int status: Utils.Undefined
    property int type: Utils.Private
    property string imagePath
    property color color: Theme.colors.accentPositive
    property bool clickable: false
    property int avatarSize: Theme.avatarSize
    property int imageSize: imagePath !== "" ? 0.7 * avatarSize : avatarSize
    property bool customImageSize: false
    property bool isFavorite: false
    property color statusBorderColor: Theme.colors.primarySurface
    property string chatSource
    property int statusCircleHorizontalPadding: 12
    property int statusCircleVerticalPadding: 12
    property int statusCircleRadius: 12
    property int statusCircleBorderWidth: Theme.boldBorderWidth
    readonly property alias avatarSource: picture.source

    // 0 picture, 1 disc with initials or image, 2 default face, 3 nothing.
    readonly property int face: {
        if (avatarId !== "" && picture.status === Image.Ready)
            return 0
        if (initials !== "" || isFavorite || imagePath !== "" || type !== Utils.Private)
            return 1
        if (type === Utils.Private && contactId !== "" && showDefaultContactAvatar)
            return 2
        return 3
    }
    readonly property color discColor: contactId !== ""
        ? Utils.getAvatarColor(contactId, Theme.dark) : color
    readonly property bool showsInitials: imagePath === "" && type === Utils.Private && !isFavorite
        && initials !== ""
    readonly property string discImage: {
        if (face === 2)
            return Theme.image("chat/chat_avatar_default.svg")
        if (imagePath !== "")
            return Theme.image(imagePath)
        if (showDefaultVcsAvatar)
            return Theme.image("callLog/vcs-meeting.svg")
        if (isFavorite)
            return Theme.image("chat/favorite.png")
        switch (type) {
        case Utils.System:
            return Theme.image("chat/system_chat.png")
        case Utils.Group:
            return Theme.image("chat/group_default.png")
        case Utils.Channel:
            return Theme.image("chat/channel_default.svg")
        }
        return ""
    }

    signal clicked

    implicitWidth: avatarSize
    implicitHeight: avatarSize

    Image {
        id: picture

        anchors.fill: parent
        visible: root.face === 0
        source: root.avatarId !== "" ? "image://avatar/" + root.avatarId : ""
        sourceSize.width: root.avatarSize
        sourceSize.height: root.avatarSize
        asynchronous: true
        smooth: true
    }

    Circle {
        id: disc

        radius: root.avatarSize
        visible: root.face === 1 || root.face === 2
        color: root.discColor

        Text {
            anchors.centerIn: parent
            visible: root.face === 1 && root.showsInitials
            text: root.initials
            font: root.initialsFont
            color: "white"
            textFormat: Text.PlainText
        }

        Image {
            anchors.centerIn: parent
            visible: !(root.face === 1 && root.showsInitials) && source !== ""
            width: root.imageSize
            height: root.imageSize
            source: visible || root.face === 2 ? root.discImage : ""
            sourceSize: root.customImageSize ? Qt.size(root.imageSize, root.imageSize)
                : (root.type === Utils.System || root.isFavorite) ? undefined
                : Qt.size(2 * root.imageSize, 2 * root.imageSize)
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }

    Image {
        id: sourceMark

        x: 0
        y: 0
        width: Theme.smallIconSize
        height: Theme.smallIconSize
        visible: root.chatSource !== "" && status === Image.Ready
        source: root.chatSource !== "" ? Theme.image("kcc/" + root.chatSource + ".svg") : ""
        sourceSize.width: width
        sourceSize.height: height
    }

    Circle {
        x: disc.width - root.statusCircleHorizontalPadding
        y: disc.height - root.statusCircleVerticalPadding
        radius: root.statusCircleRadius
        visible: root.showStatus && root.face !== 3 && root.status !== Utils.Undefined
            && root.status !== Utils.Offline
        border.width: root.statusCircleBorderWidth
        border.color: root.statusBorderColor
        color: {
            switch (root.status) {
            case Utils.Online:
                return Theme.colors.accentPositive
            case Utils.Occupied:
                return Theme.colors.accentNegative
            case Utils.Away:
                return Theme.colors.accentWarning
            }
            return Theme.colors.primarySurface
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.clickable && root.face !== 3
        acceptedButtons: Qt.LeftButton
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.clicked()
    }
}
