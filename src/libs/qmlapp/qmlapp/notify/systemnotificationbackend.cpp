/*
 * Shows notices through the desktop's notification server on the session bus. The constructor
 * subscribes to the server's signals and starts two asynchronous checks, which end in
 * availabilityKnown. Show sends Notify and records a toast under the notice id; the server's own
 * id arrives later in OnNotifyReply, and from then on IdOfServer maps clicks and closings back to
 * the notice. Toasts leave m_toasts through Remove, which also deletes the picture file, and its
 * result tells the caller whether closed is still due.
 */
#include "qmlapp/notify/systemnotificationbackend.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtCore/QUuid>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

#include "common/shell/shell.h"
#include "desktop/privatepaths.h"

namespace ks::gui::notify {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

// The first 16 hex digits, 64 bits, of the SHA-1: short, of fixed length and without a slash, so
// the parts of a ReplaceKey cannot run together. It serves only to compare keys.
QString ShortHash(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// The key under which a later notice replaces an earlier one: the conversation's group and
// the message (else the notice id).
QString ReplaceKey(const NotificationData &notice)
{
    // With an empty key Show looks for nothing to replace.
    if (notice.group.isEmpty())
        return QString();
    // The fallback replaces no other notice: notice 7 gets the tag "7", which neither another id
    // nor a 16-digit hash can equal.
    QString tag = QString::number(notice.id);
    if (const auto *open = std::get_if<OpenMessageNotificationAction>(&notice.action)) {
        if (!open->messageSid.isEmpty())
            tag = ShortHash(open->messageSid);
        else if (!open->messageLocalId.isEmpty())
            tag = ShortHash(open->messageLocalId);
    }
    return ShortHash(notice.group) + QLatin1Char('/') + tag;
}

QDBusMessage Call(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

SystemNotificationBackend::SystemNotificationBackend(QObject *parent)
    : SystemNotificationBackend(QDBusConnection::sessionBus(), parent)
{
}

SystemNotificationBackend::SystemNotificationBackend(const QDBusConnection &bus, QObject *parent)
    : INotificationBackend(parent)
    , m_bus(bus)
{
    // Pictures left behind by a crash.
    const QString folder = PictureFolder();
    if (!folder.isEmpty()) {
        const QStringList leftovers =
            QDir(folder).entryList({ QStringLiteral("notification-*.png") }, QDir::Files);
        for (const QString &name : leftovers)
            QFile::remove(folder + QLatin1Char('/') + name);
    }
    // Without a bus there is nothing to subscribe to or to ask.
    if (!m_bus.isConnected())
        return;
    // The slots are found at run time by the signature written here, so a renamed slot or a
    // changed parameter breaks the connection without a compile error. Subscribing comes before
    // any Notify, so that no early click is lost.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
        SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
        SLOT(OnNotificationClosed(uint, uint)));
    EnsureDesktopEntry();
    CheckService();
}

SystemNotificationBackend::~SystemNotificationBackend()
{
    // Takes the notifications off the screen and deletes their pictures; closed is not sent for
    // them.
    CloseAll();
}

void SystemNotificationBackend::CheckService()
{
    // Running, or started by the bus on first use; and whether it reads markup. Asked
    // asynchronously: until both answers are in the notices go to the pop-ups.
    m_pendingChecks = 2;
    auto answered = [this]() {
        if (--m_pendingChecks == 0)
            emit availabilityKnown();
    };
    const QString bus = QStringLiteral("org.freedesktop.DBus");
    const QString busPath = QStringLiteral("/org/freedesktop/DBus");
    QDBusMessage hasOwner =
        QDBusMessage::createMethodCall(bus, busPath, bus, QStringLiteral("NameHasOwner"));
    hasOwner << kService;
    const QDBusMessage activatable =
        QDBusMessage::createMethodCall(bus, busPath, bus, QStringLiteral("ListActivatableNames"));
    auto *ownerWatcher = new QDBusPendingCallWatcher(m_bus.asyncCall(hasOwner), this);
    // The second question and the callback are captured by value, since the replies come after
    // this function has returned.
    connect(ownerWatcher, &QDBusPendingCallWatcher::finished, this,
        [this, activatable, answered](QDBusPendingCallWatcher *watcher) {
            watcher->deleteLater();
            const QDBusPendingReply<bool> owner = *watcher;
            // A failed reply is treated like "not running" and leads on to the list of services
            // the bus can start.
            if (owner.isValid() && owner.value()) {
                m_available = true;
                answered();
                return;
            }
            auto *listWatcher = new QDBusPendingCallWatcher(m_bus.asyncCall(activatable), this);
            connect(listWatcher, &QDBusPendingCallWatcher::finished, this,
                [this, answered](QDBusPendingCallWatcher *list) {
                    list->deleteLater();
                    const QDBusPendingReply<QStringList> names = *list;
                    // An error here counts as unavailable.
                    m_available = names.isValid() && names.value().contains(kService);
                    answered();
                });
        });
    auto *capabilities =
        new QDBusPendingCallWatcher(m_bus.asyncCall(Call(QStringLiteral("GetCapabilities"))), this);
    connect(capabilities, &QDBusPendingCallWatcher::finished, this,
        [this, answered](QDBusPendingCallWatcher *watcher) {
            watcher->deleteLater();
            const QDBusPendingReply<QStringList> reply = *watcher;
            // Without a valid reply m_bodyMarkup keeps its value; the check still counts as
            // answered.
            if (reply.isValid())
                m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
            answered();
        });
}

void SystemNotificationBackend::EnsureDesktopEntry()
{
    // The desktop links a notification to the program through its desktop entry, which the
    // installer writes; a client started without one writes its own.
    const QString fileName = QString::fromLatin1(kDesktopEntry) + QStringLiteral(".desktop");
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &folder : folders) {
        // An entry in any standard folder, or one level below it, is enough and nothing is
        // written. Both this file name and the desktop-entry hint in Show come from kDesktopEntry
        // and have to agree for the desktop to link them.
        if (QFileInfo::exists(folder + QLatin1Char('/') + fileName))
            return;
        QDirIterator sub(folder, QDir::Dirs | QDir::NoDotAndDotDot);
        while (sub.hasNext())
            if (QFileInfo::exists(sub.next() + QLatin1Char('/') + fileName))
                return;
    }
    const QString own = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const QString program = QCoreApplication::applicationFilePath();
    // The user's applications folder may not exist yet, so it is created first; if that fails the
    // entry is left out.
    if (own.isEmpty() || program.isEmpty() || !QDir().mkpath(own))
        return;
    common::Shell::CreateShortcut(program, QFileInfo(program).absolutePath(), QString(),
        own + QLatin1Char('/') + fileName, QStringLiteral("Kavro Solvek"),
        QString::fromLatin1(kAppUserModelId));
}

// Returns an empty string when the folder cannot be made or restricted to its owner; Show then
// sends the notice without its picture.
QString SystemNotificationBackend::PictureFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/Z.EROROV");
    // The senders' pictures are the user's alone: the folder is owner-only, also when an older
    // version made it open.
    const QString folder = base + QStringLiteral("/notifications");
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!desktop::PrivatePaths::MakeFolder(folder))
        return QString();
    // Qt reports the current user's rights in addition to the owner's. Those User bits are masked
    // out, or a folder with mode 0700 would read as 0x7700 and never equal ownerOnly, 0x7000.
    const QFile::Permissions now =
        QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (now != ownerOnly && !QFile::setPermissions(folder, ownerOnly))
        return QString();
    return folder;
}

