pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.CallLog
import Solvek.Interactions

// The call history: calls grouped by day, newest first, with search, the kind and period
// filters and the card of the selected call. A thin view over the history's models.
Item {
    id: page

    required property CallLogListModel listModel
    required property CallLogSearchListModel searchModel
    property bool prevFilterWasEmpty: true
    property bool ignoreCurrentIndexChange: false
    property bool isFilterEmpty: true
    property bool isDateFilterSet: false
    property string sidToShow
    property int sidSearchesLeft: 2
    property bool sidWasShown: false
    // The model the proxy shows: the main list without a filter, else the search results.
    readonly property CallLogListModel source: page.isFilterEmpty ? page.listModel : page.searchModel
    readonly property bool sourceBusy: page.source.busy
    // The proxy has rows to show: a call asked for may be among them now.
    readonly property bool proxyReady: !page.sourceBusy && list.count > 0

    onProxyReadyChanged: {
        if (!page.proxyReady || page.sidToShow === "")
            return
        expiry.restart()
        page.tryShowCall()
    }

    CallLogSections {
        id: sections
    }

    function selectRow(row: int) {
        proxy.setCurrentSelectedIndex(row)
        list.currentIndex = proxy.currentSelectedIndex()
    }

    function tryShowCall(): bool {
        const row = proxy.getRow(page.sidToShow)
        if (row < 0)
            return false
        list.currentIndex = row
        list.positionViewAtIndex(row, ListView.Center)
        page.sidWasShown = true
        page.sidToShow = ""
        return true
    }

    /// Shows one call by its message id and date: from the list when it is there, else
    /// through a one-day search for its date.
    function openCall(sid, date) {
        page.sidWasShown = false
        page.sidSearchesLeft = 2
        kindMenu.choose(0 /* all */, qsTr("Все вызовы"))
        proxy.clearDateFilter()
        search.clear()
        expiry.stop()
        page.sidToShow = sid
        if (page.tryShowCall())
            return
        expiry.restart()
        proxy.setDateFilterRange(date, date)
    }

    objectName: "callLogMainPage"

    CallLogSortProxyModel {
        id: proxy

        sourceModel: page.listModel
        callLogModel: page.listModel
        callLogSearchModel: page.searchModel

        onAboutFilterChange: {
            list.positionViewAtBeginning()
            page.ignoreCurrentIndexChange = true
        }
        onFilterChanged: {
            const wasEmpty = page.prevFilterWasEmpty
            page.isFilterEmpty = proxy.isFilterEmpty()
            page.isDateFilterSet = proxy.isDateRangeSet()
            list.currentIndex = -1
            page.ignoreCurrentIndexChange = false
            if (!wasEmpty && !page.isFilterEmpty)
                return // a search into another: the selection comes back with the results
            if (page.isFilterEmpty) {
                proxy.setCurrentSelectedIndex(proxy.getRow(page.searchModel.currentSelectedId))
                list.currentIndex = proxy.currentSelectedIndex()
                page.searchModel.clearSelectedId()
            }
            page.prevFilterWasEmpty = page.isFilterEmpty
        }
    }

    Connections {
        target: page.listModel

        function onResetIndexChanged() {
            if (!page.listModel.resetIndex)
                return
            search.clear()
            page.selectRow(page.listModel.count > 0 ? 0 : -1)
            page.listModel.resetIndex = false
        }
    }

    Connections {
        target: page.searchModel

        function onSearchFinished() {
            if (!page.isFilterEmpty) {
                const row = proxy.getRow(page.searchModel.currentSelectedId)
                if (row >= 0)
                    list.currentIndex = row
                page.prevFilterWasEmpty = false
            }
            if (page.sidToShow === "")
                return
            --page.sidSearchesLeft
            if (!page.tryShowCall() && page.sidSearchesLeft <= 0) {
                page.sidToShow = ""
                noMeetingDialog.open()
            }
        }
    }

    Timer {
        id: expiry

        interval: 1500
        onTriggered: page.sidToShow = ""
    }

    Component.onCompleted: {
        page.listModel.refreshModel()
        page.searchModel.refreshModel()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.preferredWidth: Theme.sidebarWidth + Theme.hugeSpacing
            // A layout fills by default: the list keeps its width, the card takes the rest.
            Layout.fillWidth: false
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.pageHeaderHeight
                Layout.leftMargin: Theme.largeSpacing
                Layout.rightMargin: Theme.spacing

                Button {
                    id: kindButton

                    objectName: "callLogKindButton"
                    Layout.fillWidth: true
                    flat: true
                    text: kindMenu.chosenText
                    Accessible.name: text
                    font: Theme.fonts.title
                    onClicked: kindMenu.popup()

                    Menu {
                        id: kindMenu

                        property string chosenText: qsTr("Все вызовы")

                        function choose(type: int, text: string) {
                            kindMenu.chosenText = text
                            proxy.setFilterType(type)
                        }

                        MenuItem {
                            objectName: "callLogKindAll"
                            text: qsTr("Все вызовы")
                            Accessible.name: text
                            onTriggered: kindMenu.choose(0 /* all */, text)
                        }
                        MenuItem {
                            objectName: "callLogKindMissed"
                            text: qsTr("Пропущенные")
                            Accessible.name: text
                            onTriggered: kindMenu.choose(1 /* missed */, text)
                        }
                        MenuItem {
                            objectName: "callLogKindRecords"
                            text: qsTr("Записи разговоров")
                            Accessible.name: text
                            onTriggered: kindMenu.choose(2 /* recorded */, text)
                        }
                        MenuItem {
                            objectName: "callLogKindVoiceMail"
                            text: qsTr("Голосовая почта")
                            Accessible.name: text
                            onTriggered: kindMenu.choose(3 /* voice mail */, text)
                        }
                    }
                }

                IconButton {
                    objectName: "callLogDateFilterButton"
                    name: "icons/filter"
                    toolTip: qsTr("Фильтр")
                    Accessible.name: toolTip
                    onClicked: dateMenu.popup()

                    Menu {
                        id: dateMenu

                        MenuItem {
                            objectName: "callLogDateDay"
                            text: qsTr("День")
                            Accessible.name: text
                            onTriggered: proxy.setDateFilter(CallLogSortProxyModel.Today)
                        }
                        MenuItem {
                            objectName: "callLogDateWeek"
                            text: qsTr("Неделя")
                            Accessible.name: text
                            onTriggered: proxy.setDateFilter(CallLogSortProxyModel.Week)
                        }
                        MenuItem {
                            objectName: "callLogDateMonth"
                            text: qsTr("Месяц")
                            Accessible.name: text
                            onTriggered: proxy.setDateFilter(CallLogSortProxyModel.Month)
                        }
                        MenuItem {
                            objectName: "callLogDateRange"
                            text: qsTr("За период")
                            Accessible.name: text
                            onTriggered: rangeDialog.openWith(proxy.isDateRangeSet(),
                                proxy.getDateFilterSinceDate(), proxy.getDateFilterTillDate())
                        }
                    }
                }
            }

            SearchField {
                id: search

                objectName: "callLogSearch"
                Layout.fillWidth: true
                textField.objectName: "callLogSearchField"
                onTextChanged: proxy.setSearchString(search.text.trim())
                onUp: if (list.currentIndex > 0) --list.currentIndex
                onDown: if (list.currentIndex < list.count - 1) ++list.currentIndex
            }

            RowLayout {
                objectName: "callLogDateRow"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.largeSpacing
                visible: page.isDateFilterSet

                Label {
                    objectName: "callLogDateRangeText"
                    Layout.fillWidth: true
                    text: page.isDateFilterSet ? proxy.getDateRangeString() : ""
                    font: Theme.fonts.smallText
                    color: Theme.colors.secondaryText
                }
                IconButton {
                    objectName: "callLogDateClear"
                    name: "icons/clear"
                    toolTip: qsTr("Сбросить период")
                    Accessible.name: toolTip
                    onClicked: proxy.clearDateFilter()
                }
            }

            ListView {
                id: list

                objectName: "callLogList"
                Accessible.name: qsTr("Звонки")
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: proxy
                currentIndex: -1
                keyNavigationEnabled: true
                section.property: "section"
                section.delegate: sections.delegate
                delegate: CallLogDelegate {
                    id: callRow

                    // What the row's context menu offers.
                    required property bool isCallVisible
                    required property var menuCallNumbers
                    required property bool isCallBackVisible
                    required property string menuSmsNumber
                    required property string menuFaxNumber
                    required property bool menuAddContactAvailable
                    required property bool menuShowContactAvailable
                    required property bool menuEditContactAvailable
                    required property bool menuHasContactHistory
                    required property bool isFavorite
                    required property string profileNumber

                    width: ListView.view.width
                    current: ListView.isCurrentItem
                    onClicked: list.currentIndex = index
                    onContextMenuRequested: (x, y) => {
                        rowMenu.showFor(callRow, callRow.isVcsCall)
                        rowMenu.profileNumber = callRow.profileNumber
                        rowMenu.contactName = callRow.displayData
                        rowMenu.hasContactHistory = callRow.menuHasContactHistory
                        rowMenu.popup()
                    }
                }
                onCurrentIndexChanged: {
                    if (page.ignoreCurrentIndexChange)
                        return
                    proxy.setCurrentSelectedIndex(list.currentIndex)
                }

                BusyIndicator {
                    anchors.centerIn: parent
                    running: !page.isFilterEmpty && page.sourceBusy
                }
                Label {
                    objectName: "callLogStatus"
                    anchors.centerIn: parent
                    visible: text !== ""
                    text: page.isFilterEmpty ? ""
                        : page.sourceBusy ? qsTr("Идет поиск...")
                        : (list.count === 0 && !emptyPanel.visible) ? qsTr("Ничего не найдено") : ""
                    font: Theme.fonts.smallText
                    color: Theme.colors.secondaryText
                }
            }
        }

        Rectangle {
            Layout.preferredWidth: Theme.borderWidth
            Layout.fillHeight: true
            color: Theme.colors.sectionSeparator
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            CallLogCard {
                id: card

                objectName: "callLogCard"
                anchors.fill: parent
                visible: hasCall
                model: proxy
                row: list.currentIndex
                onContactRequested: (callId) => proxy.showContact(callId)
            }

            ColumnLayout {
                id: emptyPanel

                objectName: "callLogEmpty"
                anchors.centerIn: parent
                visible: page.listModel.count === 0 && search.text === "" && !page.listModel.busy
                spacing: Theme.spacing

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Нет вызовов")
                    font: Theme.fonts.emptyChatTitle
                    color: Theme.colors.text
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Вы пока не совершили\nни одного вызова")
                    font: Theme.fonts.emptyChatDescription
                    color: Theme.colors.secondaryText
                }
                Button {
                    objectName: "callLogMakeFirstCall"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Создать")
                    Accessible.name: text
                    onClicked: proxy.makeFirstCall()
                }
            }
        }
    }

    CallLogRowMenu {
        id: rowMenu

        property string profileNumber
        property string contactName
        property bool hasContactHistory

        objectName: "callLogRowMenu"
        onCallRequested: numbers => {
            if (numbers.length === 1)
                interactions.makeCall(numbers[0], false, false)
            else
                interactions.makeAudioConferenceCall(
                    numbers.map(number => number.replace(/^(sip|fmc):/, "")))
        }
        onCallbackRequested: number => card.callbackRequested(rowMenu.profileNumber, number)
        onSmsRequested: number => interactions.sendSms(number)
        onFaxRequested: number => interactions.sendFax(number)
        onAddContactRequested: proxy.addContact(rowMenu.callId)
        onShowContactRequested: proxy.showContact(rowMenu.callId)
        onEditContactRequested: proxy.editContact(rowMenu.callId)
        onFavoriteRequested: on => proxy.changeContactFavorite(rowMenu.callId, on)
        onRemoveContactRequested: removeContactDialog.open()
        onRemoveCallRequested: removeDialog.open()
    }

    Interactions {
        id: interactions
    }

    Dialog {
        id: removeContactDialog

        objectName: "callLogRemoveContactDialog"
        anchors.centerIn: parent
        modal: true
        title: qsTr("Удаление контакта")

        ColumnLayout {
            Label {
                // Remote text: shown as it is, never as markup.
                text: qsTr("Удалить «%1» из списка контактов?").arg(rowMenu.contactName)
                textFormat: Text.PlainText
            }
            CheckBox {
                id: removeHistoryBox

                objectName: "callLogRemoveContactHistory"
                visible: rowMenu.hasContactHistory
                text: qsTr("Удалить всю историю?")
                Accessible.name: text
            }
        }

        footer: DialogButtonBox {
            Button {
                objectName: "callLogRemoveContactConfirm"
                text: qsTr("Удалить")
                Accessible.name: text
                onClicked: removeContactDialog.accept()
            }
            Button {
                objectName: "callLogRemoveContactCancel"
                text: qsTr("Отменить")
                Accessible.name: text
                onClicked: removeContactDialog.reject()
            }
        }
        onAboutToShow: removeHistoryBox.checked = false
        onAccepted: proxy.removeContact(rowMenu.callId,
                                        rowMenu.hasContactHistory && removeHistoryBox.checked)
    }

    Dialog {
        id: removeDialog

        objectName: "callLogRemoveDialog"
        anchors.centerIn: parent
        modal: true
        title: qsTr("Удаление вызова")

        Label {
            text: qsTr("Удалить запись о вызове из журнала вызовов?")
        }

        footer: DialogButtonBox {
            Button {
                objectName: "callLogRemoveConfirm"
                text: qsTr("Удалить")
                Accessible.name: text
                onClicked: removeDialog.accept()
            }
            Button {
                objectName: "callLogRemoveCancel"
                text: qsTr("Отменить")
                Accessible.name: text
                onClicked: removeDialog.reject()
            }
        }
        onAccepted: proxy.confirmRemoveCall(rowMenu.callId)
    }

    Dialog {
        id: noMeetingDialog

        objectName: "callLogNoMeetingDialog"
        anchors.centerIn: parent
        modal: true
        title: qsTr("Нет данных о видеовстрече")

        Label {
            text: qsTr("Информация о ней не сохранилась в истории вызовов")
        }

        footer: DialogButtonBox {
            Button {
                objectName: "callLogNoMeetingOk"
                text: qsTr("Понятно")
                Accessible.name: text
                onClicked: noMeetingDialog.accept()
            }
        }
    }

    CallLogRangeDialog {
        id: rangeDialog

        anchors.centerIn: parent
        onRangeChosen: (from, to) => proxy.setDateFilterRange(from, to)
    }
}
