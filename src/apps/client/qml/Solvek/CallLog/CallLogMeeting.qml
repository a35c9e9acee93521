pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.CallLog

// The card's part of a meeting or conference call: its participants and, for a recorded
// meeting, the materials of each recording to request, download and open.
ColumnLayout {
    id: meeting

    property bool isVcsCall: false
    property bool isVideoConference: false
    property var vcsMembers: []
    property var conferenceMembersNumbers: []
    property var callMessage: null
    readonly property alias membersCount: members.count
    readonly property alias recordsCount: recordList.count
    // The user's verdict on the AI materials of the shown meeting: "" until given.
    property string aiRating: ""

    onCallMessageChanged: meeting.aiRating = ""

    spacing: Theme.smallSpacing
    // Only as tall as its content: a layout fills by default.
    Layout.fillHeight: false

    CallMembersSortProxyModel {
        id: members

        isVcsCall: meeting.isVcsCall
        vcsMembers: meeting.isVcsCall ? meeting.vcsMembers : []
        conferenceMembersNumbers: meeting.isVcsCall ? [] : meeting.conferenceMembersNumbers
    }
    // Its base is a class template, which Qt 6.4's qmllint does not follow to QObject.
    CallRecordModel { // qmllint disable
        id: records

        call: meeting.isVcsCall ? meeting.callMessage : null
    }

    Label {
        objectName: "callLogMembersTitle"
        visible: members.count > 0 && (meeting.isVcsCall || meeting.isVideoConference)
        text: qsTr("Участники")
        font: Theme.fonts.smallMediumText
        color: Theme.colors.text
    }
    Repeater {
        model: (meeting.isVcsCall || meeting.isVideoConference) ? members : null

        delegate: RowLayout {
            id: member

            required property string name
            required property string initials
            required property string avatarId
            required property string contactId
            required property int status
            required property string statusDescription
            required property bool isGuest

            objectName: "callLogMember"
            Accessible.name: member.name
            Accessible.role: Accessible.ListItem
            Layout.fillWidth: true
            spacing: Theme.spacing

            ChatAvatar {
                objectName: "callLogMemberAvatar"
                Layout.preferredWidth: Theme.scale(32)
                Layout.preferredHeight: Theme.scale(32)
                avatarSize: Theme.scale(32)
                avatarId: member.avatarId
                contactId: member.contactId
                initials: member.initials
                status: member.status
                showStatus: true
                statusBorderColor: Theme.colors.primarySurface
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: member.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.smallText
                    color: Theme.colors.text
                }
                Label {
                    text: member.statusDescription
                    textFormat: Text.PlainText
                    font: Theme.fonts.prettySmallText
                    color: Theme.colors.secondaryText
                }
            }
            Label {
                visible: member.isGuest
                text: qsTr("Гость")
                font: Theme.fonts.prettySmallText
                color: Theme.colors.secondaryText
            }
        }
    }

    Label {
        objectName: "callLogMaterialsTitle"
        visible: meeting.isVcsCall && recordList.count > 0
        text: qsTr("Материалы")
        font: Theme.fonts.smallMediumText
        color: Theme.colors.text
        Accessible.name: text
        Accessible.description: qsTr("Срок хранения записей — 6 месяцев")

        ToolTip.visible: materialsHover.hovered
        ToolTip.text: qsTr("Срок хранения записей — 6 месяцев")

        HoverHandler {
            id: materialsHover
        }
    }
    Label {
        objectName: "callLogMeetingLimit"
        Layout.fillWidth: true
        visible: meeting.isVcsCall && records.vcsLimitReached
        text: qsTr("Нет доступных минут для расшифровки или конспекта. Обновите тариф и попробуйте еще раз.")
        wrapMode: Text.WordWrap
        font: Theme.fonts.prettySmallText
        color: Theme.colors.accentNegative
    }
    Repeater {
        id: recordList

        model: records

        delegate: ColumnLayout {
            id: record

            required property var item

            Layout.fillWidth: true
            spacing: 0

            Label {
                text: record.item.atTime
                textFormat: Text.PlainText
                font: Theme.fonts.prettySmallText
                color: Theme.colors.secondaryText
            }
            CallLogMaterial {
                Layout.fillWidth: true
                material: record.item.vcsRecord
            }
            CallLogMaterial {
                Layout.fillWidth: true
                visible: !records.vcsServiceNotConnected
                material: record.item.vcsTranscription
            }
            CallLogMaterial {
                Layout.fillWidth: true
                visible: !records.vcsServiceNotConnected
                material: record.item.vcsSummary
            }
        }
    }

    // Asked once the user has requested a transcription or summary of this meeting.
    RowLayout {
        objectName: "callLogAiRating"
        Layout.fillWidth: true
        visible: meeting.isVcsCall && records.shouldShowQualityFeedback && recordList.count > 0
        spacing: Theme.spacing

        Label {
            Layout.fillWidth: true
            text: meeting.aiRating === "" ? qsTr("Оцените расшифровку и конспект")
                : qsTr("Спасибо за оценку!")
            wrapMode: Text.WordWrap
            font: Theme.fonts.prettySmallText
            color: Theme.colors.secondaryText
        }
        Button {
            objectName: "callLogAiRatingGood"
            visible: meeting.aiRating === ""
            flat: true
            text: qsTr("Полезно")
            Accessible.name: text
            onClicked: meeting.rateAi("good", text)
        }
        Button {
            objectName: "callLogAiRatingBad"
            visible: meeting.aiRating === ""
            flat: true
            text: qsTr("Бесполезно")
            Accessible.name: text
            onClicked: meeting.rateAi("bad", text)
        }
    }

    function rateAi(verdict: string, feedback: string) {
        meeting.aiRating = verdict
        Tracker.sendEvent("vcs_ai_materials", "rate_" + verdict)
        // The recognition service's own record of the verdict, with the words chosen.
        Tracker.sendStats("vcsRecordsRecognitionFeedback", {
            value: verdict === "good" ? "like" : "dislike",
            data: JSON.stringify({ value: feedback })
        })
    }
}