// Packs the notice id and its action into one string that ActionFromLaunchText can read back.
// Notice 12 with ticket id 5 and no number gives
// "action=open&id=12&action_type=open_bpm_ticket&ticket_id=5". Empty values are left out, so a
// notice without an action has no action_type.
QString SystemNotificationBackend::LaunchText(const NotificationData &notice)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("open"));
    query.addQueryItem(QStringLiteral("id"), QString::number(notice.id));
    // QUrlQuery takes percent sequences in a value as encoded. Encoding first keeps a literal
    // "%41" as "%2541", which decodes back to "%41" and not to "A".
    auto add = [&query](const QString &key, const QString &value) {
        if (!value.isEmpty())
            query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("action_type"), ActionTypeName(ActionTypeOf(notice.action)));
    if (const auto *open = std::get_if<OpenMessageNotificationAction>(&notice.action)) {
        add(QStringLiteral("conversation_account"), open->conversationAccount);
        add(QStringLiteral("message_sid"), open->messageSid);
        add(QStringLiteral("message_local_id"), open->messageLocalId);
    } else if (const auto *ticket = std::get_if<OpenBpmTicketNotificationAction>(&notice.action)) {
        add(QStringLiteral("ticket_id"), ticket->ticketId);
        add(QStringLiteral("ticket_number"), ticket->ticketNumber);
    }
    return query.toString(QUrl::FullyEncoded);
}

