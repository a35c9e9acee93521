pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Solvek.AutoAttendant

// A schedule's period and entries, edited on the dialog's own model; only "Сохранить" hands
// the result on, every other close discards the edit.
Dialog {
    id: dialog

    property AutoAttendantScheduleListModel scheduleModel: null
    property bool periodVisible: true
    property bool clearSinceVisible: false
    property bool clearTillVisible: false
    property bool editingEnabled: true
    property string defaultStartTime: "00:00"
    property string defaultEndTime: "23:59"
    property bool saving: false
    readonly property bool dateRowEnabled: (!dialog.periodVisible
        || (dialog.scheduleModel?.periodActivated ?? false)) && dialog.editingEnabled

    signal save(var data)
    signal cancel

    objectName: "scheduleDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width : Theme.scale(520), Theme.scale(520))
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function dateText(date: date): string {
        return isNaN(date.getTime()) ? "" : Qt.formatDate(date, "dd.MM.yyyy")
    }

    function parseDate(text: string): date {
        const parts = text.split(".")
        if (parts.length !== 3)
            return new Date(NaN)
        return new Date(Number(parts[2]), Number(parts[1]) - 1, Number(parts[0]))
    }

    onAboutToShow: dialog.saving = false
    onClosed: {
        if (!dialog.saving) {
            dialog.scheduleModel.cancel()
            dialog.cancel()
        }
        dialog.saving = false
    }

    header: RowLayout {
        Label {
            Layout.fillWidth: true
            Layout.margins: Theme.spacing
            text: qsTr("Расписание")
            font: Theme.fonts.title
        }
        ToolButton {
            objectName: "scheduleClose"
            text: "✕"
            ToolTip.text: qsTr("Закрыть расписание")
            ToolTip.visible: hovered
            Accessible.name: qsTr("Закрыть расписание")
            onClicked: dialog.close()
        }
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        RowLayout {
            visible: dialog.periodVisible

            Label {
                Layout.fillWidth: true
                text: qsTr("Период")
            }
            Switch {
                objectName: "schedulePeriod"
                checked: dialog.scheduleModel?.periodActivated ?? false
                enabled: dialog.editingEnabled
                Accessible.name: qsTr("Период")
                onToggled: dialog.scheduleModel.periodActivated = checked
            }
        }

        GridLayout {
            columns: 4
            enabled: dialog.dateRowEnabled

            Label {
                text: "C"
            }
            TextField {
                objectName: "scheduleSinceDate"
                Layout.fillWidth: true
                placeholderText: "дд.мм.гггг"
                text: dialog.dateText(dialog.scheduleModel?.sinceDate ?? new Date(NaN))
                inputMask: "99.99.9999;_"
                Accessible.name: qsTr("Дата начала")
                onEditingFinished: dialog.scheduleModel.sinceDate = dialog.parseDate(text)
            }
            TextField {
                objectName: "scheduleSinceTime"
                Layout.preferredWidth: Theme.scale(72)
                text: dialog.scheduleModel?.sinceTime ?? ""
                placeholderText: "чч:мм"
                Accessible.name: qsTr("Время начала")
                onTextEdited: dialog.scheduleModel.sinceTime = text
            }
            Button {
                objectName: "scheduleClearSince"
                visible: dialog.clearSinceVisible
                text: "✕"
                Accessible.name: qsTr("Очистить начало")
                onClicked: dialog.scheduleModel.clearSince()
            }
            Item {
                visible: !dialog.clearSinceVisible
            }

            Label {
                text: qsTr("По")
            }
            TextField {
                objectName: "scheduleTillDate"
                Layout.fillWidth: true
                placeholderText: "дд.мм.гггг"
                text: dialog.dateText(dialog.scheduleModel?.tillDate ?? new Date(NaN))
                inputMask: "99.99.9999;_"
                Accessible.name: qsTr("Дата окончания")
                onEditingFinished: dialog.scheduleModel.tillDate = dialog.parseDate(text)
            }
            TextField {
                objectName: "scheduleTillTime"
                Layout.preferredWidth: Theme.scale(72)
                text: dialog.scheduleModel?.tillTime ?? ""
                placeholderText: "чч:мм"
                Accessible.name: qsTr("Время окончания")
                onTextEdited: dialog.scheduleModel.tillTime = text
            }
            Button {
                objectName: "scheduleClearTill"
                visible: dialog.clearTillVisible
                text: "✕"
                Accessible.name: qsTr("Очистить окончание")
                onClicked: dialog.scheduleModel.clearTill()
            }
            Item {
                visible: !dialog.clearTillVisible
            }
        }

        TitleLabel {
            text: qsTr("Дни и время")
        }

        ScheduleView {
            id: view

            Layout.fillWidth: true
            Layout.preferredHeight: Theme.scale(200)
            model: dialog.scheduleModel
            delegateEnabled: dialog.editingEnabled
            onRemoveSchedule: row => dialog.scheduleModel.removeSchedule(row)
        }

        Button {
            id: addButton

            objectName: "scheduleAdd"
            flat: true
            enabled: dialog.editingEnabled
            text: qsTr("+ Добавить")
            Accessible.name: qsTr("Добавить")
            onClicked: addMenu.popup(addButton, 0, addButton.height)

            ScheduleMenu {
                id: addMenu

                onAdd: type => {
                    dialog.scheduleModel.addSchedule(type, dialog.defaultStartTime,
                                                     dialog.defaultEndTime)
                    view.currentIndex = view.count - 1
                    view.positionViewAtEnd()
                }
                onAddDate: dateField.open()
            }
        }

        Popup {
            id: dateField

            objectName: "scheduleDatePopup"

            RowLayout {
                TextField {
                    id: dateInput

                    objectName: "scheduleDirectDate"
                    inputMask: "99.99.9999;_"
                    Accessible.name: qsTr("Конкретная дата")
                }
                Button {
                    objectName: "scheduleDirectDateAdd"
                    text: qsTr("Добавить")
                    Accessible.name: qsTr("Добавить дату")
                    onClicked: {
                        dialog.scheduleModel.addSchedule(ScheduleRuleType.Direct,
                            dialog.defaultStartTime, dialog.defaultEndTime, dateInput.text)
                        dateField.close()
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "scheduleCancel"
                flat: true
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                objectName: "scheduleSave"
                highlighted: true
                enabled: (dialog.scheduleModel?.enableSave ?? false) && dialog.editingEnabled
                text: qsTr("Сохранить")
                Accessible.name: text
                onClicked: {
                    dialog.scheduleModel.save()
                    dialog.saving = true
                    dialog.save(dialog.scheduleModel.scheduleData)
                    dialog.close()
                }
            }
        }
    }
}
