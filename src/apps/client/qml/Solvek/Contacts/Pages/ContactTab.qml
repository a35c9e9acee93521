pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Glue
import Kavro.Services
import Kavro.Theme
import Kavro.Utils
import Solvek.Contacts.Components
import Solvek.Core
import Solvek.Interactions

// The contacts tab of the main window: the address book with search, filter and sections at
// the left, the selected contact's card or the contact form at the right. The page makes its
// own list, gateway and balance over the client context.
SidebarPage {
    id: tab

    readonly property AddressBookProxyModel contacts: ownContacts
    property bool editing: false
    property bool savingContact: false
    // The book has not answered yet: the list says it loads rather than that it is empty.
    property bool loading: tab.contacts.loading
    property alias searchText: search.text
    readonly property bool creating: editing && !form.isEditContact
    readonly property var current: list.currentItem
    // The list's current row, or else the directory contact shown beside the list.
    readonly property var row: current ? current.model
        : tab.contacts.hasAddedExternalContact ? externalRow : null
    readonly property string contactId: row ? row.identifier : ""
    readonly property AddressBookActions actions: tab.contacts.actions
    // Through the object: on the type name, AppSettings.Gui is the enum key of that name.
    readonly property AppSettings appSettings: AppSettings
    // settings::AddressBookContactType
    readonly property int employeeType: 0
    readonly property int personalType: 1
    readonly property int externalType: 4
    readonly property int unknownType: 5
    readonly property int contactsTab: 1

    function sectionTitle(section) {
        switch (section) {
        case "3": return qsTr("Избранные")
        case "0": return qsTr("Сотрудники")
        case "1": return qsTr("Личные")
        case "4": return qsTr("Клиенты")
        }
        return ""
    }

    function toggleFilterMenu() {
        if (filterMenu.visible)
            filterMenu.close()
        else {
            const below = filterButton.mapToItem(filterMenu.parent, 0, filterButton.height)
            filterMenu.x = below.x
            filterMenu.y = below.y
            filterMenu.open()
        }
    }

    // A promotional row: its avatarId (role 260) begins with "__promo_".
    function isPromo(index) {
        return index >= 0 && String(tab.contacts.data(tab.contacts.index(index, 0), 260))
            .startsWith("__promo_")
    }

    // The form into the editor's contact: the live one, or its copy with clone.
    function setContactData(clone) {
        editor.setName(form.name.trim(), clone)
        editor.setCompany(form.company.trim(), clone)
        editor.setDepartment(form.department.trim(), clone)
        editor.setPosition(form.position.trim(), clone)
        editor.setNote(form.note, clone)
        editor.setSite(form.site.trim(), clone)
        editor.setAvatarPath("" + form.avatarPath, clone)
        if (form.hasBirthday)
            editor.setBirthday(form.birthday, clone)
        else
            editor.clearBirthday(clone)
        editor.clearNumbers(clone)
        for (const phone of form.getPhoneNumbers())
            editor.addContactNumber(phone[0], phone[1], phone[2], clone)
        for (const sip of form.getSipNumbers())
            editor.addSipNumber(sip, clone)
        for (const email of form.getEmailNumbers())
            editor.addEmail(email[0], email[1], clone)
    }

    function hasEditedContactChanges() {
        if (!editing)
            return false
        setContactData(true)
        return editor.hasChanges() && form.name.trim() !== ""
    }

    function showViewing() {
        editing = false
    }

    function startEditContact() {
        form.clear(false)
        form.isExternalContact = card.contactType === externalType
        form.name = card.name
        form.company = card.company
        form.position = card.position
        form.department = card.department
        form.site = card.site
        form.note = card.note
        form.avatarPath = editor.getAvatarPath()
        form.isEditContact = true
        if (editor.hasBirthday())
            form.setBirthday(editor.getBirthday())
        form.setPhoneNumbers(card.phoneNumbers)
        form.setSipNumbers(card.sipNumbers)
        form.setEmailNumbers(card.emails)
        form.focusFirstField()
        editing = true
    }

    function createNewContact(isPersonal) {
        form.isExternalContact = !isPersonal
        form.avatarPath = ""
        tab.contacts.clearIgnoreFilterItem()
        tab.contacts.createNewContact(!isPersonal)
        const index = tab.contacts.getNewContactIndex()
        if (index < 0)
            return
        list.currentIndex = index
        form.clear(true)
        if (addMenu.numberToAdd !== "")
            fillNumberToAdd()
        if (addMenu.contactToAdd)
            fillContactToAdd()
        form.focusFirstField()
        editing = true
    }

    // A contact from elsewhere (a chat's, a call's) gives the new contact its values.
    function fillContactToAdd() {
        const source = addMenu.contactToAdd
        addMenu.contactToAdd = null
        form.name = source.fullName
        form.company = source.company
        form.position = source.jobTitle
        form.department = source.department
        form.site = source.site
        form.note = source.note
        const birthday = source.birthday
        if (birthday && !isNaN(birthday.getTime()))
            form.setBirthday(birthday)
        form.setPhoneNumbers(source.phonesObject)
        if (!form.isExternalContact)
            form.setSipNumbers(source.sipIds)
        form.setEmailNumbers(source.emailsObject)
        source.del()
    }

    function fillNumberToAdd() {
        if (addMenu.isSipNumberToAdd && !form.isExternalContact)
            form.setSipNumbers([addMenu.numberToAdd])
        else
            form.setPhoneNumbers([{
                number: addMenu.numberToAdd,
                type: addMenu.isSipNumberToAdd ? "SIP"
                    : form.isExternalContact ? qsTr("Городской") : qsTr("Рабочий")
            }])
        addMenu.numberToAdd = ""
    }

    // A directory contact shown beside the list takes the values it is shown with.
    function fillExternalRow(values) {
        externalRow.name = values.name
        externalRow.position = values.position
        externalRow.company = values.company
        externalRow.department = values.department
        externalRow.sipNumbers = values.sipNumbers
        externalRow.phoneNumbers = values.phoneNumbers
        externalRow.emails = values.emails
        externalRow.site = values.site
        externalRow.birthday = values.birthday
        externalRow.note = values.note
    }

    function formatBirthday(date) {
        return date && !isNaN(date.getTime()) ? Utils.formatBirthday(date) : ""
    }

    function showExternalContact(contact) {
        showViewing()
        list.currentIndex = -1
        fillExternalRow({
            name: contact.fullName,
            position: contact.jobTitle,
            company: contact.company,
            department: contact.department,
            sipNumbers: contact.sipIds,
            phoneNumbers: contact.phonesObject,
            emails: contact.emailsObject,
            site: contact.site,
            birthday: formatBirthday(contact.birthday),
            note: contact.note
        })
        contact.clear()
        contact.del()
    }

    function addOrEditContact() {
        setContactData(false)
        // A new directory contact is shown beside the list once saved (the directory lists
        // what its search finds), and so is the one already shown there.
        if (form.isExternalContact && (creating || list.currentIndex < 0)) {
            fillExternalRow({
                name: form.name.trim(),
                position: form.position.trim(),
                company: form.company.trim(),
                department: form.department.trim(),
                sipNumbers: form.getSipNumbers(),
                phoneNumbers: form.getPhoneNumbers().map(phone => ({
                    number: phone[1],
                    type: TextHelpers.capitalizeFirstLetter(
                        Utils.getContactNumberTextByType(phone[0])),
                    comment: phone[2],
                    smsAvailable: editor.isSmsAvailable(phone[1]),
                    faxAvailable: editor.isFaxAvailable(phone[1])
                })),
                emails: form.getEmailNumbers().map(email => ({
                    number: email[0], comment: email[1]
                })),
                site: form.site.trim(),
                birthday: form.hasBirthday ? formatBirthday(form.birthday) : "",
                note: form.note
            })
            list.currentIndex = -1
        }
        savingContact = true
        tab.contacts.saveContact()
        savingContact = false
        showViewing()
    }

    function cancelEdit() {
        showViewing()
        tab.contacts.deleteNewContact()
        if (list.currentIndex < 0 || list.currentIndex >= list.count)
            list.currentIndex = tab.contacts.getFirstIndexWithoutPromo()
    }

    function tryToChangeIndex(index) {
        if (index === list.currentIndex)
            return
        if (hasEditedContactChanges()) {
            confirm.switchToEdit = false
            confirm.dialogType = ContactConfirmActionDialog.Switch
            askToChangeIndex(index)
            return
        }
        list.currentIndex = index
        tab.contacts.clearIgnoreFilterItem()
        tab.contacts.deleteNewContact()
        showViewing()
    }

    function askToChangeIndex(index) {
        confirm.changeIndex = index
        if (tab.contacts.getNewContactIndex() !== -1) {
            confirm.title = qsTr("Добавление контакта")
            confirm.question = qsTr("Добавить новый контакт «%1»?").arg(form.name)
            confirm.cancelButtonText = qsTr("Не добавлять")
            confirm.acceptButtonText = qsTr("Добавить")
        } else {
            confirm.title = qsTr("Сохранение изменений")
            confirm.question = qsTr("Сохранить изменения в карточке контакта «%1»?").arg(form.name)
            confirm.cancelButtonText = qsTr("Не сохранять")
            confirm.acceptButtonText = qsTr("Сохранить")
        }
        confirm.checkBoxTitle = ""
        confirm.open()
    }

    function performSwitch(save) {
        if (confirm.changeIndex >= 0 && confirm.changeIndex < list.count) {
            if (save)
                addOrEditContact()
            list.currentIndex = confirm.changeIndex
            confirm.changeIndex = -1
            if (confirm.switchToEdit) {
                startEditContact()
                if (confirm.numberToAdd !== "")
                    addSipOrPhoneNumber(confirm.numberToAdd, confirm.isSipNumberToAdd)
            } else {
                tab.contacts.deleteNewContact()
                showViewing()
            }
        }
        confirm.numberToAdd = ""
    }

    function addSipOrPhoneNumber(number, isSip) {
        const added = isSip ? form.addSipNumber(number)
            : form.addPhoneNumber({ number: number, type: qsTr("Рабочий") })
        if (!added)
            Utils.showNotification(Utils.Error, qsTr("Невозможно добавить, т.к. максимальное количество контактных данных этого типа уже добавлено в карточку контакта."))
    }

    function deleteContact(identifier, name) {
        confirm.dialogType = ContactConfirmActionDialog.Delete
        confirm.changeIndex = -1
        confirm.identifier = identifier
        confirm.title = qsTr("Удаление контакта")
        confirm.question = qsTr("Удалить «%1» из списка контактов?").arg(name)
        confirm.cancelButtonText = qsTr("Отменить")
        confirm.acceptButtonText = qsTr("Удалить")
        confirm.checkBoxTitle = tab.actions.hasChatHistory(identifier)
            ? qsTr("Удалить всю историю?") : ""
        confirm.checkBoxChecked = false
        confirm.open()
    }

    function chooseNewContactKind(isPersonal) {
        if (hasEditedContactChanges()) {
            confirm.dialogType = ContactConfirmActionDialog.Create
            confirm.newContactType = isPersonal ? personalType : externalType
            askToChangeIndex(-1)
        } else {
            createNewContact(isPersonal)
        }
    }

    function openContextMenu(delegate) {
        const data = delegate.model
        const type = data.type
        contextMenu.contactId = data.identifier
        contextMenu.phoneNumbers = data.menuPhoneNumbers || []
        contextMenu.smsNumbers = data.menuSmsNumbers || []
        contextMenu.faxNumbers = data.menuFaxNumbers || []
        contextMenu.historyNumbers = data.menuHistoryNumbers || []
        contextMenu.account = data.chatAvailable ? data.account : ""
        contextMenu.editAvailable = type === personalType
            || (type === externalType && tab.contacts.extAddressBookEditAvailable)
        contextMenu.deleteAvailable = type === personalType
            || (type === externalType && tab.contacts.extAddressBookDeleteAvailable)
        contextMenu.isFavorite = data.favorite
        contextMenu.favoriteAvailable = type !== externalType
        contextMenu.internalNumber = data.internalNumber
        contextMenu.videoAvailable = false
        contextMenu.popup()
    }

    objectName: "contactTab"
    title: qsTr("Контакты")
    subtitle: tab.editing ? (tab.creating ? qsTr("Новый контакт") : qsTr("Изменить контакт"))
        : card.contactType === tab.employeeType ? qsTr("Сотрудник")
        : card.contactType === tab.personalType ? qsTr("Личный контакт")
        : card.contactType === tab.externalType ? qsTr("Клиент") : ""
    extendedSubtitle: tab.editing ? (form.isExternalContact ? qsTr("Клиент") : qsTr("Личный контакт"))
        : ""
    balanceText: accountBalance.balance
    balanceCurrencyText: accountBalance.currency
    balanceVisible: accountBalance.balanceViewAvailable && !tab.editing
    canReplenish: accountBalance.balanceViewAvailable && accountBalance.balanceReplenishAvailable
    // The balance row, or else the title with its second line: never the inactive title too.
    titleCurrentIndex: Utils.BalanceMode
    simpleTextInfoVisible: !tab.balanceVisible
    showAvatar: false
    showCancelButton: tab.editing
    onCancelClicked: tab.cancelEdit()
    onReplenishBalance: accountBalance.replenishAccount()
    onSplitterMoved: position => {
        tab.splitterPosition = position
        if (tab.appSettings && tab.appSettings.Gui)
            tab.appSettings.Gui.setSplitterPositionDelayed(tab.contactsTab, position)
    }
    Component.onCompleted: {
        if (tab.appSettings && tab.appSettings.Gui && tab.appSettings.Gui.ContactsSplitter > 0)
            tab.splitterPosition = tab.appSettings.Gui.ContactsSplitter
        accountBalance.refreshBalance()
    }

    sidebarToolButtons: [
        IconButton {
            id: filterButton

            objectName: "contactFilterButton"
            icon.source: "../Components/icons/filter.svg"
            toolTip: qsTr("Фильтр")
            Accessible.name: toolTip
            onClicked: tab.toggleFilterMenu()
        },
        IconButton {
            id: addButton

            objectName: "addContactButton"
            icon.source: "../Components/icons/add-contact.svg"
            icon.width: 28
            toolTip: qsTr("Создать контакт")
            Accessible.name: toolTip
            onClicked: addMenu.popup(addButton, 0, addButton.height)
        }
    ]

    pageToolButtons: [
        Button {
            objectName: "saveContactButton"
            visible: tab.editing
            enabled: form.name.trim() !== ""
            flat: true
            text: tab.creating ? qsTr("Создать") : qsTr("Сохранить")
            Accessible.name: text
            onClicked: tab.addOrEditContact()
        }
    ]

    sidebarContentItem: [
        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            SearchField {
                id: search

                objectName: "contactSearch"
                Layout.fillWidth: true
                textField.objectName: "contactSearchField"
                onTextChanged: {
                    list.positionViewAtBeginning()
                    tab.contacts.clearIgnoreFilterItem()
                    tab.contacts.setFilter(search.text.trim())
                }
            }

            // The rows listed so far are not the whole book yet: the page says it loads.
            RowLayout {
                objectName: "contactListLoadingMore"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.largeSpacing
                Layout.rightMargin: Theme.largeSpacing
                visible: tab.loading && list.count > 0
                spacing: Theme.spacing
                Accessible.role: Accessible.StatusBar
                Accessible.name: loadingMoreText.text

                BusyIndicator {
                    Layout.preferredWidth: Theme.scale(20)
                    Layout.preferredHeight: Theme.scale(20)
                    running: parent.visible
                }

                Label {
                    id: loadingMoreText

                    Layout.fillWidth: true
                    text: qsTr("Загрузка…")
                    font: Theme.fonts.smallText
                    color: Theme.colors.secondaryText
                }
            }

            ListView {
                id: list

                objectName: "contactList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: tab.contacts
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Контакты")
                section.property: "section"
                delegate: Column {
                    id: entry

                    required property int index
                    required property var model
                    readonly property string identifier: model.identifier
                    readonly property bool promo: listRow.promo
                    // The caption of the row's section, above the first row of each.
                    readonly property string caption: tab.sectionTitle(String(entry.ListView.section))

                    width: ListView.view ? ListView.view.width : 0
                    // Known when the row is made: a column measures itself only once laid out,
                    // and a list whose new rows have no height makes every row of the book.
                    height: (sectionLabel.visible ? sectionLabel.implicitHeight : 0) + listRow.height

                    ConversationSection {
                        id: sectionLabel

                        width: entry.width
                        visible: entry.caption !== ""
                            && entry.ListView.section !== entry.ListView.previousSection
                        text: entry.caption
                    }

                    ContactDelegate {
                        id: listRow

                        index: entry.index
                        model: entry.model
                        width: entry.width
                        highlighted: entry.ListView.isCurrentItem
                        showTalking: search.text.trim() === ""
                        onClicked: {
                            if (!listRow.promo)
                                tab.tryToChangeIndex(listRow.index)
                        }
                        onRightClicked: {
                            if (!listRow.promo)
                                tab.openContextMenu(listRow)
                        }
                        onPromoAddProfileRequested: promotions.activateAddProfileLink()
                        onPromoInviteContactRequested: {
                            Tracker.sendEvent("invite", "click_inviteuser")
                            inviteDialog.open()
                        }
                    }
                }
                onCountChanged: {
                    const first = tab.contacts.getFirstIndexWithoutPromo()
                    if (currentIndex === -1 && count > 0 && first !== -1
                        && !tab.contacts.hasAddedExternalContact)
                        currentIndex = first
                    if (first === -1)
                        currentIndex = -1
                }
                onCurrentIndexChanged: {
                    if (currentIndex >= 0 && tab.isPromo(currentIndex)) {
                        if (currentIndex === 0 && count > 1)
                            currentIndex = 1
                        else if (currentIndex === count - 1 && count > 1)
                            currentIndex = currentIndex - 1
                        else
                            currentIndex = -1
                        return
                    }
                    tab.contacts.selectedIndex = currentIndex
                    if (currentIndex !== -1)
                        tab.contacts.clearAddedExternalContact()
                }

                ContactListEmptyItem {
                    objectName: "contactListEmpty"
                    anchors.centerIn: parent
                    visible: list.count === 0
                    loading: tab.loading
                    searchMode: search.text.trim() !== ""
                    onSelectAll: {
                        tab.contacts.setShownContactTypes([3, 1, 0])
                        tab.contacts.setShownSources(["all"])
                    }
                }
            }
        }
    ]

    // The add-employee row leads to the personal account, opened signed in over https only.
    Promotions {
        id: promotions
    }

    Shortcut {
        sequence: "Up"
        enabled: tab.visible && !tab.editing
        onActivated: tab.tryToChangeIndex(Math.max(0, list.currentIndex - 1))
    }

    Shortcut {
        sequence: "Down"
        enabled: tab.visible && !tab.editing
        onActivated: tab.tryToChangeIndex(Math.min(list.currentIndex + 1, list.count - 1))
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tab.editing ? 1 : 0
        visible: tab.editing || !!tab.row

        ContactCard {
            id: card

            readonly property var shown: tab.row

            contactId: shown ? shown.identifier : ""
            name: shown ? shown.name : ""
            initials: shown ? shown.initials : ""
            avatarId: shown ? shown.avatarId : ""
            status: shown ? shown.status : Utils.Undefined
            talking: shown ? shown.talking : false
            favorite: shown ? shown.favorite : false
            position: shown ? shown.position : ""
            department: shown ? shown.department : ""
            company: shown ? shown.company : ""
            internalNumber: shown ? shown.internalNumber : ""
            outgoingNumber: shown ? shown.outgoingNumber : ""
            phoneNumbers: shown && shown.phoneNumbers ? shown.phoneNumbers : []
            sipNumbers: shown && shown.sipNumbers ? shown.sipNumbers : []
            emails: shown && shown.emails ? shown.emails : []
            site: shown ? shown.site : ""
            birthday: shown ? shown.birthday : ""
            note: shown ? shown.note : ""
            account: shown ? shown.account : ""
            hasConversation: shown ? shown.hasConversation : false
            chatAvailable: shown ? shown.chatAvailable : false
            smsAvailable: shown ? shown.smsAvailable : false
            muted: shown ? shown.muted : false
            contact: shown ? shown.contact : null
            contactType: shown ? shown.type : -1
            hasEdit: contactType === tab.personalType
                || (contactType === tab.externalType && tab.contacts.extAddressBookEditAvailable)
            hasDelete: contactType === tab.personalType
                || (contactType === tab.externalType && tab.contacts.extAddressBookDeleteAvailable)

            // The editor works on the contact the card shows.
            onContactChanged: editor.contact = card.contact
            onChangeFavorite: on => tab.actions.setFavorite(on)
            onMute: on => tab.actions.setMuted(on)
            onChat: tab.actions.sendChatMessage()
            onVideoCall: tab.actions.videoCall()
            onCall: number => tab.actions.call(number)
            onSms: number => tab.actions.sendSms(number)
            onFax: number => tab.actions.sendFax(number)
            onRemoveContact: tab.deleteContact(card.contactId, card.name)
            onEditContact: tab.startEditContact()
            onAvatarPreviewRequested: (kind, token, previewSource) => previewHost.open(kind,
                token, previewSource)
        }

        EditContactCard {
            id: form
        }
    }

    Menu {
        id: addMenu

        property string numberToAdd
        property bool isSipNumberToAdd: false
        // A contact whose values a new contact starts from (a ContactDto), or null.
        property var contactToAdd: null

        objectName: "addContactMenu"
        width: Theme.scale(240) + leftPadding + rightPadding
        padding: Theme.spacing
        onClosed: {
            numberToAdd = ""
            if (contactToAdd) {
                contactToAdd.del()
                contactToAdd = null
            }
        }

        background: Rectangle {
            color: Theme.colors.contactSurface
            radius: 10
            border.color: Qt.rgba(0, 0, 0, 0.19)
        }

        MenuItem {
            objectName: "addPersonalContact"
            text: qsTr("Личный контакт")
            Accessible.name: text
            onTriggered: tab.chooseNewContactKind(true)
        }
        MenuItem {
            objectName: "addExternalContact"
            text: qsTr("Клиент")
            Accessible.name: text
            enabled: tab.contacts.extAddressBookAvailable && tab.contacts.extAddressBookEditAvailable
            onTriggered: tab.chooseNewContactKind(false)
        }
    }

    ContactFilterMenu {
        id: filterMenu

        contacts: tab.contacts
        externalSources: tab.contacts.sources
    }

    ContactContextMenu {
        id: contextMenu

        windowWidth: tab.width
        windowHeight: tab.height
        onCall: number => gateway.makeCall(number, false, false)
        onCallback: number => card.showCallbackDialog(number)
        onMessage: account => gateway.sendMessage(account)
        onSms: number => gateway.sendSms(number)
        onFax: number => gateway.sendFax(number)
        onShowHistory: number => tab.actions.showHistory(contextMenu.contactId, number)
        onEdit: tab.actions.startEditContact(contextMenu.contactId)
        onChangeFavorite: on => tab.actions.setContactFavorite(contextMenu.contactId, on)
        onDel: tab.actions.startDeleteContact(contextMenu.contactId)
    }

    PromoInviteContactDialog {
        id: inviteDialog
    }

    ContactConfirmActionDialog {
        id: confirm

        property int changeIndex: -1
        property bool switchToEdit: false
        property string identifier
        property bool isSipNumberToAdd: false
        property string numberToAdd
        property int newContactType: tab.unknownType

        objectName: "contactConfirmDialog"

        function reset() {
            checkBoxTitle = ""
            identifier = ""
            numberToAdd = ""
        }

        onCancel: {
            if (dialogType === ContactConfirmActionDialog.Delete) {
                reset()
            } else if (dialogType === ContactConfirmActionDialog.Create) {
                if (newContactType !== tab.unknownType)
                    tab.createNewContact(newContactType === tab.personalType)
            } else {
                tab.performSwitch(false)
            }
        }
        onAccept: checked => {
            if (dialogType === ContactConfirmActionDialog.Delete) {
                tab.actions.deleteContact(identifier, checked)
                reset()
            } else if (dialogType === ContactConfirmActionDialog.Create) {
                if (newContactType !== tab.unknownType) {
                    tab.addOrEditContact()
                    tab.createNewContact(newContactType === tab.personalType)
                }
            } else {
                tab.performSwitch(true)
            }
        }
    }

    AvatarPreviewHost {
        id: previewHost

        parent: Overlay.overlay
        anchors.fill: parent
    }

    Connections {
        target: tab.actions

        function onRemoveContact(identifier: string, title: string) {
            tab.deleteContact(identifier, title)
        }

        function onShowContact(row: int) {
            search.text = ""
            if (tab.hasEditedContactChanges() && !tab.savingContact) {
                confirm.switchToEdit = false
                confirm.dialogType = ContactConfirmActionDialog.Switch
                tab.askToChangeIndex(row)
                return
            }
            tab.showViewing()
            list.currentIndex = row
            list.positionViewAtIndex(row, ListView.Center)
        }

        function onEditContact(row: int, number: string, isSip: bool) {
            if (tab.hasEditedContactChanges()) {
                confirm.switchToEdit = true
                confirm.numberToAdd = number
                confirm.isSipNumberToAdd = isSip
                confirm.dialogType = ContactConfirmActionDialog.Switch
                tab.askToChangeIndex(row)
                return
            }
            list.currentIndex = row
            tab.startEditContact()
            if (number !== "")
                tab.addSipOrPhoneNumber(number, isSip)
        }

        function onAddNumber(number: string, isNeedSelectType: bool, isSip: bool,
            isPersonal: bool) {
            addMenu.numberToAdd = number
            addMenu.isSipNumberToAdd = isSip
            if (isNeedSelectType)
                addMenu.popup(addButton, 0, addButton.height)
            else
                tab.chooseNewContactKind(isPersonal)
        }

        function onAddContact(contact: ContactDto, isNeedSelectType: bool, isPersonal: bool) {
            if (addMenu.contactToAdd)
                addMenu.contactToAdd.del()
            addMenu.contactToAdd = contact
            if (isNeedSelectType)
                addMenu.popup(addButton, 0, addButton.height)
            else
                tab.chooseNewContactKind(isPersonal)
        }

        function onShowExternalContact(contact: ContactDto) {
            tab.showExternalContact(contact)
        }

        function onOpenVideoLink(link: string, account: string) {
            VideoCallManager.openVideoLink(link)
        }
    }

    Connections {
        target: tab.contacts

        function onShowContact(row: int) {
            search.text = ""
            tab.showViewing()
            list.currentIndex = row
            list.positionViewAtIndex(row, ListView.Center)
        }

        function onAddedExternalContactChanged() {
            if (!tab.contacts.hasAddedExternalContact && list.currentIndex === -1) {
                const first = tab.contacts.getFirstIndexWithoutPromo()
                if (first !== -1)
                    list.currentIndex = first
            }
        }

        function onLayoutChanged() {
            const row = tab.contacts.getIndexById(tab.contactId)
            if (row >= 0)
                list.currentIndex = row
        }
    }

    Connections {
        target: UiGlue

        function onTabChanged(page, byUser) {
            if (page === tab.contactsTab)
                tab.contacts.updateExternalContactFilter()
        }
    }

    ContactEditor {
        id: editor
    }

    // Stands for the directory contact shown beside the list, with the roles of a list row.
    QtObject {
        id: externalRow

        readonly property string identifier: editor.contactId
        readonly property string initials: editor.initials
        readonly property string avatarId: ""
        readonly property int status: Utils.Undefined
        readonly property bool talking: false
        readonly property bool favorite: false
        readonly property bool hasConversation: false
        readonly property bool chatAvailable: false
        // The card offers SMS when one of the numbers may take one.
        readonly property bool smsAvailable: phoneNumbers.some(phone => !!phone.smsAvailable)
        readonly property bool muted: false
        readonly property int type: tab.externalType
        readonly property var contact: tab.contacts.addedExternalContact
        readonly property string internalNumber: ""
        readonly property string outgoingNumber: ""
        readonly property string account: ""
        property string name
        property string position
        property string company
        property string department
        property var sipNumbers: []
        property var phoneNumbers: []
        property var emails: []
        property string site
        property string birthday
        property string note
    }

    AddressBookProxyModel {
        id: ownContacts
    }

    Interactions {
        id: gateway
    }

    BalanceManager {
        id: accountBalance
    }
}
