import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components

// Every control of the style in its usual states.
Window {
    width: 960
    height: 640
    title: qsTr("Элементы управления")
    color: Theme.colors.background

    GridLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        columns: 3
        columnSpacing: Theme.largeSpacing
        rowSpacing: Theme.largeSpacing

        GroupBox {
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: qsTr("Кнопки")

            ColumnLayout {
                anchors.fill: parent
                spacing: Theme.spacing

                Button {
                    text: qsTr("Позвонить")
                    icon.name: "icons/call"
                }

                Button {
                    text: qsTr("Отмена")
                    flat: true
                }

                Button {
                    text: qsTr("Удалить")
                    accent: Theme.colors.accentNegative
                    accentHover: Theme.colors.callNegativeHover
                    accentPress: Theme.colors.callNegativePressed
                }

                Button {
                    text: qsTr("Недоступно")
                    enabled: false
                }

                RowLayout {
                    spacing: Theme.spacing

                    RoundButton {
                        icon.name: "icons/call"
                        radius: height / 2
                    }

                    RoundButton {
                        icon.name: "icons/video-cam"
                        radius: height / 2
                        flat: true
                    }

                    ToolButton {
                        icon.name: "icons/search"
                    }

                    ToolButton {
                        icon.name: "icons/settings"
                        checked: true
                    }

                    Link {
                        text: qsTr("Подробнее")
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        GroupBox {
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: qsTr("Выбор")

            ColumnLayout {
                anchors.fill: parent
                spacing: 2

                CheckBox {
                    text: qsTr("Запоминать пароль")
                    checked: true
                }

                CheckBox {
                    text: qsTr("Автоответ")
                }

                RadioButton {
                    text: qsTr("Светлая тема")
                    checked: true
                }

                RadioButton {
                    text: qsTr("Тёмная тема")
                }

                Switch {
                    Layout.fillWidth: true
                    text: qsTr("Уведомления")
                    checked: true
                }

                Switch {
                    Layout.fillWidth: true
                    text: qsTr("Не беспокоить")
                }

                Slider {
                    Layout.fillWidth: true
                    value: 0.6
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        GroupBox {
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: qsTr("Списки")

            ColumnLayout {
                anchors.fill: parent
                spacing: Theme.spacing

                ComboBox {
                    Layout.fillWidth: true
                    model: [qsTr("Русский"), qsTr("English")]
                }

                TabBar {
                    Layout.fillWidth: true

                    TabButton {
                        text: qsTr("Все")
                    }

                    TabButton {
                        text: qsTr("Пропущенные")
                    }
                }

                SwitchDelegate {
                    Layout.fillWidth: true
                    text: qsTr("Показывать превью")
                    icon.name: "icons/email"
                    checked: true
                }

                CheckDelegate {
                    Layout.fillWidth: true
                    text: qsTr("Избранные")
                    checked: true
                }

                ItemDelegate {
                    Layout.fillWidth: true
                    text: qsTr("Настройки звука")
                    icon.name: "icons/mic"
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        GroupBox {
            Layout.columnSpan: 3
            Layout.fillWidth: true
            title: qsTr("Ввод")

            RowLayout {
                anchors.fill: parent
                spacing: Theme.largeSpacing

                TextField {
                    Layout.fillWidth: true
                    placeholderText: qsTr("Имя или номер")
                }

                TextField {
                    Layout.fillWidth: true
                    text: qsTr("Анна Смирнова")
                }

                TextField {
                    Layout.fillWidth: true
                    text: qsTr("Недоступно")
                    enabled: false
                }
            }
        }

        TextArea {
            Layout.columnSpan: 3
            Layout.fillWidth: true
            Layout.preferredHeight: 90
            placeholderText: qsTr("Комментарий к звонку")
        }
    }
}