NotificationAction SystemNotificationBackend::ActionFromLaunchText(const QString &launchText)
{
    const QUrlQuery query(launchText);
    auto item = [&query](
                    const QString &key) { return query.queryItemValue(key, QUrl::FullyDecoded); };
    // Missing items read as empty strings, and a missing or unknown action_type gives no action.
    switch (ActionTypeFromName(item(QStringLiteral("action_type")))) {
    case 1:
        return OpenMessageNotificationAction { item(QStringLiteral("conversation_account")),
            item(QStringLiteral("message_sid")), item(QStringLiteral("message_local_id")) };
    case 2:
        return OpenBpmTicketNotificationAction { item(QStringLiteral("ticket_id")),
            item(QStringLiteral("ticket_number")) };
    default:
        return std::monostate();
    }
}

bool SystemNotificationBackend::Show(const NotificationData &notice)
{
    if (!IsAvailable())
        return false;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
    if (notice.type == Message)
        hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    if (!notice.image.isNull()) {
        // A notice shown again under the same id would otherwise overwrite the stored path and
        // leave the old file behind.
        DeletePicture(notice.id);
        const QString folder = PictureFolder();
        if (!folder.isEmpty()) {
            // The random part gives every picture its own file, even for a repeated id. The name
            // has to keep matching the pattern by which the constructor clears leftovers.
            const QString file = folder +
                QStringLiteral("/notification-%1-%2.png")
                    .arg(notice.id)
                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
            // If saving fails the notice goes out without a picture.
            if (notice.image.save(file, "PNG")) {
                m_pictures.insert(notice.id, file);
                hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(file).toString());
            }
        }
    }
    // Texts from other people never become markup.
    auto body = [this](const QString &text) { return m_bodyMarkup ? text.toHtmlEscaped() : text; };
    QStringList lines;
    if (!notice.author.isEmpty())
        lines.append(body(notice.author));
    lines.append(body(notice.bodyText.isEmpty() ? notice.text : notice.bodyText));

    Toast toast;
    toast.launchText = LaunchText(notice);
    toast.key = ReplaceKey(notice);
    // In the protocol 0 asks for a new notification; any other value names the one to replace. The
    // replaced notice stays in m_toasts until the server's reply confirms the id.
    uint replaces = 0;
    if (!toast.key.isEmpty()) {
        for (auto it = m_toasts.cbegin(); it != m_toasts.cend(); ++it)
            if (it->key == toast.key && it.key() != notice.id)
                replaces = it->serverId;
    }

    QDBusMessage notify = Call(QStringLiteral("Notify"));
    // The actions are pairs of key and label. "default" is a click on the notification itself; the
    // second key is the launch text, so its click carries everything needed even when the notice
    // is no longer listed. The final -1 leaves the display time to the server.
    notify << QStringLiteral("Kavro Solvek") << replaces << QString() << notice.title
           << lines.join(QLatin1Char('\n'))
           << QStringList { kDefaultAction, tr("Открыть"), toast.launchText, tr("Открыть") }
           << hints << -1;
    const QDBusPendingCall call = m_bus.asyncCall(notify);
    // A call can fail on the spot, for instance on a lost connection. Nothing is recorded then, so
    // the false result leaves no toast and no picture.
    if (call.isFinished() && call.isError()) {
        DeletePicture(notice.id);
        return false;
    }
    // Recorded before the reply, so that a Close in the meantime finds the notice.
    m_toasts.insert(notice.id, toast);
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    const int id = notice.id;
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this, id](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            OnNotifyReply(id, w->reply());
        });
    return true;
}

void SystemNotificationBackend::OnNotifyReply(int id, const QDBusMessage &reply)
{
    // A usable reply carries the server's id as its first argument.
    const bool ok = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
    const auto it = m_toasts.find(id);
    if (it == m_toasts.end()) {
        // Closed while the server was still answering: close it there too.
        if (ok) {
            QDBusMessage close = Call(QStringLiteral("CloseNotification"));
            close << reply.arguments().first().toUInt();
            m_bus.asyncCall(close);
        }
        return;
    }
    if (!ok) {
        // Nothing is on screen, so there is nothing to hide, and the caller hears failed in place
        // of closed.
        Remove(id, false);
        emit failed(id);
        return;
    }
    it->serverId = reply.arguments().first().toUInt();
    // An earlier notice that this one replaced on the server is gone from the screen.
    for (auto other = m_toasts.begin(); other != m_toasts.end(); ++other) {
        // Say notice 3 has server id 41 and notice 5 is sent to replace it: the server answers 41
        // again, and notice 3 is dropped here. It is removed without hiding, as closing 41 would
        // take notice 5 off the screen. The key is copied and the loop left because Remove erases
        // the entry behind the iterator.
        if (other.key() != id && other->serverId == it->serverId) {
            const int replaced = other.key();
            Remove(replaced, false);
            emit closed(replaced);
            break;
        }
    }
}

