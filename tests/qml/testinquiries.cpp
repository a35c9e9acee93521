#include "testinquiries.h"

#include "kschat/kschattesting.h"
#include "libks/appfakes.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "models/conversations/kcclistsortfilterproxymodel.h"

namespace {

const QString kAlice = QStringLiteral("u-alice");
const QString kBob = QStringLiteral("u-bob");

} // namespace

TestInquiries::TestInquiries()
    : m_service(std::make_unique<ks::chat::test::Controller>())
    , m_login(std::make_unique<apptest::FakeLogin>())
{
}

TestInquiries::~TestInquiries()
{
    close();
}

void TestInquiries::close()
{
    m_manager.reset();
    if (m_login->session)
        m_login->session->Logout(true);
    m_login->session.reset();
    m_login->chat = false;
}

void TestInquiries::reset()
{
    close();
    m_folder = std::make_unique<QTemporaryDir>();
    m_service->Reset();
    m_service->AddAccount(kschattest::Alice());
    m_service->AddAccount(kschattest::Bob());
}

void TestInquiries::addInquiry(
    const QString &account, const QString &topic, const QString &source, bool mine)
{
    ks::chat::test::ConversationRecord inquiry;
    inquiry.account = account;
    inquiry.kind = ks::chat::IConversation::Treatment;
    inquiry.treatmentState = mine ? 1 : 0;
    inquiry.topic = topic;
    inquiry.guestAccount = QStringLiteral("g-") + account;
    inquiry.guestSource = source;
    inquiry.roles = { { kBob, QStringLiteral("member") }, { kAlice, QStringLiteral("member") } };
    m_service->AddConversation(inquiry);
}

void TestInquiries::write(const QString &account, const QString &text)
{
    m_service->PostText(account, kAlice, text);
}

bool TestInquiries::signIn(int inquiries)
{
    const ks::chat::ISessionPtr session =
        kschattest::MakeSession(m_folder->filePath(QStringLiteral("bob")), kBob);
    if (!kschattest::LogIn(session, kschattest::Bob()))
        return false;
    if (!QTest::qWaitFor(
            [&session, inquiries] { return session->GetConversations().size() == inquiries; },
            5000))
        return false;
    m_login->session = session;
    m_login->chat = true;
    ks::gui::history::ConversationsEnvironment conversations;
    conversations.checkChatAvailable = [this] { return m_login->chat; };
    m_manager = std::make_unique<ks::gui::history::TreatmentWidgetManager>(m_login.get(), nullptr,
        ks::gui::history::MessagesNotifyEnvironment(), nullptr, conversations);
    return true;
}

bool TestInquiries::bind(Models::KCCListSortFilterProxyModel *list)
{
    if (!list)
        return false;
    auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
    environment->session = [this] { return m_login->chat ? m_login->session : nullptr; };
    environment->chatRegistered = [this] { return m_login->chat; };
    environment->conversations = [this] { return m_manager.get(); };
    list->setEnvironment(environment);
    return true;
}
