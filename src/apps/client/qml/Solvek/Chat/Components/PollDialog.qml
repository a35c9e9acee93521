pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Creating a poll: a question and up to eight answers, one of them at least.
Dialog {
    id: root

    property var options: ["", ""]
    readonly property int maximumOptions: 8
    readonly property int maximumOptionLength: 70

    signal pollCreated(string title, var options)

    objectName: "pollDialog"
    title: qsTr("Новый опрос")
    modal: true

    function reset() {
        question.text = ""
        root.options = ["", ""]
    }

    readonly property var filled: root.options.map(o => o.trim()).filter(o => o !== "")

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        TextField {
            id: question

            Layout.fillWidth: true
            objectName: "pollQuestion"
            placeholderText: qsTr("Вопрос")
            maximumLength: 255
            Accessible.name: qsTr("Вопрос")
        }

        Label {
            text: qsTr("Ответы ") + qsTr("(максимум 8)")
        }

        Repeater {
            model: root.options.length

            delegate: TextField {
                required property int index

                Layout.fillWidth: true
                objectName: "pollOptionField_" + index
                placeholderText: qsTr("Ответ ") + (index + 1)
                maximumLength: root.maximumOptionLength
                text: root.options[index]
                Accessible.name: placeholderText
                onTextEdited: {
                    const copy = root.options.slice()
                    copy[index] = text
                    root.options = copy
                }
            }
        }

        Button {
            objectName: "pollAddOption"
            text: qsTr("+ Добавить вариант")
            visible: root.options.length < root.maximumOptions
            Accessible.name: text
            onClicked: root.options = root.options.concat([""])
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "pollCancel"
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: root.reject()
            }

            Button {
                objectName: "pollCreate"
                text: qsTr("Создать")
                highlighted: true
                enabled: question.text.trim() !== "" && root.filled.length >= 1
                Accessible.name: text
                onClicked: {
                    root.pollCreated(question.text.trim(), root.filled)
                    root.accept()
                }
            }
        }
    }
}
