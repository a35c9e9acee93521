import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// One call of the history list: avatar, name (search match highlighted), time, kind and the
// marks of a hidden number, a held or a recorded call.
ItemDelegate {
    id: row

    required property int index
    required property string identifier
    required property string displayData
    required property string extendedDisplay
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

    contentItem: RowLayout {
        spacing: Theme.spacing

        Avatar {
            Layout.preferredWidth: Theme.scale(40)
            Layout.preferredHeight: Theme.scale(40)
            text: row.initials
            placeholderIcon: row.initials === "" ? (row.isVideoConference || row.isVcsCall
                ? "icons/chatlist-group" : "icons/call") : ""
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.tinySpacing

            RowLayout {
                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: row.displayData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.smallMediumText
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
                    // The kind icon; a call glyph tinted by kind stands in where the set has none.
                    name: "icons/call"
                    color: row.isMissedCall ? Theme.colors.accentNegative
                                            : row.isOutboundCall ? Theme.colors.accentPositive
                                                                 : Theme.colors.secondaryText
                    rotation: row.isOutboundCall ? 0 : 180
                }
                Label {
                    Layout.fillWidth: true
                    text: row.extendedDisplay
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.prettySmallText
                    color: Theme.colors.secondaryText
                }
                Label {
                    objectName: "clirMark"
                    visible: row.isCLIR
                    text: "АОН"
                    font: Theme.fonts.tinyText
                    color: Theme.colors.secondaryText
                    Accessible.name: qsTr("Включена услуга Анти-АОН")
                }
                Icon {
                    objectName: "holdMark"
                    visible: row.isOnHoldCall
                    name: "icons/voice-pause"
                    Accessible.name: qsTr("Вызов на удержании")
                }
                Icon {
                    objectName: "recordMark"
                    visible: row.isRecordedCall || row.isVcsRecorded
                    name: row.isVoiceMailCall ? "icons/voicemail" : "icons/rec-enable"
                    Accessible.name: qsTr("Вызов записан")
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
