/*
 * Translates between the notice manager's presenter interface and a notification back end. Show()
 * copies a notice into the back end's data and attaches at most one action, and the constructor
 * wires the back end's signals so that clicks come back as the presenter's own signals. With no
 * back end, Show() and IsAvailable() return false and the other calls do nothing.
 */
#include "qmlapp/services/noticepresenter.h"

#include "qmlapp/notify/inotificationbackend.h"

namespace QmlApp {

BackendNoticePresenter::BackendNoticePresenter(ks::gui::notify::INotificationBackend *backend)
    : m_backend(backend)
{
    using ks::gui::notify::INotificationBackend;
    if (!backend)
        return;
    backend->setParent(this);
    connect(backend, &INotificationBackend::activated, this, &NoticePresenter::activated);
    connect(backend, &INotificationBackend::failed, this, &NoticePresenter::failed);
    connect(backend, &INotificationBackend::closed, this, &NoticePresenter::closed);
    // get_if gives null unless the variant holds that kind of action, so one click emits exactly
    // one of the three signals. An action of neither kind is reported as a plain activated(id).
    connect(backend, &INotificationBackend::activatedAction, this,
        [this](int id, const ks::gui::notify::NotificationAction &action) {
            if (const auto *open =
                    std::get_if<ks::gui::notify::OpenMessageNotificationAction>(&action))
                emit messageActivated(
                    id, open->conversationAccount, open->messageSid, open->messageLocalId);
            else if (const auto *ticket =
                         std::get_if<ks::gui::notify::OpenBpmTicketNotificationAction>(&action))
                emit ticketActivated(id, ticket->ticketId, ticket->ticketNumber);
            else
                emit activated(id);
        });
}

BackendNoticePresenter::~BackendNoticePresenter() = default;

bool BackendNoticePresenter::IsAvailable() const
{
    return m_backend && m_backend->IsAvailable();
}

bool BackendNoticePresenter::Show(const ks::app::Notice &notice)
{
    if (!m_backend)
        return false;
    ks::gui::notify::NotificationData data;
    data.id = notice.id;
    data.type = notice.type;
    data.title = notice.title;
    data.author = notice.subtitle;
    data.text = notice.text;
    data.bodyText = notice.systemText;
    data.group = notice.tag;
    data.image = notice.image;
    // The manager runs the handler on the click: the back end only needs to offer the click.
    data.onClicked = notice.onClicked;
    // A conversation wins over a ticket: a notice with both conversationAccount and ticketId set
    // opens the message. With neither set, data.action keeps its default value. The ids stored
    // here are the ones the activatedAction handler unpacks after the click.
    if (!notice.conversationAccount.isEmpty())
        data.action = ks::gui::notify::OpenMessageNotificationAction { notice.conversationAccount,
            notice.messageSid, notice.messageLocalId };
    else if (!notice.ticketId.isEmpty())
        data.action = ks::gui::notify::OpenBpmTicketNotificationAction { notice.ticketId,
            notice.ticketNumber };
    return m_backend->Show(data);
}

void BackendNoticePresenter::CloseAll()
{
    if (m_backend)
        m_backend->CloseAll();
}

void BackendNoticePresenter::RaiseAll()
{
    if (m_backend)
        m_backend->RaiseAll();
}

} // namespace QmlApp
