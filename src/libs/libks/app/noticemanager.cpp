/*
 * Turns errors, warnings, information and chat messages into notices and has one of two presenters
 * show them, the system's or the client's own. The Show... methods fill a Notice and end in Show,
 * which numbers it, picks the presenter and stores the notice in m_notices under its id.
 * Presenters answer with that id: a click leads through the table to Perform, a close removes the
 * entry, and a failure of the system presenter moves the notice to the in-app one. SetPresenters
 * has to come first, as without a presenter a notice is dropped.
 */
#include "libks/app/noticemanager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>

#include <utility>

#include "common/logger/logger.h"
#include "libks/call/callmessages.h"
#include "libks/gui/emoji/emojiindex.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/previews.h"
#include "libks/gui/history/base/utils/profilehelpers.h"

KS_LOG_CATEGORY("libks.app");

namespace ks::app {

NoticePresenter::~NoticePresenter() = default;

// Closes the notices while m_notices still exists, since a presenter that reports a close from
// within CloseAll gets to OnClosed, which changes the table.
NoticeManager::~NoticeManager()
{
    OnUnregistered();
}

QString NoticeManager::ErrorTitle()
{
    return QCoreApplication::translate("ks::app::NoticeManager", "Ошибка");
}

QString NoticeManager::WarningTitle()
{
    return QCoreApplication::translate("ks::app::NoticeManager", "Внимание");
}

QString NoticeManager::ConversationTag(const QString &account)
{
    if (account.isEmpty())
        return {};
    // The first 16 of the 40 hex digits of the SHA-1, so a tag has one length whatever the
    // account. The same account gives the same tag each time.
    const QByteArray digest =
        QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("conversation:%1").arg(QString::fromLatin1(digest.left(16)));
}

QString NoticeManager::CutText(const QString &text, const ks::gui::emoji::EmojiIndex *index)
{
    // Length is counted in UTF-16 units, so an emoji outside the basic plane counts as two or
    // more.
    if (text.size() <= kTextLimit)
        return text;
    QString cut = text;
    if (index) {
        index->ShortenText(cut, kTextLimit);
    } else {
        cut.truncate(kTextLimit);
        // Never half a surrogate pair.
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    // The ellipsis comes on top of the limit, so a plainly cut text can be kTextLimit + 1 long.
    // Text that ShortenText left whole gets no ellipsis.
    return cut == text ? text : cut + QChar(0x2026);
}

QImage NoticeManager::NoticePicture(const QImage &picture)
{
    // A null image measures 0 by 0 and is returned as it is. A larger picture keeps its
    // proportions: one twice as wide as high ends kPictureSize wide and half that high.
    if (picture.width() <= kPictureSize && picture.height() <= kPictureSize)
        return picture;
    return picture.scaled(
        kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool NoticeManager::IsSystemAvailable() const
{
    return m_system && m_system->IsAvailable();
}

void NoticeManager::SetPresenters(NoticePresenter *inApp, NoticePresenter *system)
{
    m_inApp = inApp;
    m_system = system;
    Connect(inApp, false);
    Connect(system, true);
}

void NoticeManager::Connect(NoticePresenter *presenter, bool system)
{
    if (!presenter)
        return;
    // The manager becomes the owner, and the presenter is deleted with it.
    presenter->setParent(this);
    connect(presenter, &NoticePresenter::activated, this, &NoticeManager::OnActivated);
    connect(
        presenter, &NoticePresenter::messageActivated, this, &NoticeManager::OnMessageActivated);
    connect(presenter, &NoticePresenter::ticketActivated, this, &NoticeManager::OnTicketActivated);
    connect(presenter, &NoticePresenter::closed, this, &NoticeManager::OnClosed);
    // OnFailed hands a notice to the in-app presenter, so a failure of that one must not come
    // here: it would be given its own notice again.
    if (system)
        connect(presenter, &NoticePresenter::failed, this, &NoticeManager::OnFailed);
}

void NoticeManager::SetUseSystemNotifications(std::function<bool()> useSystemNotifications)
{
    m_useSystemNotifications = std::move(useSystemNotifications);
}

void NoticeManager::SetEmojiIndex(std::shared_ptr<const ks::gui::emoji::EmojiIndex> index)
{
    m_emojiIndex = std::move(index);
    // The two overloads replace each other: a ready index drops the maker, and a new maker drops
    // the index made before.
    m_makeEmojiIndex = nullptr;
}

void NoticeManager::SetEmojiIndex(
    std::function<std::shared_ptr<const ks::gui::emoji::EmojiIndex>()> make)
{
    m_emojiIndex.reset();
    m_makeEmojiIndex = std::move(make);
}

QString NoticeManager::Cut(const QString &text)
{
    if (text.size() <= kTextLimit)
        return text;
    // The index is made at the first text that is too long, not at start-up. The exchange empties
    // the maker before it is called, so it runs once; should it give null, CutText falls back to
    // the plain cut.
    if (!m_emojiIndex && m_makeEmojiIndex)
        m_emojiIndex = std::exchange(m_makeEmojiIndex, nullptr)();
    return CutText(text, m_emojiIndex.get());
}

void NoticeManager::ShowError(const QString &text)
{
    LOG_DEBUG() << ErrorTitle() << ": " << text;
    ShowTitledError(ErrorTitle(), text);
}

void NoticeManager::ShowTitledError(const QString &title, const QString &text)
{
    // Emitted before Show, so listeners hear of the error even when no presenter takes the notice.
    emit errorShown(title, text);
    Notice notice;
    notice.type = Notice::Error;
    notice.title = title;
    notice.text = text;
    Show(std::move(notice));
}

void NoticeManager::ShowWarning(const QString &text)
{
    const QString title = WarningTitle();
    LOG_DEBUG() << title << ": " << text;
    emit warningShown(title, text);
    Notice notice;
    notice.title = title;
    notice.text = text;
    Show(std::move(notice));
}

void NoticeManager::ShowInfo(const QString &title, const QString &text)
{
    // The empty function is spelled out to choose the callback overload. Perform passes over an
    // empty callback, so a click on such a notice does nothing.
    ShowInfo(title, text, std::function<void()>());
}

void NoticeManager::ShowInfo(const QString &title, const QString &text, const TicketAction &action)
{
    Notice notice;
    notice.title = title;
    notice.text = text;
    notice.ticketId = action.ticketId;
    notice.ticketNumber = action.ticketNumber;
    Show(std::move(notice));
}

void NoticeManager::ShowInfo(
    const QString &title, const QString &text, std::function<void()> onClicked)
{
    Notice notice;
    notice.title = title;
    notice.text = text;
    notice.onClicked = std::move(onClicked);
    Show(std::move(notice));
}

void NoticeManager::ShowMessage(const QString &title, const QString &text)
{
    Notice notice;
    notice.type = Notice::Message;
    notice.title = title;
    notice.text = Cut(text);
    Show(std::move(notice));
}

void NoticeManager::ShowChatMessage(const ks::chat::IConversationPtr &conversation,
    const ks::chat::IMessagePtr &message, const QString &author,
    const ks::chat::ISessionPtr &session, const QImage &picture)
{
    using namespace ks::gui::history;
    const bool group = IsGroup(conversation);
    // Empty in a one-to-one chat, where the author is already the title, and for a video call
    // event.
    const QString sender = group && !IsVideoCallEvent(message) ? author : QString();
    PreviewContext context;
    context.call.account = GetCurrentAccount(session);
    const QString preview = GetLastMessagePreview(message, context);

    Notice notice;
    notice.type = Notice::Message;
    notice.title = group ? GetConversationTitle(conversation, session) : author;
    notice.subtitle = sender;
    // In a group, Author and the preview "Hello" give the text "Author: Hello" but the systemText
    // "Hello", with Author in the subtitle. The sender is added before the cut and so counts
    // towards the limit.
    notice.text = Cut(sender.isEmpty() ? preview : sender + QStringLiteral(": ") + preview);
    notice.systemText = Cut(preview);
    notice.conversationAccount = GetConversationAccount(conversation);
    notice.tag = ConversationTag(notice.conversationAccount);
    notice.messageSid = GetSid(message);
    notice.messageLocalId = GetLocalId(message);
    notice.image = NoticePicture(picture);
    Show(std::move(notice));
}

void NoticeManager::Show(Notice notice)
{
    notice.id = m_nextId++;
    // Kept apart because the notice is moved from in the same call that needs its id.
    const int id = notice.id;
    // Asked anew for each notice, so a changed setting holds from the next one on.
    const bool wantsSystem = m_useSystemNotifications && m_useSystemNotifications();
    // A system presenter that is absent, not available or refuses lets the notice fall through to
    // the in-app one. Only a notice that a presenter took is stored.
    if (wantsSystem && m_system && m_system->IsAvailable() && m_system->Show(notice)) {
        m_notices.insert(id, std::move(notice));
        return;
    }
    if (m_inApp && m_inApp->Show(notice))
        m_notices.insert(id, std::move(notice));
}

void NoticeManager::Perform(const Notice &notice)
{
    // The first target that is set wins: the callback, then the ticket, then the message. A
    // message needs its conversation and at least one of its two ids.
    if (notice.onClicked) {
        notice.onClicked();
        return;
    }
    if (!notice.ticketId.isEmpty()) {
        emit openTicket(notice.ticketId, notice.ticketNumber);
        return;
    }
    if (notice.conversationAccount.isEmpty() ||
        (notice.messageSid.isEmpty() && notice.messageLocalId.isEmpty()))
        return;
    emit openMessage(notice.conversationAccount, notice.messageSid, notice.messageLocalId);
}

void NoticeManager::OnActivated(int id)
{
    const auto found = m_notices.constFind(id);
    // The entry stays after a click; it is OnClosed that removes it.
    if (found != m_notices.constEnd())
        Perform(found.value());
}

void NoticeManager::OnMessageActivated(
    int id, const QString &conversationAccount, const QString &sid, const QString &localId)
{
    // The stored notice goes first, since it may hold a callback. When its entry is gone, after
    // OnUnregistered for instance, the target sent along with the click is enough to open the
    // message.
    if (m_notices.contains(id)) {
        OnActivated(id);
        return;
    }
    Notice outlived;
    outlived.conversationAccount = conversationAccount;
    outlived.messageSid = sid;
    outlived.messageLocalId = localId;
    Perform(outlived);
}

void NoticeManager::OnTicketActivated(int id, const QString &ticketId, const QString &ticketNumber)
{
    // The same rule as for messages: the stored notice if there is one, otherwise the ticket named
    // by the click.
    if (m_notices.contains(id)) {
        OnActivated(id);
        return;
    }
    Notice outlived;
    outlived.ticketId = ticketId;
    outlived.ticketNumber = ticketNumber;
    Perform(outlived);
}

void NoticeManager::OnClosed(int id)
{
    m_notices.remove(id);
}

void NoticeManager::OnFailed(int id)
{
    if (!m_inApp) {
        m_notices.remove(id);
        return;
    }
    const auto found = m_notices.find(id);
    // The notice was closed or cleared before the failure arrived, so it is not brought back.
    if (found == m_notices.end())
        return;
    // Copied out before the erase destroys the entry. It returns under the same id, so later
    // clicks and closes still find it, and only if the in-app presenter takes it.
    Notice notice = found.value();
    m_notices.erase(found);
    if (m_inApp->Show(notice))
        m_notices.insert(id, std::move(notice));
}

void NoticeManager::RaiseAll()
{
    if (m_inApp)
        m_inApp->RaiseAll();
    if (m_system)
        m_system->RaiseAll();
}

void NoticeManager::HideAll()
{
    // Only tells listeners; the presenters are not called and the table keeps its entries.
    emit allHidden();
}

void NoticeManager::OnUnregistered()
{
    if (m_inApp)
        m_inApp->CloseAll();
    if (m_system)
        m_system->CloseAll();
    // Cleared after the presenters have closed, which also drops entries for which no close was
    // reported.
    m_notices.clear();
}

} // namespace ks::app
