import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Utils
import Solvek.Composer

// The message input's sending, numbers, quote and modes, driven from the keyboard.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: inputComponent
        MessageInput { width: 500; isSms: false }
    }

    // A message's menu: its entry starts a mode of the input, as the message rows do.
    Component {
        id: modeMenuComponent
        Menu {
            id: modeMenu
            property Item input
            property int mode
            MenuItem {
                text: "mode"
                onTriggered: modeMenu.input.sendMode = modeMenu.mode
            }
        }
    }
    Component {
        id: otherFieldComponent
        TextField { y: 300; width: 100 }
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "MessageInput"
        when: windowShown

        function init() {
            spy.clear()
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }

        // A message goes to the chat, or as an SMS once a number is chosen; the field empties,
        // except after an SMS the owner refused.
        function test_messageInputSends_data() {
            return [
                { tag: "chat", number: "", signalName: "send", args: ["hello"], refuse: false, left: "" },
                { tag: "sms", number: "+79001234567", signalName: "sendSms", args: ["hello", "+79001234567"],
                    refuse: false, left: "" },
                { tag: "refused sms", number: "+79001234567", signalName: "sendSms",
                    args: ["hello", "+79001234567"], refuse: true, left: "hello" },
            ]
        }

        function test_messageInputSends(data) {
            const input = createTemporaryObject(inputComponent, root, { currentNumber: data.number })
            if (data.refuse)
                input.sendSms.connect((message, number, result) => { result.sent = false })
            spy.target = input
            spy.signalName = data.signalName
            input.forceEditorFocus()
            typeText("hello")
            input.submit()
            compare(spy.count, 1)
            compare(Array.from(spy.signalArguments[0]).slice(0, 2), data.args)
            compare(input.text, data.left)
        }

        // One number is taken at once; among several the person picks from a menu.
        function test_messageInputOffersNumbers() {
            const input = createTemporaryObject(inputComponent, root)
            const picked = []
            input.offerNumbers(["+7900"], "Numbers", number => picked.push(number))
            compare(picked, ["+7900"])
            input.offerNumbers(["+7901", "+7902"], "Numbers", number => picked.push(number))
            let menu = null
            for (let i = 0; i < input.contentData.length; ++i) {
                if (input.contentData[i] instanceof Menu)
                    menu = input.contentData[i]
            }
            verify(menu)
            tryCompare(menu, "opened", true)
            let choice = null
            tryVerify(() => {
                for (let i = 0; i < menu.count; ++i) {
                    if (menu.itemAt(i).text === "+7902")
                        choice = menu.itemAt(i)
                }
                return choice !== null
            })
            choice.triggered()
            compare(picked, ["+7900", "+7902"])
        }

        // Editing a message puts its text in the field.
        function test_messageInputTakesTheEditedText() {
            const input = createTemporaryObject(inputComponent, root)
            spy.target = input
            spy.signalName = "displayingInputTextApplied"
            input.displayingTextInInput = "old text"
            input.sendMode = Utils.Edit
            tryCompare(spy, "count", 1)
            compare(input.text, "old text")
        }

        // The quote above the input is read out as its plain words, not as the markup that
        // draws them (the text's own angle brackets are words too).
        function test_quoteReadsAsPlainText() {
            const input = createTemporaryObject(inputComponent, root)
            input.displayingText = "Final <b>agenda</b> & notes 🙂"
            input.sendMode = Utils.Reply
            const quote = findChild(input, "displayingText")
            verify(quote && quote.visible)
            // Drawn once laid out at its width.
            tryVerify(() => quote.text.indexOf("&lt;b&gt;") >= 0, 5000, quote.text)
            compare(quote.Accessible.name, input.displayingText)
        }

        // Answering or forwarding from a message's menu: what is typed next goes into the input,
        // not to whatever held the keyboard before the menu.
        function test_modeFromMenuTakesTheKeyboard_data() {
            return [
                { tag: "reply", mode: Utils.Reply },
                { tag: "forward", mode: Utils.Forward },
            ]
        }

        function test_modeFromMenuTakesTheKeyboard(data) {
            const input = createTemporaryObject(inputComponent, root)
            const other = createTemporaryObject(otherFieldComponent, root)
            other.forceActiveFocus()
            const menu = createTemporaryObject(modeMenuComponent, root, { input: input, mode: data.mode })
            menu.open()
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(0))
            tryCompare(menu, "visible", false)
            tryCompare(other, "activeFocus", false)
            typeText("ok")
            compare(input.text, "ok")
            compare(other.text, "")
        }
    }
}
