pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Creating a poll: a question and two to ten options.
Dialog {
    id: root

    property var options: ["", ""]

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

        Repeater {
            model: root.options.length

            delegate: TextField {
                required property int index

                Layout.fillWidth: true
                objectName: "pollOptionField_" + index
                placeholderText: qsTr("Вариант %1").arg(index + 1)
                maximumLength: 100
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
            text: qsTr("Добавить вариант")
            enabled: root.options.length < 10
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
                enabled: question.text.trim() !== "" && root.filled.length >= 2
                Accessible.name: text
                onClicked: {
                    root.pollCreated(question.text.trim(), root.filled)
                    root.accept()
                }
            }
        }
    }
}
