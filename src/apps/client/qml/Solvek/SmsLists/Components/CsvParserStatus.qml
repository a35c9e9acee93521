import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// What the CSV import shows: the file button and separator, the reading, its result.
Item {
    id: root

    // "selectFile", "processing", "success" or "error".
    property string status: "selectFile"
    property string fileName: ""
    property int count: 0

    signal selectFile
    signal retry
    signal clearAndChoose
    signal chooseAnother
    signal separatorChosen(string separator)

    objectName: "smsCsvStatus"
    implicitHeight: layout.implicitHeight
    implicitWidth: layout.implicitWidth

    ColumnLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right

        // The hint goes below the choices where the row is too narrow for it.
        Flow {
            Layout.fillWidth: true
            visible: root.status === "selectFile"
            spacing: Theme.spacing

            Button {
                objectName: "smsCsvUpload"
                text: qsTr("Загрузить из файла")
                Accessible.name: text
                onClicked: root.selectFile()
            }

            Label {
                height: separatorBox.height
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Разделитель: ")
                color: Theme.colors.text
            }

            ComboBox {
                id: separatorBox

                objectName: "smsCsvSeparator"
                textRole: "text"
                valueRole: "value"
                model: [
                    { text: qsTr("Запятая"), value: "," },
                    { text: qsTr("Точка"), value: "." },
                    { text: qsTr("Точка с запятой"), value: ";" },
                    { text: qsTr("Перевод строки"), value: "\n" }
                ]
                Accessible.name: qsTr("Разделитель: ") + currentText
                Component.onCompleted: root.separatorChosen(currentValue)
                onActivated: root.separatorChosen(currentValue)
            }

            Label {
                height: separatorBox.height
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Выберите .csv файл")
                color: Theme.colors.secondaryText
            }
        }

        RowLayout {
            visible: root.status === "processing"

            BusyIndicator {
                running: root.status === "processing"
            }

            Label {
                text: qsTr("Обработка...")
                color: Theme.colors.text
            }
        }

        ColumnLayout {
            visible: root.status === "success"

            Label {
                objectName: "smsCsvSuccess"
                text: qsTr("Файл %1 успешно обработан!").arg(root.fileName)
                textFormat: Text.PlainText
                color: Theme.colors.text
            }

            Label {
                objectName: "smsCsvCount"
                text: qsTr("Добавлено %n адресатов", "", root.count)
                color: Theme.colors.secondaryText
            }

            Button {
                objectName: "smsCsvClear"
                flat: true
                text: qsTr("Очистить список и загрузить другой файл")
                Accessible.name: text
                onClicked: root.clearAndChoose()
            }
        }

        ColumnLayout {
            visible: root.status === "error"

            Label {
                objectName: "smsCsvError"
                text: qsTr("Ошибка загрузки")
                color: Theme.colors.accentNegative
            }

            RowLayout {
                Button {
                    objectName: "smsCsvRetry"
                    flat: true
                    text: qsTr("Попробовать еще раз")
                    Accessible.name: text
                    onClicked: root.retry()
                }

                Label {
                    text: qsTr(" или ")
                    color: Theme.colors.text
                }

                Button {
                    objectName: "smsCsvOther"
                    flat: true
                    text: qsTr("выбрать другой файл")
                    Accessible.name: text
                    onClicked: root.chooseAnother()
                }
            }
        }
    }
}
