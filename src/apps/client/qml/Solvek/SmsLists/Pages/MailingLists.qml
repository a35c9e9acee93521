pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components as KC
import Kavro.Theme
import Kavro.Utils
import Solvek.Client
import Solvek.SmsLists
import Solvek.SmsLists.Components

// The mailing lists in the sidebar and the open list: its messages and input, one message's
// delivery ("progress") or its recipients ("edit").
Item {
    id: root

    property Client client: null
    property int maxPhoneNumbers: 100
    // The application's updater, for the update promotion under the lists.
    property Updater updater: null
    readonly property bool empty: !root.listsModel.busy && root.listsModel.count === 0
    readonly property bool loading: root.listsModel.busy && root.listsModel.count === 0
    readonly property int numberCount: listView.currentIndex >= 0
        ? root.listsModel.data(root.listsModel.get(listView.currentIndex), "numberCount") : 0
    property string view: "messages"
    // The personal account's sender-name page; signed in, the promotions open it with a ticket.
    readonly property string senderNamePage: "https://my.kavro.example/?redirect_controller=additional-settings&redirect_action=sms"
    property string title: ""

    signal startWizard

    function openList(row: int) {
        const index = root.listsModel.get(row)
        const identifier = root.listsModel.data(index, "identifier")
        if (!identifier) {
            root.messageModel.account = ""
            root.title = ""
        } else if (identifier !== root.messageModel.account) {
            root.messageModel.account = identifier
            root.title = root.listsModel.data(index, "topic")
        }
        root.show("messages")
    }

    function createList(topic: string, phoneNumbers: var, message: string) {
        root.listsModel.createList(topic, phoneNumbers, message)
    }

    function showProgress(message: var) {
        root.resultsModel.message = message
        root.show("progress")
    }

    function show(view: string) {
        if (root.view === view)
            return
        if (root.view === "edit")
            recipients.save()
        root.view = view
        root.resultsModel.running = view === "progress"
    }

    function requestWizard() {
        Tracker.sendEvent("group_sms", "create")
        root.startWizard()
    }

    readonly property SmsListsModel listsModel: SmsListsModel {
        client: root.client
        onListCreated: (account) => {
            const row = root.listsModel.indexOf(account)
            if (row >= 0)
                listView.currentIndex = row
        }
        onSendMessage: (account, message) => {
            root.messageModel.sendSmsMessage(account, message)
            promotions.recalculatePromoVisibility()
        }
    }

    readonly property SmsMessageModel messageModel: SmsMessageModel {
        client: root.client
        onAccountChanged: input.clear()
    }

    readonly property SmsResultModel resultsModel: SmsResultModel {
        client: root.client
    }

    Promotions {
        id: promotions
    }

    Connections {
        target: root.client

        function onReadyChanged() {
            listView.currentIndex = -1
            root.show("messages")
        }
    }

    onLoadingChanged: {
        if (!root.loading && root.listsModel.count > 0 && listView.currentIndex < 0)
            listView.currentIndex = 0
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The lists.
        ColumnLayout {
            Layout.preferredWidth: Theme.sidebarWidth
            Layout.maximumWidth: Theme.sidebarWidth
            Layout.fillWidth: false
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.spacing

                Label {
                    Layout.fillWidth: true
                    text: qsTr("SMS-рассылки")
                    font: Theme.fonts.title
                    color: Theme.colors.text
                }

                ToolButton {
                    objectName: "smsAddButton"
                    text: "+"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Создать новую SMS-рассылку")
                    Accessible.name: ToolTip.text
                    onClicked: root.requestWizard()
                }
            }

            Shortcut {
                sequences: [StandardKey.New] // qmllint disable unqualified
                enabled: root.visible
                onActivated: root.requestWizard()
            }

            ListView {
                id: listView

                objectName: "smsLists"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                currentIndex: -1
                model: root.listsModel
                onCurrentIndexChanged: {
                    if (currentIndex >= 0)
                        root.openList(currentIndex)
                }

                delegate: ItemDelegate {
                    id: row

                    required property int index
                    required property string topic
                    required property string identifier
                    required property string lastMessage
                    required property var updatedAt

                    width: ListView.view.width
                    objectName: "smsListRow_" + row.index
                    highlighted: ListView.isCurrentItem
                    Accessible.name: row.topic
                    contentItem: ColumnLayout {
                        spacing: Theme.tinySpacing

                        RowLayout {
                            Label {
                                Layout.fillWidth: true
                                text: row.topic
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.bold: true
                                color: Theme.colors.text
                            }

                            Label {
                                text: Utils.formatDateTime(row.updatedAt)
                                color: Theme.colors.secondaryText
                            }
                        }

                        Label {
                            Layout.fillWidth: true
                            text: row.lastMessage.length > 0 ? row.lastMessage : qsTr("Нет сообщений")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.colors.secondaryText
                        }
                    }
                    onClicked: listView.currentIndex = row.index

                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: rowMenu.popup()
                    }

                    Menu {
                        id: rowMenu

                        MenuItem {
                            objectName: "smsRemoveList"
                            text: qsTr("Удалить рассылку")
                            Accessible.name: text
                            onTriggered: root.listsModel.removeList(row.identifier)
                        }
                    }
                }
            }

            KC.BubblePromo {
                objectName: "smsSenderPromo"
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: Theme.spacing
                visible: promotions.showSmsPromo
                text: qsTr("Повысьте лояльность клиентов: ")
                    + "<a href=\"%1\">%2</a>".arg(root.senderNamePage.replace(/&/g, "&amp;"))
                                            .arg(qsTr("измените имя отправителя"))
                Accessible.name: qsTr("Повысьте лояльность клиентов: измените имя отправителя")
                onLinkActivated: link => promotions.activateSmsPromoLink(link)
                onCloseClicked: promotions.recalculatePromoVisibility(true)
            }

            KC.UpdaterPromo {
                objectName: "smsUpdaterPromo"
                Layout.fillWidth: true
                visible: root.updater !== null && !!root.updater.showUpdater
                version: root.updater ? root.updater.version : ""
                onUpdate: root.updater.updateVersion()
            }
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.colors.sectionSeparator
        }

        // The open list.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                visible: listView.currentIndex >= 0
                spacing: 0

                RowLayout {
                    objectName: "smsCardHeader"
                    Layout.fillWidth: true
                    Layout.margins: Theme.spacing
                    visible: root.view !== "progress"

                    ToolButton {
                        objectName: "smsBackButton"
                        visible: root.view !== "messages"
                        text: "←"
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Сохранить изменения и вернуться назад")
                        Accessible.name: ToolTip.text
                        onClicked: root.show("messages")
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            objectName: "smsCardTitle"
                            Layout.fillWidth: true
                            text: root.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.fonts.title
                            color: Theme.colors.text
                        }

                        Label {
                            text: root.view === "edit" ? qsTr("Изменить рассылку")
                                                       : qsTr("%n адресатов", "",
                                                           root.numberCount)
                            color: Theme.colors.secondaryText
                        }
                    }

                    ToolButton {
                        objectName: "smsEditToggle"
                        text: root.view === "edit" ? "✓" : "✎"
                        ToolTip.visible: hovered
                        ToolTip.text: root.view === "edit" ? qsTr("Сохранить изменения")
                                                           : qsTr("Редактировать рассылку")
                        Accessible.name: ToolTip.text
                        onClicked: root.show(root.view === "edit" ? "messages" : "edit")
                    }
                }

                // Messages.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: root.view === "messages"

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        SmsView {
                            anchors.fill: parent
                            visible: root.messageModel.count > 0
                            model: root.messageModel
                            onShowProgress: (message) => root.showProgress(message)
                        }

                        Label {
                            objectName: "smsNothingSent"
                            anchors.centerIn: parent
                            visible: root.messageModel.count === 0 && !root.messageModel.busy
                            text: qsTr("Еще ничего не отправлено")
                            color: Theme.colors.secondaryText
                        }

                        BusyIndicator {
                            anchors.centerIn: parent
                            running: root.messageModel.count === 0 && root.messageModel.busy
                            visible: running
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: Theme.spacing

                        TextArea {
                            id: input

                            objectName: "smsMessageInput"
                            Layout.fillWidth: true
                            placeholderText: qsTr("SMS-сообщение:")
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            Accessible.name: qsTr("SMS-сообщение:")
                        }

                        Button {
                            objectName: "smsSendButton"
                            text: qsTr("Отправить")
                            enabled: input.text.trim().length > 0
                            Accessible.name: text
                            onClicked: {
                                root.messageModel.sendSmsMessage(input.text)
                                promotions.recalculatePromoVisibility()
                                Tracker.sendEvent("group_sms", "send", "", root.numberCount)
                                input.clear()
                            }
                        }
                    }
                }

                // Recipients.
                PhoneView {
                    id: recipients

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: root.view === "edit"
                    client: root.client
                    account: root.view === "edit" ? root.messageModel.account : ""
                    topic: root.title
                    maxPhoneNumbers: root.maxPhoneNumbers
                }

                // One message's delivery.
                ColumnLayout {
                    objectName: "smsProgress"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: Theme.spacing
                    visible: root.view === "progress"

                    RowLayout {
                        ToolButton {
                            objectName: "smsProgressBack"
                            text: "←"
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Сохранить изменения и вернуться назад")
                            Accessible.name: ToolTip.text
                            onClicked: root.show("messages")
                        }

                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Сообщение")
                            font: Theme.fonts.title
                            color: Theme.colors.text
                        }
                    }

                    Label {
                        objectName: "smsProgressText"
                        Layout.fillWidth: true
                        text: root.resultsModel.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        color: Theme.colors.text
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        ListView {
                            objectName: "smsResults"
                            anchors.fill: parent
                            clip: true
                            model: root.resultsModel
                            delegate: StatusDelegate {
                                required property var model

                                width: ListView.view.width
                                number: model.phoneNumber
                                formattedNumber: model.formattedPhoneNumber
                                resultState: model.state
                                onResend: (number) => {
                                    Tracker.sendEvent("group_sms", "stat_reply")
                                    root.resultsModel.resend([number])
                                }
                            }
                        }

                        BusyIndicator {
                            anchors.centerIn: parent
                            running: root.resultsModel.busy && root.resultsModel.count === 0
                            visible: running
                        }
                    }
                }
            }

            Label {
                objectName: "smsChooseList"
                anchors.centerIn: parent
                visible: root.listsModel.count > 0 && listView.currentIndex < 0
                text: qsTr("Выберите рассылку")
                color: Theme.colors.secondaryText
            }
        }
    }

    Welcome {
        anchors.fill: parent
        visible: root.empty
        onCreate: root.requestWizard()
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: root.loading
        visible: running
    }
}
