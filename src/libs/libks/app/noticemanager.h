#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>

#include "kschat/types.h"
#include "libks/libks_export.h"
#include "libks/settings/devicenotices.h"

namespace ks::gui::emoji {
class EmojiIndex;
}

namespace ks::app {

/// One notice as the manager hands it to a presenter.
struct LIBKS_EXPORT Notice
{
    enum Type : int { Info = 0, Error = 1, Message = 2 };

    int id = 0;
    int type = Info;
    QString title;
    /// The sender of a group message (a desktop notice's second line); empty otherwise.
    QString subtitle;
    /// The in-app pop-up's body.
    QString text;
    /// A desktop notice's body; text when empty.
    QString systemText;
    /// "conversation:" and 16 hexadecimal digits: the notices of one conversation.
    QString tag;
    QImage image;
    /// Open this message on a click (all empty: no such action).
    QString conversationAccount;
    QString messageSid;
    QString messageLocalId;
    /// Open this support ticket on a click (empty id: no such action).
    QString ticketId;
    QString ticketNumber;
    /// Runs instead of the action on a click.
    std::function<void()> onClicked;
};

/// A way of showing notices (the window's pop-ups, desktop notifications). The program hands
/// the manager its presenters at start-up, as this library does not know them.
class LIBKS_EXPORT NoticePresenter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~NoticePresenter() override;

    virtual bool IsAvailable() const = 0;
    /// True when the notice is shown; false keeps nothing of it.
    virtual bool Show(const Notice &notice) = 0;
    virtual void CloseAll() = 0;
    virtual void RaiseAll() = 0;

signals:
    void activated(int id);
    /// A click on a notice the manager may no longer hold, with the message it opens.
    void messageActivated(
        int id, const QString &conversationAccount, const QString &sid, const QString &localId);
    /// The same for a notice that opens a support ticket.
    void ticketActivated(int id, const QString &ticketId, const QString &ticketNumber);
    /// A desktop notice that was accepted could not be shown after all.
    void failed(int id);
    void closed(int id);
};

/// A click on the notice opens a support ticket.
struct LIBKS_EXPORT TicketAction
{
    QString ticketId;
    QString ticketNumber;
};

/// The client's notices: errors, warnings, information and new chat messages. Each goes to
/// the desktop presenter when the user chose desktop notifications and it takes it, else to
/// the in-app presenter; a desktop notice that fails is shown in-app instead. A click runs the
/// notice's handler or asks for its message with `openMessage`. The window's notice area
/// also follows `errorShown`, `warningShown` and `allHidden`. QML reaches it as the singleton
/// "NoticeManager" of "Solvek.Core".
class LIBKS_EXPORT NoticeManager : public QObject, public ks::settings::IDeviceNotices
{
    Q_OBJECT

public:
    static constexpr int kTextLimit = 95;
    /// The longest side of a notice's picture in pixels: the pop-up shows about 40, a
    /// desktop notice up to twice as many.
    static constexpr int kPictureSize = 96;

    using QObject::QObject;
    ~NoticeManager() override;

    /// The title of an error notice ("Ошибка", translated).
    static QString ErrorTitle();
    /// The title of a warning notice ("Внимание", translated).
    static QString WarningTitle();
    /// "conversation:" and the first 16 hexadecimal digits of the SHA-1 of the account's
    /// UTF-8; empty for an empty account.
    static QString ConversationTag(const QString &account);
    /// At most 95 characters without splitting an emoji (index may be null), "…" when cut.
    static QString CutText(const QString &text, const ks::gui::emoji::EmojiIndex *index);
    /// The picture scaled down to kPictureSize: no notice carries a full-size photo.
    static QImage NoticePicture(const QImage &picture);

    /// The presenters become the manager's children; either may be null.
    void SetPresenters(NoticePresenter *inApp, NoticePresenter *system);
    /// The desktop's own notifications can be shown.
    bool IsSystemAvailable() const;
    /// Whether the user chose desktop notifications; unset means no.
    void SetUseSystemNotifications(std::function<bool()> useSystemNotifications);
    /// The process's emoji catalogue, so that cut texts keep emoji whole.
    void SetEmojiIndex(std::shared_ptr<const ks::gui::emoji::EmojiIndex> index);
    /// The same, made by make when a text is first long enough to be cut: the catalogue is
    /// large and most notices never need it.
    void SetEmojiIndex(std::function<std::shared_ptr<const ks::gui::emoji::EmojiIndex>()> make);

    void ShowInfo(const QString &title, const QString &text, std::function<void()> onClicked);
    void ShowInfo(const QString &title, const QString &text, const TicketAction &action);
    /// A new chat message: the group's title or the author as title, the preview as text;
    /// picture is the group's or the author's.
    void ShowChatMessage(const ks::chat::IConversationPtr &conversation,
        const ks::chat::IMessagePtr &message, const QString &author,
        const ks::chat::ISessionPtr &session, const QImage &picture = QImage());
    /// Notices accepted and not yet closed.
    int GetShownCount() const { return int(m_notices.size()); }

public slots:
    void ShowError(const QString &text);
    /// An error notice with its own title.
    void ShowTitledError(const QString &title, const QString &text);
    void ShowWarning(const QString &text) override;
    void ShowInfo(const QString &title, const QString &text);
    void ShowMessage(const QString &title, const QString &text);
    void RaiseAll();
    void HideAll() override;
    /// Closes every notice: nothing of the signed-out user stays on screen.
    void OnUnregistered();

signals:
    void errorShown(const QString &title, const QString &text);
    void warningShown(const QString &title, const QString &text);
    void allHidden();
    /// The user clicked a new-message notice.
    void openMessage(
        const QString &conversationAccount, const QString &sid, const QString &localId);
    /// The user clicked a notice of a support ticket.
    void openTicket(const QString &ticketId, const QString &ticketNumber);

private slots:
    void OnActivated(int id);
    void OnMessageActivated(
        int id, const QString &conversationAccount, const QString &sid, const QString &localId);
    void OnTicketActivated(int id, const QString &ticketId, const QString &ticketNumber);
    void OnClosed(int id);
    void OnFailed(int id);

private:
    void Show(Notice notice);
    void Perform(const Notice &notice);
    void Connect(NoticePresenter *presenter, bool system);
    /// CutText with the emoji index, made first if it is needed and not yet made.
    QString Cut(const QString &text);

    int m_nextId = 1;
    QHash<int, Notice> m_notices;
    QPointer<NoticePresenter> m_inApp;
    QPointer<NoticePresenter> m_system;
    std::function<bool()> m_useSystemNotifications;
    std::shared_ptr<const ks::gui::emoji::EmojiIndex> m_emojiIndex;
    std::function<std::shared_ptr<const ks::gui::emoji::EmojiIndex>()> m_makeEmojiIndex;
};

} // namespace ks::app
