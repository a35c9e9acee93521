import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// Help: the frequent questions with their answers, the user guide, the reset of local data,
// the support contacts and the problem report.
Item {
    id: page

    readonly property SupportPageHandler handler: ownHandler
    property bool signedIn: false
    readonly property bool hasErrors: false
    readonly property bool showBpm: page.handler.showBpm
    // The answer shown in place of the list; -1 for the list.
    property int openAnswer: -1

    signal goToSip
    signal goToSound
    signal goToHelp
    signal closeBpmIfNeeded

    function back() {
        page.openAnswer = -1
    }

    function showErrorDialog() {
    }

    function reportProblem() {
        reportDialog.open()
    }

    function showAnswer(index: int) {
        Tracker.sendEvent(page.questions[index].event)
        page.openAnswer = index
    }

    function link(key: string, text: string): string {
        return "<a href=\"" + key + "\">" + text + "</a>"
    }

    readonly property string email: page.handler.supportEmail
    readonly property string testNumber: page.handler.testCentreNumber
    readonly property var cities: page.handler.testCentreCities
    readonly property string cityNumbers: page.cities.map(
        entry => entry.city + ": " + page.link(entry.number, entry.number)).join("<br>")

    readonly property var questions: [
        { title: qsTr("Что делать при плохом качестве связи?"), event: "poor_call_quality",
          answer: qsTr("Чаще всего связь портится из-за перегруженного интернет-канала. Проверьте канал по %1.<br><br>Если проблема остаётся, запишите проблемные звонки и пришлите их на %2 или через мессенджеры.<br><br>Пример письма: «Лицевой счёт 1234567. Плохая связь: 16.12 в 10:15 с 74950000001 на 74951112233; 16.12 в 11:40 с 74950000001 на 78120000000».")
              .arg(page.link("bad_conn_instruction", qsTr("инструкцией на сайте")))
              .arg(page.link(page.email, page.email)) },
        { title: qsTr("Как проверить качество связи?"), event: "check_call_quality_guide",
          answer: qsTr("Центр тестирования проверяет качество связи, тональный набор и факс. Позвоните в ближайший город:<br>%1<br><br>С SIP — на номер %2.")
              .arg(page.cityNumbers).arg(page.link(page.testNumber, page.testNumber)) },
        { title: qsTr("Что делать, если я плохо слышу собеседника, или он плохо слышит меня?"),
          event: "audio_issues_guide",
          answer: qsTr("1. Откройте настройки: %1.<br>2. Проверьте динамик кнопкой воспроизведения.<br>3. Скажите что-нибудь и посмотрите на уровень микрофона.<br>4. Позвоните в центр тестирования: %2.")
              .arg(page.link("sound", qsTr("Звук"))).arg(page.link(page.testNumber, page.testNumber)) },
        { title: qsTr("Что делать при возникновении эха во время звонка?"), event: "echo_fix_guide",
          answer: qsTr("1. Откройте настройки: %1.<br>2. Уменьшите громкость динамика.<br>3. Уменьшите уровень микрофона и проверьте звонком на %2.")
              .arg(page.link("sound", qsTr("Звук"))).arg(page.link(page.testNumber, page.testNumber)) },
        { title: qsTr("Что делать при ошибке «Отказано в доступе» при подключении к серверу?"),
          event: "access_denied_error",
          answer: qsTr("Откройте входящие и исходящие соединения UDP и TCP к подсети медиасерверов 198.51.100.0/24 на портах 1024–65535 и к серверу автонастройки provisioning.kavro.example на порту 80.") },
        { title: qsTr("Почему не удаётся зарегистрироваться на SIP-сервере sip.kavro.example?"),
          event: "dararere_ruvizezezoru_dira",
          answer: qsTr("1. Неверный логин, пароль или домен: как их указать, написано %1 (телефоны) и %2 (программы).<br>2. Неверные %3 для SIP-телефонов.<br>3. В роутере включён SIP ALG: его нужно выключить.")
              .arg(page.link("settings_sip_phone", qsTr("тут")))
              .arg(page.link("settings_sip_program", qsTr("тут")))
              .arg(page.link("network_settings", qsTr("настройки сетевого оборудования"))) },
        { title: qsTr("Как защититься от спам звонков?"), event: "spam_call_protection",
          answer: qsTr("Спам-звонки — попытки подобрать учётные данные или позвонить за ваш счёт. Защититесь так:<br>1. Настройте межсетевой экран.<br>2. Разрешите в шлюзе SIP только от прокси оператора.<br>3. Обновляйте антивирус и систему на компьютерах с программами.<br>4. Обновляйте прошивку телефонов.<br>5. Используйте нестандартный локальный порт SIP вместо 5060, например 4053 или 6067.<br>6. Подключайтесь к порту сервера 60000 по UDP вместо 5060.<br>7. Ставьте телефоны за роутером.<br><br>Подробнее — в %1.")
              .arg(page.link("protection_from_spam", qsTr("инструкции на сайте"))) }
    ]

    onShowBpmChanged: {
        if (!page.showBpm)
            page.closeBpmIfNeeded()
    }

    SupportPageHandler {
        id: ownHandler

        onGoToSoundPage: page.goToSound()
    }

    Promotions {
        id: promotions
    }

    SettingsConfirmDialog {
        id: clearDialog

        objectName: "clearDataDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, 420)
        text: qsTr("Все данные и настройки на этом устройстве будут сброшены, а приложение перезапустится. Чаты, файлы и записи звонков восстановятся после входа.")
        confirmText: qsTr("Сбросить")
        onAccepted: page.handler.clearData()
    }

    SupportReportDialog {
        id: reportDialog

        objectName: "reportDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, 480)
        onReportAccepted: isCallProblem => page.handler.report(isCallProblem)
        onHintLinkActivated: key => {
            if (key === "settings_sip")
                page.goToSip()
            else if (key === "settings_support_bad_connection")
                page.openAnswer = 0
        }
    }

    ScrollView {
        objectName: "supportScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        visible: page.openAnswer < 0

        ColumnLayout {
            width: parent.width
            spacing: Theme.spacing

            Label {
                Layout.topMargin: Theme.largeSpacing
                Layout.leftMargin: Theme.largeSpacing
                text: qsTr("Частые вопросы")
                font: Theme.fonts.title
            }
            // The rows reach the page by its id.
            // qmllint disable unqualified
            Repeater {
                model: page.questions

                delegate: ItemDelegate {
                    id: question

                    required property int index
                    required property var modelData

                    objectName: "supportQuestion" + question.index
                    Layout.fillWidth: true
                    text: question.modelData.title
                    Accessible.name: question.modelData.title
                    contentItem: Label {
                        text: question.text
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                    onClicked: page.showAnswer(question.index)
                }
            }
            // qmllint enable unqualified
            Button {
                objectName: "userGuideButton"
                Layout.leftMargin: Theme.largeSpacing
                flat: true
                text: qsTr("Руководство пользователя")
                Accessible.name: text
                onClicked: {
                    Tracker.sendEvent("help_button")
                    promotions.activateSupportLink()
                }
            }
            Button {
                objectName: "clearDataButton"
                Layout.leftMargin: Theme.largeSpacing
                flat: true
                text: qsTr("Сбросить настройки")
                Accessible.name: text
                onClicked: {
                    Tracker.sendEvent("clear_app_data")
                    clearDialog.open()
                }
            }
            Button {
                objectName: "reportProblemButton"
                Layout.leftMargin: Theme.largeSpacing
                flat: true
                text: qsTr("Сообщить о проблеме")
                Accessible.name: text
                onClicked: page.reportProblem()
            }
            Label {
                Layout.topMargin: Theme.largeSpacing
                Layout.leftMargin: Theme.largeSpacing
                text: qsTr("Контакты")
                font: Theme.fonts.title
            }
            ItemDelegate {
                objectName: "supportHotline"
                Layout.fillWidth: true
                enabled: page.signedIn
                text: page.handler.hotlineNumber
                Accessible.name: qsTr("Позвонить в поддержку")
                onClicked: page.handler.callNumber(text)
            }
            ItemDelegate {
                objectName: "supportMessenger"
                Layout.fillWidth: true
                text: qsTr("Чат-бот в мессенджере")
                Accessible.name: text
                onClicked: promotions.activateMaxLink()
            }
            ItemDelegate {
                objectName: "supportVk"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.largeSpacing
                text: qsTr("Мы во ВКонтакте")
                Accessible.name: text
                onClicked: promotions.activateVkLink()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        visible: page.openAnswer >= 0
        spacing: Theme.largeSpacing

        Button {
            objectName: "answerBack"
            flat: true
            text: "\u2039 " + qsTr("Частые вопросы")
            Accessible.name: qsTr("Частые вопросы")
            onClicked: page.back()
        }
        Label {
            Layout.fillWidth: true
            font: Theme.fonts.title
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: page.openAnswer >= 0 ? page.questions[page.openAnswer].title : ""
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            Label {
                objectName: "supportAnswer"
                width: parent.width
                wrapMode: Text.WordWrap
                // Our own texts: the links carry keys the handler knows.
                textFormat: Text.StyledText
                text: page.openAnswer >= 0 ? page.questions[page.openAnswer].answer : ""
                Accessible.name: qsTr("Ответ")
                onLinkActivated: link => page.handler.handleAnswerLink(link)
            }
        }
    }
}