// Gives -1 for an id that is not listed, which callers test with >= 0. An id of 0 is refused,
// since it marks a toast without a server id.
int SystemNotificationBackend::IdOfServer(uint serverId) const
{
    for (auto it = m_toasts.cbegin(); it != m_toasts.cend(); ++it)
        if (serverId != 0 && it->serverId == serverId)
            return it.key();
    return -1;
}

void SystemNotificationBackend::OnActionInvoked(uint serverId, const QString &actionKey)
{
    const int listed = IdOfServer(serverId);
    QString launchText = actionKey;
    // "default" is a key that any program may use, so it counts only for a listed notification,
    // whose stored launch text is taken. Other keys are read as launch text themselves.
    if (actionKey == kDefaultAction)
        launchText = listed >= 0 ? m_toasts.value(listed).launchText : QString();
    if (launchText.isEmpty())
        return; // another program's notification
    bool parsed = false;
    const int id = QUrlQuery(launchText).queryItemValue(QStringLiteral("id")).toInt(&parsed);
    const NotificationAction action = ActionFromLaunchText(launchText);
    // The id in the text comes first; the listed one is used when the text holds no number.
    const int noticeId = parsed ? id : listed;
    const bool hasAction = ActionTypeOf(action) != 0;
    // Removing the toast first means that a NotificationClosed arriving after the click finds no
    // entry, and closed is sent only once.
    if (listed >= 0 && Remove(listed, false)) {
        if (hasAction)
            emit activatedAction(noticeId, action);
        else
            emit activated(noticeId);
        emit closed(noticeId);
    } else if (hasAction) {
        // The notice is no longer listed, but its launch text still says what to open. A foreign
        // key such as "reply" has no action_type and is ignored.
        emit activatedAction(noticeId, action);
    }
}

// The reason in the second argument is not used: time-out and dismissal end the same way. After
// our own Close the toast is already gone, so the server's echo sends nothing.
void SystemNotificationBackend::OnNotificationClosed(uint serverId, uint)
{
    const int id = IdOfServer(serverId);
    if (id >= 0 && Remove(id, false))
        emit closed(id);
}

// Returns true only if the notice was listed, on which the callers base their closed signal. With
// hide the server is told to take it down as well.
bool SystemNotificationBackend::Remove(int id, bool hide)
{
    const auto it = m_toasts.find(id);
    if (it == m_toasts.end()) {
        DeletePicture(id);
        return false;
    }
    const uint serverId = it->serverId;
    m_toasts.erase(it);
    // While the server id is still 0 there is nothing to name to the server; OnNotifyReply later
    // finds the entry gone and closes the notification then.
    if (hide && serverId != 0 && m_bus.isConnected()) {
        QDBusMessage close = Call(QStringLiteral("CloseNotification"));
        close << serverId;
        m_bus.asyncCall(close);
    }
    DeletePicture(id);
    return true;
}

void SystemNotificationBackend::DeletePicture(int id)
{
    // take forgets the path and gives an empty string for an unknown id, so repeated calls do no
    // harm.
    const QString file = m_pictures.take(id);
    if (!file.isEmpty())
        QFile::remove(file);
}

void SystemNotificationBackend::Close(int id)
{
    if (Remove(id, true))
        emit closed(id);
}

void SystemNotificationBackend::CloseAll()
{
    // The keys are copied because Remove changes m_toasts during the loop.
    const QList<int> ids = m_toasts.keys();
    for (int id : ids)
        Remove(id, true);
    // Covers pictures whose notice has no toast.
    const QList<int> pictures = m_pictures.keys();
    for (int id : pictures)
        DeletePicture(id);
}

bool SystemNotificationBackend::IsSupported()
{
    // Asked once, with blocking bus calls unlike CheckService, and kept for the life of the
    // process. A failed call yields false or an empty list and so counts as not supported.
    static const bool supported = [] {
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        if (!bus)
            return false;
        if (bus->isServiceRegistered(kService).value())
            return true;
        return bus->activatableServiceNames().value().contains(kService);
    }();
    return supported;
}

} // namespace ks::gui::notify
