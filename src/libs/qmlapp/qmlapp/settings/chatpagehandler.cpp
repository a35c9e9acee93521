/*
 * Backs the chat settings page with properties that read through to the current profile at each
 * call and save on each change. The handler caches no values: getters ask the context for its
 * profile and fall back to a fixed answer when there is none. Setters first compare with the
 * present value, then store, commit and emit the notify signal, in that order, so bindings that
 * re-read find the new value. The context has to be set before any property is read.
 */
#include "qmlapp/settings/chatpagehandler.h"

#include <QtCore/QDir>
#include <QtGui/QKeySequence>

#include "common/logger/logger.h"
#include "qmlapp/settings/settingtext.h"
#include "settings/profilesettings/chatsettings.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("qmlapp.settings");

namespace QmlApp {

namespace {

const QString kChatPageDownloadFolder = QStringLiteral("DownloadFolder");
const QString kChatPageSendKey = QStringLiteral("SendKey");

const QKeySequence &chatPageCtrlEnter()
{
    // Built on the first call and shared afterwards. In Qt Key_Enter is the keypad key and
    // Key_Return the main one, so a comparison with this sequence alone misses Ctrl+Return.
    static const QKeySequence sequence(Qt::CTRL | Qt::Key_Enter);
    return sequence;
}

} // namespace

ChatPageHandler::ChatPageHandler(QObject *parent)
    : QObject(parent)
{
}

void ChatPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

ChatPageHandler::ChatPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

void ChatPageHandler::attach() { }

// Gives the chosen folder, or the profile's default while the stored value is empty. Without a
// profile the result is an empty string, which callers pass on as an empty path.
QString ChatPageHandler::effectiveFolder() const
{
    ProfileSettings *profile = m_context->profile();
    if (!profile)
        return QString();
    const QString folder = settingAsString(profile, kChatPageDownloadFolder);
    return folder.isEmpty() ? profile->defaultDownloadFolder() : folder;
}

QString ChatPageHandler::downoloadFolderPathString() const
{
    return QDir::toNativeSeparators(effectiveFolder());
}

QUrl ChatPageHandler::downoloadFolderPath() const
{
    return QUrl::fromLocalFile(downoloadFolderPathString());
}

void ChatPageHandler::setDownoloadFolderPath(const QUrl &folder)
{
    if (folder.isEmpty()) {
        LOG_DEBUG() << "User didn't select a directory \"" << effectiveFolder() << '"';
        return;
    }
    ProfileSettings *profile = m_context->profile();
    // The comparison is with the folder in effect, not with the stored value. Picking the default
    // folder while none is stored therefore writes nothing, and the page goes on following the
    // profile's default.
    if (!profile || folder == QUrl::fromLocalFile(effectiveFolder()))
        return;
    profile->setValue(kChatPageDownloadFolder, folder.toLocalFile());
    profile->commit();
    emit downloadFolderPathChanged();
}

// Stores one switch and emits the signal the caller names. The caller has already checked that the
// value differs. The signal goes out even without a profile, when nothing was stored, so that a
// control which has already flipped reads the property again and returns to the old state.
void ChatPageHandler::writeSwitch(const QString &key, bool on, void (ChatPageHandler::*changed)())
{
    if (ProfileSettings *profile = m_context->profile()) {
        profile->setValue(key, on);
        profile->commit();
    }
    emit(this->*changed)();
}

bool ChatPageHandler::askForFolder() const
{
    ProfileSettings *profile = m_context->profile();
    return profile && profile->propertyValue(QStringLiteral("AskFolderEveryTime")).toBool();
}

void ChatPageHandler::setAskForFolder(bool on)
{
    // Without a profile the getter gives false, so turning the switch on still reaches
    // writeSwitch(), which then only emits the signal.
    if (on != askForFolder())
        writeSwitch(
            QStringLiteral("AskFolderEveryTime"), on, &ChatPageHandler::askForFolderChanged);
}

bool ChatPageHandler::automaticallyDownloadImages() const
{
    ProfileSettings *profile = m_context->profile();
    return profile &&
        profile->propertyValue(QStringLiteral("AutomaticallyDownloadImages")).toBool();
}

void ChatPageHandler::setAutomaticallyDownloadImages(bool on)
{
    if (on != automaticallyDownloadImages())
        writeSwitch(QStringLiteral("AutomaticallyDownloadImages"), on,
            &ChatPageHandler::automaticallyDownloadImagesChanged);
}

ChatSendingType::Value ChatPageHandler::sendingType() const
{
    ProfileSettings *profile = m_context->profile();
    if (!profile)
        return ChatSendingType::Enter;
    // Text that is empty or gives some other key matches neither Ctrl sequence below and ends up
    // as Enter.
    const QKeySequence stored = QKeySequence::fromString(
        settingAsString(profile->chat(), kChatPageSendKey), QKeySequence::PortableText);
    // Both keys named Enter on a keyboard send with Ctrl.
    if (stored == chatPageCtrlEnter() || stored == QKeySequence(Qt::CTRL | Qt::Key_Return))
        return ChatSendingType::CtrlPlusEnter;
    return ChatSendingType::Enter;
}

void ChatPageHandler::setSendingType(ChatSendingType::Value type)
{
    ProfileSettings *profile = m_context->profile();
    if (!profile)
        return;
    // Enter is stored as the keypad key without a modifier, Ctrl+Enter as the shared sequence.
    const QKeySequence target =
        type == ChatSendingType::CtrlPlusEnter ? chatPageCtrlEnter() : QKeySequence(Qt::Key_Enter);
    const QKeySequence stored = QKeySequence::fromString(
        settingAsString(profile->chat(), kChatPageSendKey), QKeySequence::PortableText);
    // Compares exact sequences, not the result of sendingType(). A stored Ctrl+Return already
    // reads as CtrlPlusEnter, yet choosing CtrlPlusEnter again replaces it with Ctrl+Enter.
    if (target == stored)
        return;
    profile->chat()->setSendKey(target);
    profile->commitSection(ProfileSettings::Chat);
    emit sendingTypeChanged();
}

bool ChatPageHandler::linkPreviews() const
{
    ProfileSettings *profile = m_context->profile();
    return profile && profile->chat()->webPagePreview();
}

void ChatPageHandler::setLinkPreviews(bool on)
{
    ProfileSettings *profile = m_context->profile();
    if (!profile || profile->chat()->webPagePreview() == on)
        return;
    profile->chat()->setWebPagePreview(on);
    profile->commitSection(ProfileSettings::Chat);
    emit linkPreviewsChanged();
}

void ChatPageHandler::markAsRead() const
{
    m_context->markAllSeen();
}

void ChatPageHandler::openFolder() const
{
    const QUrl folder = QUrl::fromLocalFile(downoloadFolderPathString());
    if (!m_context->openFolder(folder))
        LOG_DEBUG() << "Failed to open \"" << folder.toString() << '"';
}

void ChatPageHandler::refreshData()
{
    // Emits without comparing or storing anything; each binding then reads its value afresh. The
    // first signal serves both the URL and the text form of the folder. A new property needs its
    // signal added here to be refreshed with the rest.
    emit downloadFolderPathChanged();
    emit askForFolderChanged();
    emit automaticallyDownloadImagesChanged();
    emit sendingTypeChanged();
    emit linkPreviewsChanged();
}

} // namespace QmlApp
