import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.CallLog
import Solvek.Contacts.Components as Contacts

// The card of the selected call: who, when, how long, and what can be done with it. It reads
// the roles of one proxy row through a model mapper.
Rectangle {
    id: card

    property CallLogSortProxyModel model
    property int row: -1
    readonly property bool hasCall: card.row >= 0 && mapper.currentItem !== null
    // The roles of the shown call, as the mapper writes them.
    readonly property alias roles: call

    signal callRequested(var numbers)
    signal messageRequested()
    signal contactRequested(string callId)
    signal callbackRequested(string ownNumber, string otherNumber)

    color: Theme.colors.primarySurface

    // The roles the card shows, by name (the mapper fills them).
    QtObject {
        id: call

        property string identifier
        property string displayData
        property string extendedDisplay
        property string callDescription
        property string callDuration
        property string extraInfo
        property string contactJob
        property string contactCompany
        property string initials
        property string avatarId
        property string contactId
        property int status: Utils.Undefined
        property string joinUrl
        property string profileNumber
        property string abonentNumber
        property bool isOutboundCall
        property bool isVideoConference
        property bool isVcsCall
        property bool isCallVisible
        property bool isSendMessageVisible
        property bool isShowContactVisible
        property bool isConferenceRoom
        property bool isCallBackVisible
        property bool isRecordedCall
        property bool isParticipatingInConference
        property var menuCallNumbers: []
        property var conferenceMembersNumbers: []
        property var vcsMembers: []
        property var callMessage: null
        property bool isVideoCallVisible
        property bool isActiveCall
        property bool isCurrentUserInVcs
        property bool isCallRecordPromoAvailable
        property bool isExternalAddressBookEditAvailable
        property bool callPresenceActiveCall
    }

    // What kind of call the card shows, above its title.
    readonly property string subtitle: !card.hasCall ? ""
        : call.isVideoConference ? qsTr("Видеовстреча")
        : call.isOutboundCall ? qsTr("Исходящий вызов") : qsTr("Входящий вызов")
    // A number without a card of its own can get one, unless it stands for a meeting; without
    // a number there is nothing to put on the new card.
    readonly property bool canCreateContact: !call.isShowContactVisible && !call.isVideoConference
        && !call.isVcsCall && call.abonentNumber !== ""
    // Only a plain https address of the meeting is offered as a link.
    readonly property string meetingLink: call.joinUrl !== "" ? actions.safeMeetingLink(call.joinUrl)
        : ""

    CallLogObjectMapper {
        id: mapper

        target: call
    }

    onRowChanged: mapper.prepareObject(card.model, card.row)
    onCallRequested: actions.makeCall()
    onMessageRequested: actions.makeMessage()
    onCallbackRequested: (ownNumber, otherNumber) => callbackDialog.openWith(ownNumber, otherNumber)

    Promotions {
        id: promotions
    }

    // The contact card's call-back dialog.
    Contacts.CallbackDialog {
        id: callbackDialog

        objectName: "callLogCallbackDialog"
        onCallback: (phoneNumber, abonentPhoneNumber) => CallUtils.makeCallback(phoneNumber,
            abonentPhoneNumber)
    }

    // The card's buttons act on the selected entry; its contact's presence is followed.
    CallLogActionsObjectWrapper {
        id: actions
    }

    Connections {
        target: card

        function onRowChanged() {
            actions.prepareObject(card.model, card.row)
            actions.setCallLogContact()
        }
    }
    onModelChanged: mapper.prepareObject(card.model, card.row)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        visible: card.hasCall
        spacing: Theme.spacing

        Label {
            objectName: "callLogCardSubtitle"
            text: card.subtitle
            font: Theme.fonts.smallMediumText
            color: Theme.colors.secondaryText
        }

        RowLayout {
            spacing: Theme.spacing

            ChatAvatar {
                objectName: "callLogCardAvatar"
                Layout.preferredWidth: Theme.scale(56)
                Layout.preferredHeight: Theme.scale(56)
                avatarSize: Theme.scale(56)
                avatarId: call.avatarId
                contactId: call.contactId
                initials: call.initials
                status: call.status
                showStatus: true
                statusBorderColor: Theme.colors.primarySurface
                type: (call.isVideoConference || call.isVcsCall) && call.avatarId === ""
                    ? Utils.Group : Utils.Private

                // The person is in a call right now.
                Rectangle {
                    objectName: "callLogCardInCallMark"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    width: Theme.scale(20)
                    height: width
                    radius: width / 2
                    visible: call.callPresenceActiveCall
                    color: Theme.colors.accentPositive
                    border.width: Theme.boldBorderWidth
                    border.color: Theme.colors.primarySurface

                    Icon {
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.tinySpacing
                        height: width
                        name: "icons/call"
                        color: "white"
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "callLogCardTitle"
                    Layout.fillWidth: true
                    text: call.displayData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.title
                    color: Theme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: call.extendedDisplay
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.fonts.smallText
                    color: Theme.colors.secondaryText
                }
            }
            IconButton {
                id: createContactButton

                objectName: "callLogCardCreateContact"
                visible: card.canCreateContact
                name: "icons/add-contact"
                toolTip: qsTr("Создать новый контакт")
                Accessible.name: toolTip
                onClicked: {
                    // A client of the external book only for those who may edit it.
                    if (call.isExternalAddressBookEditAvailable)
                        createContactMenu.popup(createContactButton, 0, createContactButton.height)
                    else
                        actions.createContact(true)
                }

                Menu {
                    id: createContactMenu

                    objectName: "callLogCardCreateContactMenu"

                    MenuItem {
                        objectName: "callLogCardCreatePersonal"
                        text: qsTr("Личный контакт")
                        Accessible.name: text
                        onTriggered: actions.createContact(true)
                    }
                    MenuItem {
                        objectName: "callLogCardCreateExternal"
                        text: qsTr("Клиент")
                        Accessible.name: text
                        onTriggered: actions.createContact(false)
                    }
                }
            }
        }

        RowLayout {
            spacing: Theme.smallSpacing

            IconButton {
                objectName: "callLogCardCall"
                visible: call.isCallVisible
                name: "icons/call"
                toolTip: qsTr("Позвонить")
                Accessible.name: toolTip
                onClicked: card.callRequested(call.menuCallNumbers)
            }
            IconButton {
                objectName: "callLogCardVideo"
                visible: call.isVideoCallVisible
                enabled: call.isActiveCall
                name: "icons/video-cam"
                toolTip: call.isVcsCall && call.isCurrentUserInVcs ? qsTr("Вернуться во встречу")
                    : qsTr("Присоединиться")
                Accessible.name: toolTip
                onClicked: actions.makeVideoCall()
            }
            IconButton {
                objectName: "callLogCardMessage"
                visible: call.isSendMessageVisible
                name: "icons/chat"
                toolTip: qsTr("Написать сообщение")
                Accessible.name: toolTip
                onClicked: card.messageRequested()
            }
            IconButton {
                objectName: "callLogCardContact"
                visible: call.isShowContactVisible && !call.isConferenceRoom
                name: "icons/contacts"
                toolTip: qsTr("Посмотреть карточку")
                Accessible.name: toolTip
                onClicked: card.contactRequested(call.identifier)
            }
        }

        Label {
            visible: call.contactJob !== ""
            text: call.contactJob
            textFormat: Text.PlainText
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        Label {
            visible: call.contactCompany !== ""
            text: call.contactCompany
            textFormat: Text.PlainText
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        Label {
            objectName: "callLogCardDescription"
            text: call.callDescription
            textFormat: Text.PlainText
            font: Theme.fonts.smallText
            color: Theme.colors.text
        }
        Label {
            objectName: "callLogCardDuration"
            Accessible.name: text
            visible: text !== ""
            text: call.callDuration
            textFormat: Text.PlainText
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        Label {
            visible: call.extraInfo !== ""
            text: call.extraInfo
            textFormat: Text.PlainText
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        Label {
            visible: call.isParticipatingInConference
            text: qsTr("Вы участвуете в конференции")
            font: Theme.fonts.smallText
            color: Theme.colors.accentPositive
        }
        Label {
            objectName: "callLogCardRecord"
            visible: call.isRecordedCall
            text: qsTr("Вызов записан")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        CallLogRecordPlayer {
            objectName: "callLogRecordPlayer"
            Layout.fillWidth: true
            visible: call.isRecordedCall
            model: card.model
            row: card.row
            actions: actions
        }
        RowLayout {
            objectName: "callLogRecordPromo"
            visible: call.isCallRecordPromoAvailable && promotions.showCallRecordPromo
            spacing: Theme.spacing

            Label {
                text: qsTr("Запись разговоров не\nподключена")
                font: Theme.fonts.smallText
                color: Theme.colors.secondaryText
            }
            Button {
                objectName: "callLogRecordPromoLink"
                flat: true
                text: qsTr("Подключить услугу")
                Accessible.name: text
                onClicked: promotions.activateCallRecordPromoLink()
            }
            IconButton {
                objectName: "callLogRecordPromoClose"
                name: "icons/clear"
                toolTip: qsTr("Закрыть")
                Accessible.name: toolTip
                onClicked: promotions.closeCallRecordPromo()
            }
        }
        RowLayout {
            objectName: "callLogCardJoinRow"
            visible: call.isVcsCall
            spacing: Theme.spacing

            Button {
                objectName: "callLogCardJoin"
                enabled: call.isActiveCall
                text: call.isCurrentUserInVcs ? qsTr("Вернуться во встречу") : qsTr("Присоединиться")
                Accessible.name: text
                onClicked: actions.makeVideoCall()
            }
        }
        Button {
            objectName: "callLogCardCallback"
            visible: call.isCallBackVisible
            text: qsTr("Заказать обратный звонок")
            Accessible.name: text
            onClicked: card.callbackRequested(call.profileNumber, call.abonentNumber)
        }
        ColumnLayout {
            visible: call.joinUrl !== ""

            Label {
                text: qsTr("Ссылка на встречу")
                font: Theme.fonts.smallMediumText
                color: Theme.colors.text
            }
            RowLayout {
                Label {
                    id: linkLabel

                    objectName: "callLogCardLink"
                    Layout.fillWidth: true
                    text: call.joinUrl
                    // Remote text: shown as it is, never as markup.
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font: Theme.fonts.smallText
                    color: card.meetingLink !== "" ? Theme.colors.accent : Theme.colors.secondaryText
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                    Accessible.onPressAction: linkLabel.open()

                    function open() {
                        if (card.meetingLink !== "")
                            actions.makeVideoCall()
                    }

                    MouseArea {
                        id: linkArea

                        objectName: "callLogCardLinkArea"
                        anchors.fill: parent
                        enabled: card.meetingLink !== ""
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: linkLabel.open()
                    }
                }
                IconButton {
                    objectName: "callLogCardCopyLink"
                    name: "icons/copy"
                    toolTip: qsTr("Скопировать ссылку на встречу")
                    Accessible.name: toolTip
                    onClicked: {
                        Utils.setClipboardText(call.joinUrl)
                        Utils.showNotification(Utils.Info, qsTr("Ссылка на встречу скопирована"), "")
                    }
                }
            }
        }
        CallLogMeeting {
            objectName: "callLogCardMeeting"
            Layout.fillWidth: true
            isVcsCall: call.isVcsCall
            isVideoConference: call.isVideoConference
            vcsMembers: call.vcsMembers
            conferenceMembersNumbers: call.conferenceMembersNumbers
            callMessage: call.callMessage
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
