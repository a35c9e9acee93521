import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Glue
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Client
import Solvek.Settings

// Support tickets: the user's tickets, one ticket's conversation with its files, a new
// ticket through the topic buttons, and the error report.
Item {
    id: page

    property bool signedIn: false
    readonly property bool hasErrors: false
    // The settings list shows it beside the page's chooser.
    readonly property int openTicketsCount: tickets.openTicketsCount // qmllint disable
    // The conversation is open (a ticket, or a new one being written).
    readonly property bool conversationOpen: messages.ticketId !== "" || messages.categoryId !== ""
                                             || page.composing
    property bool composing: false
    property string conversationTitle: ""
    // Files go to a ticket that exists and takes answers: dropped, or pasted into the input.
    readonly property bool takesFiles: messages.ticketId !== "" && messages.allowWrite

    function back() {
        page.closeConversation()
    }

    function showErrorDialog() {
    }

    function closeConversation() {
        page.composing = false
        tickets.clearButtons()
        messages.clear()
        messages.attachReport = false
        UiGlue.updateBpmChatTicketVisibility("")
    }

    function openTicket(ticketId: string, number: string) {
        page.closeConversation()
        page.conversationTitle = qsTr("Заявка ") + number
        messages.ticketId = ticketId
        UiGlue.updateBpmChatTicketVisibility(ticketId)
    }

    function startTicket() {
        page.closeConversation()
        page.composing = true
        page.conversationTitle = qsTr("Новая заявка")
        messages.addFakeMessage(qsTr("С чем связан ваш вопрос?"), false)
        tickets.prepareButtons()
    }

    // The input's text goes along as the files' comment; it stays in the input when the
    // dialog is left without sending.
    function offerFiles(urls: var, needCleanup: bool) {
        filesDialog.setFiles(urls, input.text, [], [])
        filesDialog.cleanupAfterClose = needCleanup
        filesDialog.open()
    }

    function send() {
        const text = input.text.trim()
        if (text === "")
            return
        messages.addComment(text, tickets.getCategory(messages.categoryId))
        input.clear()
    }

    onSignedInChanged: {
        if (page.signedIn)
            tickets.initialize()
        else
            page.closeConversation()
    }
    onVisibleChanged: {
        if (page.visible && page.signedIn)
            tickets.initialize()
    }

    Client {
        id: pageClient

        environment: ApiEnvironment
    }

    // The client property's type comes from Solvek.Client, which qmllint does not see here.
    // qmllint disable
    BpmTicketModel {
        id: tickets

        allowInit: true
        client: pageClient
        onTypeSelected: (type, isBack) => {
            messages.addFakeMessage(type, true)
            messages.addFakeMessage(isBack ? qsTr("С чем связан ваш вопрос?")
                                           : qsTr("Уточните тему вопроса:"), false)
        }
        onCategorySelected: categoryId => {
            messages.addFakeMessage(tickets.getButtonCaption(categoryId), true)
            messages.addFakeMessage(qsTr("Опишите, пожалуйста, ваш вопрос подробно"), false)
            messages.categoryId = categoryId
        }
    }

    BpmMessageModel {
        id: messages

        objectName: "ticketMessages"
        client: pageClient
        isMain: true
        onShowSendFilesDialog: (urls, needCleanup) => page.offerFiles(urls, needCleanup)
        onTicketNumberChanged: number => page.conversationTitle = qsTr("Заявка ") + number
        onModelReset: toEnd.restart()
        onRowsInserted: toEnd.restart()
    }

    // Once the new rows are laid out, so that the end is really reached.
    // qmllint enable

    Timer {
        id: toEnd

        interval: 0
        onTriggered: conversationView.positionViewAtEnd()
    }

    Connections {
        target: UiGlue

        function onOpenBpmTicketRequested(ticketId, number) {
            page.openTicket(ticketId, number)
        }
    }

    // The list of tickets.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.spacing
        visible: !page.conversationOpen

        Button {
            objectName: "newTicketButton"
            text: qsTr("Новая заявка")
            enabled: page.signedIn
            Accessible.name: text
            onClicked: page.startTicket()
        }
        Label {
            objectName: "noTicketsLabel"
            Layout.fillWidth: true
            visible: ticketList.count === 0
            wrapMode: Text.WordWrap
            color: Theme.colors.secondaryText
            text: qsTr("Здесь появятся ваши заявки в Техническую поддержку")
        }
        ListView {
            id: ticketList

            objectName: "ticketList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.smallSpacing
            model: tickets

            // qmllint disable unqualified
            delegate: ItemDelegate {
                id: ticketRow

                required property int index
                required property string identifier
                required property string number
                required property string category
                required property string status
                required property string statusId
                required property string updatedAt
                required property bool viewed

                readonly property color statusColor: {
                    switch (ticketRow.statusId) {
                    case "ae5f2f10-f46b-1410-fd9a-0050ba5d6c38": return "#00CC78"
                    case "3e7f420c-f46b-1410-fc9a-0050ba5d6c38":
                    case "6e5f4218-f46b-1410-fe9a-0050ba5d6c38": return "#868D97"
                    default: return "#F5B840"
                    }
                }

                objectName: "ticketRow_" + ticketRow.number
                width: ListView.view.width
                Accessible.name: qsTr("Заявка ") + ticketRow.number
                onClicked: page.openTicket(ticketRow.identifier, ticketRow.number)

                contentItem: RowLayout {
                    spacing: Theme.spacing

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.bold: !ticketRow.viewed
                            text: ticketRow.number + " · " + ticketRow.category
                        }
                        Label {
                            textFormat: Text.PlainText
                            color: ticketRow.statusColor
                            text: ticketRow.status !== "" ? ticketRow.status
                                                          : qsTr("Неизвестный статус")
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        color: Theme.colors.secondaryText
                        text: ticketRow.updatedAt
                    }
                    Rectangle {
                        visible: !ticketRow.viewed
                        width: Theme.spacing
                        height: width
                        radius: width / 2
                        color: Theme.colors.accent
                    }
                }
            }
        }
    }

    // One conversation.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.spacing
        visible: page.conversationOpen

        RowLayout {
            Layout.fillWidth: true

            Button {
                objectName: "ticketBackButton"
                text: qsTr("Назад")
                Accessible.name: text
                onClicked: page.closeConversation()
            }
            Label {
                objectName: "ticketTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                font.bold: true
                elide: Text.ElideRight
                text: page.conversationTitle
            }
            Button {
                objectName: "sendReportButton"
                visible: messages.ticketId !== "" && messages.allowWrite
                text: qsTr("Отправить отчёт об ошибке")
                Accessible.name: text
                onClicked: messages.sendReport()
            }
        }
        ListView {
            id: conversationView

            objectName: "ticketConversation"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing
            model: messages
            section.property: "section"
            section.delegate: Label {
                required property string section

                width: ListView.view.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                color: Theme.colors.secondaryText
                text: section
            }

            // qmllint disable unqualified
            delegate: Item {
                id: messageRow

                required property int index
                required property string text
                required property bool outgoing
                required property string time
                required property string timeTooltip
                required property var files

                width: ListView.view.width
                implicitHeight: bubble.implicitHeight

                Rectangle {
                    id: bubble

                    anchors.right: messageRow.outgoing ? parent.right : undefined
                    width: Math.min(messageRow.width * 0.8, bubbleColumn.implicitWidth
                                    + 2 * Theme.spacing)
                    implicitHeight: bubbleColumn.implicitHeight + 2 * Theme.spacing
                    radius: Theme.largeRadius
                    color: messageRow.outgoing ? Theme.colors.lightBlue
                                               : Theme.colors.secondarySurface

                    ColumnLayout {
                        id: bubbleColumn

                        anchors.fill: parent
                        anchors.margins: Theme.spacing
                        spacing: Theme.smallSpacing

                        // The model's text is its own HTML, every piece of the message
                        // escaped.
                        Label {
                            objectName: "ticketMessageText"
                            Layout.fillWidth: true
                            visible: messageRow.text !== ""
                            wrapMode: Text.Wrap
                            textFormat: Text.RichText
                            text: messageRow.text
                            Accessible.name: text.replace(/<[^>]*>/g, "")
                            onLinkActivated: link => Utils.openLink(link)
                        }
                        Repeater {
                            model: messageRow.files

                            delegate: Button {
                                required property int index
                                required property var modelData

                                objectName: "ticketFile_" + modelData.primaryText
                                Layout.fillWidth: true
                                text: modelData.primaryText + "  " + modelData.secondaryText
                                      + (modelData.isDownloading
                                         ? "  " + Math.round(modelData.downloadProgress * 100) + "%"
                                         : modelData.isDownloaded ? "  ✓" : "")
                                Accessible.name: text
                                onClicked: messages.downloadFile(messageRow.index, index, true)
                            }
                        }
                        Label {
                            Layout.alignment: Qt.AlignRight
                            textFormat: Text.PlainText
                            color: Theme.colors.secondaryText
                            text: messageRow.time
                            ToolTip.text: messageRow.timeTooltip
                        }
                    }
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.smallSpacing

            Repeater {
                model: tickets.buttons

                // qmllint disable unqualified
                delegate: Button {
                    required property string modelData

                    objectName: "topicButton_" + modelData
                    contentItem: Label {
                        textFormat: Text.StyledText
                        text: tickets.getButtonCaption(modelData)
                    }
                    Accessible.name: tickets.getCategory(modelData) !== ""
                                     ? tickets.getCategory(modelData)
                                     : tickets.getButtonCaption(modelData)
                    onClicked: tickets.selectButton(modelData)
                }
            }
        }
        CheckBox {
            objectName: "attachReportCheck"
            visible: messages.ticketId === "" && messages.categoryId !== ""
            text: qsTr("Приложить отчёт об ошибке")
            checked: messages.attachReport
            Accessible.name: text
            onToggled: messages.attachReport = checked
        }
        RowLayout {
            Layout.fillWidth: true
            visible: messages.allowWrite || (messages.ticketId === "" && messages.categoryId !== "")

            TextField {
                id: input

                objectName: "ticketInput"
                Layout.fillWidth: true
                placeholderText: qsTr("Сообщение")
                Accessible.name: qsTr("Сообщение")
                onAccepted: page.send()
                // Files or a picture on the clipboard are offered for sending; text is pasted
                // as usual.
                Keys.onPressed: event => {
                    if (event.matches(StandardKey.Paste) && page.takesFiles && messages.paste())
                        event.accepted = true
                }
            }
            Button {
                objectName: "ticketSendButton"
                text: qsTr("Отправить")
                enabled: input.text.trim() !== ""
                Accessible.name: text
                onClicked: page.send()
            }
        }
    }

    DropArea {
        objectName: "ticketDropArea"
        anchors.fill: parent
        enabled: page.conversationOpen && page.takesFiles
        onEntered: drag => drag.accepted = messages.validateDrop(drag.urls)
        onDropped: drop => {
            messages.drop(drop.urls)
            drop.acceptProposedAction()
        }
    }

    SendFilesDialog {
        id: filesDialog

        objectName: "ticketFilesDialog"
        // A ticket takes any files it is given: nothing to refuse, so no send handler.
        onSendFiles: (files, text) => {
            messages.sendFiles(files, text)
            input.clear()
        }
    }
}
