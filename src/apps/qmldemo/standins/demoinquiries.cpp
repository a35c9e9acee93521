/*
 * Gives an inquiries list a signed-in session to show. The first bind writes the inquiries and
 * their messages to the simulated service, signs Olga in and waits until her session holds them
 * all. The list then gets an environment that reaches the session through a weak reference. Later
 * calls reuse the session, so more than one list can show the same inquiries.
 */
#include "standins/demoinquiries.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QSharedPointer>

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "models/conversations/kcclistsortfilterproxymodel.h"
#include "models/utils/datesection.h"
#include "standins/demochatprofile.h"
#include "standins/demosession.h"

namespace standins {

namespace {

const ServicePerson kOlga { QStringLiteral("u-olga"), QStringLiteral("olga@sip.invalid"), 41,
    QStringLiteral("Ольга"), QStringLiteral("Орлова") };

struct Inquiry
{
    QString account;
    QString topic;
    QString source;
    bool mine;
    // Oldest first, each at a time of the day that many days ago.
    QList<std::pair<QString, QTime>> messages;
    int daysAgo;
};

void AddInquiries()
{
    ks::chat::test::Controller service;
    AddToService(kOlga);
    const QList<Inquiry> inquiries {
        { QStringLiteral("t-1"), QStringLiteral("Иван Петров"), QStringLiteral("tg"), false,
            { { QStringLiteral("Добрый день"), QTime(12, 38) },
                { QStringLiteral("Здравствуйте! Где мой заказ?"), QTime(12, 40) } },
            0 },
        { QStringLiteral("t-2"), QStringLiteral("Заказчик Олег"), QStringLiteral("wa"), false,
            { { QStringLiteral("Когда привезут?"), QTime(10, 12) } }, 0 },
        { QStringLiteral("t-9"), QStringLiteral("Мария Соколова"), QStringLiteral("chat"), true,
            { { QStringLiteral("Спасибо, жду звонка"), QTime(17, 5) } }, 1 },
    };
    for (const Inquiry &inquiry : inquiries) {
        // The inquiry's account is the root of the other ids: "t-1" gives the customer "u-t-1" and
        // the guest account "g-t-1", so accounts must differ between inquiries.
        const QString customer = QStringLiteral("u-") + inquiry.account;
        AddUserToService(customer, inquiry.topic, QString());
        ks::chat::test::ConversationRecord record;
        record.account = inquiry.account;
        record.kind = ks::chat::IConversation::Treatment;
        // Olga's own inquiry gets state 1, the incoming ones 0; she is a member of both kinds.
        record.treatmentState = inquiry.mine ? 1 : 0;
        record.topic = inquiry.topic;
        record.guestAccount = QStringLiteral("g-") + inquiry.account;
        record.guestSource = inquiry.source;
        record.roles = { { kOlga.account, QStringLiteral("member") },
            { customer, QStringLiteral("member") } };
        service.AddConversation(record);
        // Today's and yesterday's times: the list's day sections and times stay the same.
        const QDate day = QDate::currentDate().addDays(-inquiry.daysAgo);
        // Posted in the order listed, so the times within an inquiry should rise, as 12:38 and
        // then 12:40 do. JSON numbers are doubles, which hold these milliseconds exactly.
        for (const auto &[text, time] : inquiry.messages)
            service.PostMessage(inquiry.account, customer,
                QJsonObject { { QStringLiteral("text"), text },
                    { QStringLiteral("time"), double(QDateTime(day, time).toMSecsSinceEpoch()) } });
    }
}

} // namespace

DemoInquiries::DemoInquiries(DemoChatProfile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
{
}

DemoInquiries::~DemoInquiries()
{
    if (m_session)
        m_session->Logout(true);
}

bool DemoInquiries::signIn()
{
    // Keeps a second bind from adding the inquiries and posting their messages again.
    if (m_session)
        return true;
    // alice's sign-in starts the service afresh: hers first, then Olga's records.
    if (!m_profile->signIn())
        return false;
    AddInquiries();
    m_session = SignInToService(m_cache.path(), kOlga);
    // Must match the number of inquiries in AddInquiries: with a fourth one there, the wait would
    // run out after 5 seconds and bind would return false.
    return m_session &&
        WaitUntil([this] { return m_session->GetConversations().size() == 3; }, 5000);
}

bool DemoInquiries::bind(Models::KCCListSortFilterProxyModel *list)
{
    // A null list is refused before signing in, so the service stays untouched.
    if (!list || !signIn())
        return false;
    auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
    // The list outlives no session by this: it holds a weak reference and gets null once the
    // session is released.
    environment->session = [session = m_session.toWeakRef()] { return session.toStrongRef(); };
    environment->chatRegistered = [] { return true; };
    environment->dateSection = [](const QDateTime &when) {
        return int(Models::dateSectionOf(when));
    };
    list->setEnvironment(environment);
    return true;
}

} // namespace standins
