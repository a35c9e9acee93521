import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// One call of the history list: avatar, name (search match highlighted), time, kind and the
// marks of a hidden number, a held or a recorded call.
ItemDelegate {
    id: row

    required property int index
    required property string identifier
    required property string displayData
    required property string extendedDisplay
    required property string displayDataFilter
    required property string extendedDisplayFilter
    required property string avatarId
    required property string contactId
    required property int status
    required property string callDateTimeStr
    required property string initials
    required property string iconPath
    required property string extraInfo
    required property bool isMissedCall
    required property bool isOutboundCall
    required property bool wasMissedAndRecalled
    required property bool isVideoConference
    required property bool isVcsCall
    required property bool isCLIR
    required property bool isOnHoldCall
    required property bool isRecordedCall
    required property bool isVcsRecorded
    required property bool isVoiceMailCall
    property bool current: false

    signal contextMenuRequested(real x, real y)

    objectName: "callLogRow_" + row.identifier
    Accessible.name: row.displayData
    Accessible.role: Accessible.ListItem
    implicitHeight: Theme.implicitDelegateHeight + (row.extraInfo !== "" ? Theme.largeSpacing : 0)
    highlighted: row.current

    background: Rectangle {
        color: row.current ? Theme.colors.listItemSelected
                           : row.hovered ? Theme.colors.listItemHover : "transparent"
    }

    // Created at once on purpose: the row's marks and labels are reached by id.
    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.spacing

        ChatAvatar {
            objectName: "callLogRowAvatar"
            Layout.preferredWidth: Theme.avatarSize
            Layout.preferredHeight: Theme.avatarSize
            avatarId: row.avatarId
            contactId: row.contactId
            initials: row.initials
            status: row.status
            showStatus: true
            statusBorderColor: Theme.colors.primarySurface
            // A meeting without a picture of its own shows the group face.
            type: (row.isVideoConference || row.isVcsCall) && row.avatarId === ""
                ? Utils.Group : Utils.Private
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.tinySpacing

            RowLayout {
                Layout.fillWidth: true

                Label {
                    id: nameLabel

                    objectName: "callLogRowName"
                    Layout.fillWidth: true
                    // Names and numbers come from outside: the highlighter escapes them.
                    text: Utils.getHighlightedText(row.displayData, row.displayDataFilter,
                        Theme.fonts.smallMediumText, Theme.colors.searchMatchBackground,
                        nameLabel.width, Theme.colors.white)
                    textFormat: Text.RichText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.fonts.smallMediumText
                    Accessible.name: row.displayData
                    color: row.isMissedCall && !row.wasMissedAndRecalled
                        ? Theme.colors.accentNegative : Theme.colors.text
                }
                Label {
                    text: row.callDateTimeStr
                    textFormat: Text.PlainText
                    font: Theme.fonts.prettySmallText
                    color: Theme.colors.secondaryText
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.smallSpacing

                Icon {
                    objectName: "callLogRowKind"
                    name: row.iconPath
                    color: row.iconPath.indexOf("missed") >= 0 || row.iconPath.endsWith("-red")
                        ? Theme.colors.accentNegative
                        : row.iconPath.endsWith("-green") ? Theme.colors.accentPositive
                                                          : Theme.colors.secondaryText
                }
                Label {
                    id: secondLine

                    objectName: "callLogRowSecondLine"
                    Layout.fillWidth: true
                    text: Utils.getHighlightedText(row.extendedDisplay, row.extendedDisplayFilter,
                        Theme.fonts.prettySmallText, Theme.colors.searchMatchBackground,
                        secondLine.width, Theme.colors.white)
                    textFormat: Text.RichText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.fonts.prettySmallText
                    color: Theme.colors.secondaryText
                    Accessible.name: row.extendedDisplay
                }
                IconWithToolTip {
                    objectName: "clirMark"
                    visible: row.isCLIR
                    name: "icons/clir"
                    color: Theme.colors.secondaryText
                    text: qsTr("Включена услуга Анти-АОН")
                    Accessible.name: text
                }
                IconWithToolTip {
                    objectName: "holdMark"
                    visible: row.isOnHoldCall
                    name: "icons/call-pause"
                    color: Theme.colors.secondaryText
                    text: qsTr("Вызов на удержании")
                    Accessible.name: text
                }
                IconWithToolTip {
                    objectName: "recordMark"
                    visible: row.isRecordedCall || row.isVcsRecorded
                    name: row.isVoiceMailCall ? "icons/voicemail" : "icons/rec-enable"
                    color: Theme.colors.secondaryText
                    text: qsTr("Вызов записан")
                    Accessible.name: text
                }
            }

            Label {
                Layout.fillWidth: true
                visible: row.extraInfo !== ""
                text: row.extraInfo
                textFormat: Text.PlainText
                font: Theme.fonts.prettySmallText
                color: Theme.colors.secondaryText
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => row.contextMenuRequested(point.position.x, point.position.y)
    }
}
