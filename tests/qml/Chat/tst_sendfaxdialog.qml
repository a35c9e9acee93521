import QtQuick
import QtTest
import Solvek.Chat.Components

// The fax dialog: the document's name and size, sending now or at a time (whose fields are
// open only then), and "Отправить" only while the sender can send.
TestCase {
    id: testCase

    name: "SendFaxDialog"
    when: windowShown
    width: 700
    height: 500
    visible: true

    Component {
        id: dialogComponent

        SendFaxDialog {
            property var sent: []

            fileName: "contract"
            weight: "12 Кб"
            date: "25.12.2026"
            time: "10:30"
            onSendTypeChanged: type => sent.push("type " + type)
            onTimeEdited: text => sent.push("time " + text)
            onSendFax: sent.push("send")
        }
    }

    function openDialog(properties) {
        const dialog = createTemporaryObject(dialogComponent, testCase, properties)
        dialog.open()
        tryVerify(() => dialog.opened)
        return dialog
    }

    function test_showsTheDocument() {
        const dialog = openDialog({})
        compare(findChild(dialog.contentItem, "faxFileName").text, "contract")
        compare(findChild(dialog.contentItem, "faxFileWeight").text, "12 Кб")
        compare(dialog.title, "Отправка факса")
    }

    function test_timeFieldsOnlyForTimedSending_data() {
        return [
            { tag: "now", immediate: true },
            { tag: "at a time", immediate: false },
        ]
    }

    function test_timeFieldsOnlyForTimedSending(data) {
        const dialog = openDialog({ sendImmediate: data.immediate })
        compare(findChild(dialog.contentItem, "faxDate").enabled, !data.immediate)
        compare(findChild(dialog.contentItem, "faxTime").enabled, !data.immediate)
        compare(findChild(dialog.contentItem, "faxDate").text, "25.12.2026")
    }

    function test_choicesGoBack() {
        const dialog = openDialog({ canSend: true })
        mouseClick(findChild(dialog.contentItem, "faxSendByTime"))
        mouseClick(findChild(dialog.contentItem, "faxSendNow"))
        compare(dialog.sent, ["type 2", "type 1"])
    }

    function test_sendOnlyWhenTheSenderCan_data() {
        return [
            { tag: "can send", canSend: true, sent: ["send"], open: false },
            { tag: "cannot send", canSend: false, sent: [], open: true },
        ]
    }

    function test_sendOnlyWhenTheSenderCan(data) {
        const dialog = openDialog({ canSend: data.canSend })
        const send = findChild(dialog.contentItem, "faxSend")
        compare(send.enabled, data.canSend)
        mouseClick(send)
        compare(dialog.sent, data.sent)
        tryCompare(dialog, "visible", data.open)
    }

    function test_cancelSendsNothing() {
        const dialog = openDialog({ canSend: true })
        mouseClick(findChild(dialog.contentItem, "faxCancel"))
        tryCompare(dialog, "visible", false)
        compare(dialog.sent, [])
    }
}
