#pragma once

// Bob signed in to the simulated chat service (a one-to-one chat with Alice and the group
// "Team"), the chat tab's conversations manager over a stand-in login, and the main chat
// list wired to both as the client wires it.

#include <QtTest/QAbstractItemModelTester>

#include <algorithm>

#include "libks/appfakes.h"
#include "libks/gui/history/historywidgetmanager.h"
#include "libks/history/chatfixture.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"

namespace chatlisttest {

struct ChatListFixture
{
    historytest::ChatFixture chat;
    apptest::FakeLogin login;
    std::unique_ptr<ks::gui::history::HistoryWidgetManager> manager;
    std::unique_ptr<Models::ConversationListSortFilterProxyModel> list;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
    QStringList calls;
    QStringList events;
    QStringList clipboard;
    QStringList openedMeetings;
    /// The employee book the chat's contact contexts come from; none unless a test sets it.
    ks::addressbook::IAddressBook *book = nullptr;
    /// The numbers a fax may go to; the SIP identities seen in a call; the open chat's
    /// contacts as the presence monitor was told them.
    QStringList faxNumbers;
    /// How often a number was asked whether a fax may go to it: once per number read.
    int faxQuestions = 0;
    /// The employees by contact id, and the ids whose cards were opened.
    QHash<QString, ks::addressbook::IContactPtr> employees;
    QStringList shownContacts;
    QStringList inCall;
    QList<ks::addressbook::IContactPtr> chatContacts;

    /// Signs Bob in and makes the list; false when the sign-in failed.
    bool Start(int conversations = 2)
    {
        if (!chat.SignIn(conversations))
            return false;
        login.session = chat.session;
        login.chat = true;
        ks::gui::history::ConversationsEnvironment conversationsEnvironment;
        conversationsEnvironment.checkChatAvailable = [] { return true; };
        if (book)
            conversationsEnvironment.addressBook = [this] { return book; };
        manager = std::make_unique<ks::gui::history::HistoryWidgetManager>(&login,
            ks::gui::history::MessagesNotifyEnvironment(), nullptr, nullptr,
            conversationsEnvironment);
        emit login.chatRegistered();
        list = std::make_unique<Models::ConversationListSortFilterProxyModel>();
        modelTester = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxyTester = std::make_unique<QAbstractItemModelTester>(
            list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QObject::connect(&login, &ks::app::ILoginService::chatRegistered, list->model(),
            &Models::ConversationListModel::Initialize);
        QObject::connect(&login, &ks::app::ILoginService::unregistered, list->model(),
            &Models::ConversationListModel::Unbind);
        QObject::connect(&login, &ks::app::ILoginService::unregistered, list.get(),
            &Models::ConversationListSortFilterProxyModel::ClearScrollPositions);
        list->setEnvironment(Environment());
        return true;
    }

    Models::ChatListEnvironmentPtr Environment()
    {
        auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
        environment->session = [this] { return login.chat ? login.session : nullptr; };
        environment->chatRegistered = [this] { return login.chat; };
        environment->conversations = [this] { return manager.get(); };
        environment->makeCall = [this](const QStringList &numbers, bool video) {
            calls << numbers.join(QLatin1Char(',')) +
                    (video ? QStringLiteral("/video") : QString());
        };
        environment->vpbxToken = [] { return QStringLiteral("vpbx-token"); };
        environment->checkChatLogin = [this] { return login.chat; };
        environment->openChatVideoLink = [this](const QString &link, const QString &account) {
            openedMeetings << account + QLatin1Char(' ') + link;
        };
        environment->copyToClipboard = [this](const QString &text) { clipboard << text; };
        environment->sendEvent = [this](const QString &category, const QString &action,
                                     const QString &) {
            events << category + QLatin1Char('/') + action;
        };
        environment->employee = [this](const QString &id) { return employees.value(id); };
        environment->showEmployee = [this](const ks::addressbook::IContactPtr &contact) {
            shownContacts << contact->GetId();
        };
        environment->isFaxAvailable = [this](const QString &number) {
            ++faxQuestions;
            return faxNumbers.contains(number);
        };
        environment->setChatContact = [this](const ks::addressbook::IContactPtr &contact) {
            chatContacts << contact;
        };
        environment->isInCall = [this](const ks::addressbook::IContactPtr &contact) {
            const auto ids = contact->GetSipIds();
            return std::any_of(ids.cbegin(), ids.cend(),
                [this](const auto &id) { return inCall.contains(id->GetNumber()); });
        };
        return environment;
    }

    /// The identifiers of the list from the top.
    QStringList Order() const
    {
        QStringList order;
        for (int row = 0; row < list->rowCount(); ++row)
            order << list->data(list->index(row, 0), QByteArrayLiteral("identifier")).toString();
        return order;
    }

    QVariant Value(const QString &account, const QByteArray &role) const
    {
        const int row = list->getConversationIndex(account);
        return row < 0 ? QVariant() : list->data(list->index(row, 0), role);
    }
};

} // namespace chatlisttest
