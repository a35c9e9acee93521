#include <QtCore/QBuffer>
#include <QtCore/QCommandLineParser>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <functional>

#include "composer/textinputhandler.h"
#include "libks/gui/status/statuscontroller.h"
#include "libks/gui/trayicon.h"
#include "libks/webpreview/impl/linkpreviewitem.h"
#include "libks/webpreview/impl/previewrender.h"
#include "models/contacts/addressbookproxymodel.h"
#include "qmlapp/services/callhandler.h"
#include "standins/demoaddressbook.h"
#include "standins/demoautoattendant.h"
#include "standins/democalllog.h"
#include "standins/democalls.h"
#include "standins/democonferences.h"
#include "standins/democontactsstage.h"
#include "standins/demofolders.h"
#include "standins/demoinquiries.h"
#include "standins/demophone.h"
#include "standins/demoservices.h"
#include "standins/demosmslists.h"

namespace {

struct DemoPage
{
    QString name;
    QString url;
    /// Puts the stand-in services into the state the picture shows.
    std::function<void(demo::DemoServices &)> prepare;
    /// Properties the scene's window is made with.
    std::function<QVariantMap()> initialProperties = nullptr;
    /// Acts on the shown scene before its picture is taken.
    std::function<void(QQuickWindow *)> act = nullptr;
    /// Puts the loaded window into its state before it first settles.
    std::function<void(QQuickWindow *)> staged = nullptr;
};

// Binds the demo's address book to the scene's list, then has the scene take its state.
void StageContacts(QQuickWindow *window)
{
    auto *list = qobject_cast<Models::AddressBookProxyModel *>(
        window->property("demoContacts").value<QObject *>());
    if (!list)
        return;
    list->setShownContactTypes({ 3, 0, 1 });
    list->setShownSources({ QStringLiteral("all") });
    list->addressBookModel()->setAddressBooks(standins::DemoAddressBook(), {}, true);
    QMetaObject::invokeMethod(window, "stage");
}

// The contacts tab with a directory contact that the list does not hold shown beside it.
void StageContactsExternal(QQuickWindow *window)
{
    StageContacts(window);
    standins::DemoContactsStage().showDirectoryContact(
        window->property("demoContacts").value<QObject *>());
}

// The card of an attended transfer shows the held call's status once the phone has told it
// of the hold: the picture waits for it.
void WaitForTheHeldCall(QQuickWindow *window)
{
    auto *handler = window->findChild<QmlApp::CallHandler *>();
    if (handler)
        standins::WaitUntil(
            [handler] {
                return handler->transferCall() &&
                    handler->transferCallStatus() ==
                    QmlApp::CallHandler::callDurationText(handler->transferCall());
            },
            5000);
}

const QString kMain = QStringLiteral("qrc:/qml/main.qml");

/// A link's preview as the preview service renders it, from a stored page record.
QVariantMap LinkPreviewProperties()
{
    // The size of a page's stored thumbnail.
    QImage picture(100, 75, QImage::Format_RGB32);
    picture.fill(QColor(0x2e, 0x7d, 0x32));
    QPainter painter(&picture);
    painter.fillRect(QRect(15, 15, 35, 45), QColor(0xf9, 0xa8, 0x25));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto item = ks::webpreview::LinkPreviewItemPtr::create(
        QStringLiteral("https://www.example.com/news/spring-release"));
    item->LoadCache(QStringLiteral("{\"og:title\":\"Spring release: calls, chats and meetings\","
                                   "\"og:description\":\"What is new in the spring release of "
                                   "the client: mentions, text formatting and link previews in "
                                   "chats.\"}"),
        png);
    const auto data = ks::webpreview::CreatePreviewLinkData(item);
    return { { QStringLiteral("preview"), data ? QVariant::fromValue(*data) : QVariant() } };
}

/// A picture and a document to send, made in the demo's own folder (kept until it quits).
QVariantMap SendFilesProperties()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString picturePath = folder.filePath(QStringLiteral("План офиса.png"));
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x1e, 0x88, 0xe5));
    QPainter painter(&picture);
    painter.fillRect(QRect(30, 30, 120, 140), QColor(0xff, 0xca, 0x28));
    painter.fillRect(QRect(180, 60, 110, 80), QColor(0x43, 0xa0, 0x47));
    painter.end();
    const QString documentPath = folder.filePath(QStringLiteral("Протокол встречи.txt"));
    QSaveFile document(documentPath);
    if (!picture.save(picturePath, "PNG") || !document.open(QIODevice::WriteOnly))
        return {};
    document.write("Итоги встречи: переговорная на среду, отчёт к пятнице.\n");
    if (!document.commit())
        return {};
    return { { QStringLiteral("files"),
        QVariantList { QUrl::fromLocalFile(picturePath), QUrl::fromLocalFile(documentPath) } } };
}

/// Right-clicks the scene's message input at its text position `menuPosition` once the
/// spell checker has marked the words, which opens the input's context menu there, and
/// waits until the menu offers the replacements.
void OpenContextMenu(QQuickWindow *window)
{
    auto *handler = window->findChild<TextInputHandler *>();
    auto *input = window->findChild<QQuickItem *>(QStringLiteral("messageInput"));
    if (!handler || !input ||
        !standins::WaitUntil([handler] { return !handler->MisspelledRanges().isEmpty(); }, 20000))
        return;
    QQuickItem *edit = nullptr;
    for (QQuickItem *item : input->findChildren<QQuickItem *>()) {
        if (item->inherits("QQuickTextEdit")) {
            edit = item;
            break;
        }
    }
    if (!edit)
        return;
    QRectF rectangle;
    QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, rectangle),
        Q_ARG(int, window->property("menuPosition").toInt()));
    const QPointF at = edit->mapToScene(rectangle.center());
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, at, at, window->mapToGlobal(at), Qt::RightButton,
            type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
    standins::WaitUntil([handler] { return !handler->spellcheckSuggestions().isEmpty(); }, 20000);
}

/// Opens the message scene's dialog on the shown window.
void OpenMessageScene(QQuickWindow *window)
{
    QMetaObject::invokeMethod(window, "openScene");
}

/// Opens the scene's lists over the signed-in chat and waits until they hold their rows.
void OpenLoadedMessageScene(QQuickWindow *window)
{
    QMetaObject::invokeMethod(window, "openScene");
    standins::WaitUntil([window] { return window->property("sceneLoaded").toBool(); }, 10000);
}

void SignInAgain(demo::DemoServices &services, bool onboarding)
{
    services.setOnboardingShown(onboarding);
    services.windowSession.signOut();
    services.windowSession.signIn();
}

// alice's chat session with her lines, for the pages that read the user's card.
void PrepareChatProfile(demo::DemoServices &services)
{
    services.chatProfile.signIn();
}

const QList<DemoPage> kPages {
    { QStringLiteral("main"), kMain,
        [](demo::DemoServices &services) { SignInAgain(services, false); } },
    { QStringLiteral("connection"), kMain,
        [](demo::DemoServices &services) {
            SignInAgain(services, false);
            services.windowSession.setServices(false, true, true);
        } },
    { QStringLiteral("update"), kMain,
        [](demo::DemoServices &services) {
            SignInAgain(services, false);
            services.offerUpdate(QStringLiteral("5.16.0"));
        } },
    { QStringLiteral("onboarding"), kMain,
        [](demo::DemoServices &services) { SignInAgain(services, true); } },
    { QStringLiteral("login"), kMain,
        [](demo::DemoServices &services) { services.windowSession.signOut(); } },
    { QStringLiteral("controls"), QStringLiteral("qrc:/demo/ControlsGallery.qml"), nullptr },
    { QStringLiteral("components"), QStringLiteral("qrc:/demo/ComponentsGallery.qml"), nullptr },
    // The dialer tab: number entry and the call card in its states.
    { QStringLiteral("dialer-dial"), QStringLiteral("qrc:/demo/DialerDial.qml"), nullptr },
    { QStringLiteral("dialer-ringing"), QStringLiteral("qrc:/demo/DialerRinging.qml"), nullptr },
    { QStringLiteral("dialer-connected"), QStringLiteral("qrc:/demo/DialerConnected.qml"),
        nullptr },
    { QStringLiteral("dialer-transfer"), QStringLiteral("qrc:/demo/DialerTransfer.qml"), nullptr,
        nullptr, nullptr, WaitForTheHeldCall },
    { QStringLiteral("dialer-disconnected"), QStringLiteral("qrc:/demo/DialerDisconnected.qml"),
        nullptr },
    // The current calls outside the call card: the side panel and the floating windows.
    { QStringLiteral("dialer-calls"), QStringLiteral("qrc:/demo/DialerCalls.qml"), nullptr },
    { QStringLiteral("floating-ringing"), QStringLiteral("qrc:/demo/FloatingRinging.qml"),
        nullptr },
    { QStringLiteral("floating-talk"), QStringLiteral("qrc:/demo/FloatingTalk.qml"), nullptr },
    // Writing a message: a mention, a bold word and a misspelled word's replacements in the
    // input's context menu; a link's preview block.
    { QStringLiteral("writing-input"), QStringLiteral("qrc:/demo/WritingInput.qml"), nullptr,
        nullptr, OpenContextMenu },
    { QStringLiteral("writing-preview"), QStringLiteral("qrc:/demo/WritingPreview.qml"), nullptr,
        LinkPreviewProperties },
    // The chat tab: search results, a group's information, a new group and the mention popup.
    { QStringLiteral("chat-search"), QStringLiteral("qrc:/demo/ChatSearchResults.qml"), nullptr },
    { QStringLiteral("chat-info"), QStringLiteral("qrc:/demo/ChatInfoScene.qml"), nullptr },
    { QStringLiteral("chat-create"), QStringLiteral("qrc:/demo/ChatCreateScene.qml"), nullptr },
    { QStringLiteral("chat-mention"), QStringLiteral("qrc:/demo/MentionScene.qml"), nullptr },
    // Who read a message (more than its marks show) and the people picked in a search.
    { QStringLiteral("chat-readers"), QStringLiteral("qrc:/demo/ChatReadersScene.qml"), nullptr },
    { QStringLiteral("chat-picked"), QStringLiteral("qrc:/demo/ChatPickedScene.qml"), nullptr },
    // A group's add-members dialog and its own meeting link.
    { QStringLiteral("chat-addmembers"), QStringLiteral("qrc:/demo/ChatAddMembersScene.qml"),
        nullptr },
    { QStringLiteral("chat-meetinglink"), QStringLiteral("qrc:/demo/ChatMeetingLinkScene.qml"),
        nullptr },
    // The call card's device popup and flip dialog, and the onboarding's device check.
    { QStringLiteral("dialer-devices"), QStringLiteral("qrc:/demo/DialerDevices.qml"), nullptr },
    { QStringLiteral("dialer-flip"), QStringLiteral("qrc:/demo/DialerFlip.qml"), nullptr },
    { QStringLiteral("onboarding-devices"), QStringLiteral("qrc:/demo/OnboardingDevices.qml"),
        nullptr },
    // The call-history card's meeting: members and materials in three states.
    { QStringLiteral("meeting-materials"), QStringLiteral("qrc:/demo/MeetingMaterials.qml"),
        nullptr },
    { QStringLiteral("microphone"), QStringLiteral("qrc:/demo/MicrophoneDialog.qml"), nullptr },
    // The composer's fax dialog (a timed fax) and its new poll dialog.
    { QStringLiteral("composer-fax"), QStringLiteral("qrc:/demo/ComposerFax.qml"), nullptr },
    { QStringLiteral("composer-poll"), QStringLiteral("qrc:/demo/ComposerPoll.qml"), nullptr },
    // The composer's emoji panel and its send-files dialog with a picture and a document.
    { QStringLiteral("composer-emoji"), QStringLiteral("qrc:/demo/ComposerEmoji.qml"), nullptr,
        nullptr, OpenMessageScene },
    { QStringLiteral("composer-files"), QStringLiteral("qrc:/demo/ComposerFiles.qml"), nullptr,
        SendFilesProperties },
    // The contacts tab: a search typed in the wrong layout, a card, the form, the filter and
    // a deletion's question.
    { QStringLiteral("contacts-search"), QStringLiteral("qrc:/demo/ContactsSearch.qml"), nullptr,
        nullptr, nullptr, StageContacts },
    { QStringLiteral("contacts-card"), QStringLiteral("qrc:/demo/ContactsCard.qml"), nullptr,
        nullptr, nullptr, StageContacts },
    { QStringLiteral("contacts-edit"), QStringLiteral("qrc:/demo/ContactsEdit.qml"), nullptr,
        nullptr, nullptr, StageContacts },
    { QStringLiteral("contacts-filter"), QStringLiteral("qrc:/demo/ContactsFilter.qml"), nullptr,
        nullptr, nullptr, StageContacts },
    { QStringLiteral("contacts-delete"), QStringLiteral("qrc:/demo/ContactsDelete.qml"), nullptr,
        nullptr, nullptr, StageContacts },
    { QStringLiteral("contacts-external"), QStringLiteral("qrc:/demo/ContactsExternal.qml"),
        nullptr, nullptr, nullptr, StageContactsExternal },
    // The Settings tab signed in: the Calls, Chats, Sound, About and personal-data pages.
    { QStringLiteral("settings-calls"), QStringLiteral("qrc:/demo/SettingsCalls.qml"), nullptr },
    { QStringLiteral("settings-chats"), QStringLiteral("qrc:/demo/SettingsChats.qml"), nullptr },
    { QStringLiteral("settings-sound"), QStringLiteral("qrc:/demo/SettingsSound.qml"), nullptr },
    { QStringLiteral("settings-about"), QStringLiteral("qrc:/demo/SettingsAbout.qml"), nullptr },
    { QStringLiteral("settings-data"), QStringLiteral("qrc:/demo/SettingsData.qml"), nullptr },
    // The chat folders: the tabs with badges, the settings list, a folder and its dialog.
    { QStringLiteral("folders-tabs"), QStringLiteral("qrc:/demo/FoldersTabs.qml"), nullptr },
    { QStringLiteral("folders-settings"), QStringLiteral("qrc:/demo/FoldersSettings.qml"),
        nullptr },
    { QStringLiteral("folders-editing"), QStringLiteral("qrc:/demo/FoldersEditing.qml"), nullptr },
    { QStringLiteral("folders-add"), QStringLiteral("qrc:/demo/FoldersAdd.qml"), nullptr },
    // The General and Network pages, and the pages a signed-out user reaches.
    { QStringLiteral("settings-general"), QStringLiteral("qrc:/demo/SettingsGeneral.qml"),
        nullptr },
    { QStringLiteral("settings-network"), QStringLiteral("qrc:/demo/SettingsNetwork.qml"),
        nullptr },
    { QStringLiteral("settings-general-out"),
        QStringLiteral("qrc:/demo/SettingsGeneralSignedOut.qml"), nullptr },
    { QStringLiteral("settings-calls-out"), QStringLiteral("qrc:/demo/SettingsCallsSignedOut.qml"),
        nullptr },
    { QStringLiteral("settings-network-out"),
        QStringLiteral("qrc:/demo/SettingsNetworkSignedOut.qml"), nullptr },
    { QStringLiteral("settings-about-out"), QStringLiteral("qrc:/demo/SettingsAboutSignedOut.qml"),
        nullptr },
    { QStringLiteral("settings-support"), QStringLiteral("qrc:/demo/SettingsSupportTickets.qml"),
        nullptr },
    { QStringLiteral("settings-devices"), QStringLiteral("qrc:/demo/SettingsDevices.qml"),
        nullptr },
    { QStringLiteral("settings-help"), QStringLiteral("qrc:/demo/SettingsHelp.qml"), nullptr },
    { QStringLiteral("settings-video"), QStringLiteral("qrc:/demo/SettingsVideo.qml"), nullptr },
    // The call-history tab: a recorded call with its player, no calls and its dialogs.
    { QStringLiteral("calllog-record"), QStringLiteral("qrc:/demo/CallLogRecord.qml"), nullptr },
    { QStringLiteral("calllog-empty"), QStringLiteral("qrc:/demo/CallLogEmpty.qml"), nullptr },
    { QStringLiteral("calllog-noresult"), QStringLiteral("qrc:/demo/CallLogNoResult.qml"),
        nullptr },
    { QStringLiteral("calllog-range"), QStringLiteral("qrc:/demo/CallLogRange.qml"), nullptr },
    { QStringLiteral("calllog-callback"), QStringLiteral("qrc:/demo/CallLogCallback.qml"),
        nullptr },
    // The customer inquiries tab on both sub-lists and with search results.
    { QStringLiteral("kcc-incoming"), QStringLiteral("qrc:/demo/KCCIncoming.qml"), nullptr },
    { QStringLiteral("kcc-inwork"), QStringLiteral("qrc:/demo/KCCInWork.qml"), nullptr },
    { QStringLiteral("kcc-search"), QStringLiteral("qrc:/demo/KCCSearch.qml"), nullptr },
    // The chat list with a pinned chat and unread badges, and a chat's context menu.
    { QStringLiteral("chat-list"), QStringLiteral("qrc:/demo/ChatList.qml"), nullptr },
    { QStringLiteral("chat-menu"), QStringLiteral("qrc:/demo/ChatMenu.qml"), nullptr },
    // The meetings tab: the rooms with the first one's card, its dialogs and its placeholders.
    { QStringLiteral("conferences-rooms"), QStringLiteral("qrc:/demo/ConferencesRooms.qml"),
        nullptr },
    { QStringLiteral("conferences-link"), QStringLiteral("qrc:/demo/ConferencesLink.qml"),
        nullptr },
    { QStringLiteral("conferences-audio"), QStringLiteral("qrc:/demo/ConferencesAudio.qml"),
        nullptr },
    { QStringLiteral("conferences-promo"), QStringLiteral("qrc:/demo/ConferencesPromo.qml"),
        nullptr },
    { QStringLiteral("conferences-empty"), QStringLiteral("qrc:/demo/ConferencesEmpty.qml"),
        nullptr },
    { QStringLiteral("conferences-linkerror"), QStringLiteral("qrc:/demo/ConferencesLinkError.qml"),
        nullptr },
    { QStringLiteral("conferences-join"), QStringLiteral("qrc:/demo/ConferencesJoin.qml"),
        nullptr },
    { QStringLiteral("conferences-video"), QStringLiteral("qrc:/demo/ConferencesVideo.qml"),
        nullptr },
    // The dial state's suggestions and alice's outgoing lines, and the call card's contact
    // picker.
    { QStringLiteral("dialer-suggestions"), QStringLiteral("qrc:/demo/DialerSuggestions.qml"),
        PrepareChatProfile },
    { QStringLiteral("dialer-lines"), QStringLiteral("qrc:/demo/DialerLines.qml"),
        PrepareChatProfile },
    { QStringLiteral("dialer-picker"), QStringLiteral("qrc:/demo/DialerPicker.qml"), nullptr },
    // The chat's notices (a group and a one-to-one message) and the rail's badges.
    { QStringLiteral("notices"), QStringLiteral("qrc:/demo/NoticesScene.qml"), nullptr },
    { QStringLiteral("badges"), QStringLiteral("qrc:/demo/RailBadges.qml"), nullptr },
    // An open chat with every kind of message, and the composer with a draft.
    { QStringLiteral("chat-messages"), QStringLiteral("qrc:/demo/MessagesScene.qml"), nullptr },
    // Acting on messages: a message's menu, the selection panel, the delete and pin questions
    // and the forward dialog.
    { QStringLiteral("message-menu"), QStringLiteral("qrc:/demo/MessageActionsMenu.qml"), nullptr },
    { QStringLiteral("message-selection"), QStringLiteral("qrc:/demo/MessageActionsSelection.qml"),
        nullptr },
    { QStringLiteral("message-delete"), QStringLiteral("qrc:/demo/MessageActionsDelete.qml"),
        nullptr, nullptr, OpenMessageScene },
    { QStringLiteral("message-pin"), QStringLiteral("qrc:/demo/MessageActionsPin.qml"), nullptr },
    // A message's quick reaction picker.
    { QStringLiteral("message-reactions"), QStringLiteral("qrc:/demo/MessageActionsReactions.qml"),
        nullptr, nullptr, OpenMessageScene },
    { QStringLiteral("message-forward"), QStringLiteral("qrc:/demo/MessageActionsForward.qml"),
        nullptr },
    // The shared files of a chat without any and the search.
    { QStringLiteral("message-shared"), QStringLiteral("qrc:/demo/MessageActionsShared.qml"),
        nullptr, nullptr, OpenMessageScene },
    { QStringLiteral("message-search"), QStringLiteral("qrc:/demo/MessageActionsSearch.qml"),
        nullptr },
    // A message's menu over the whole chat page: the chat list, the chat and its composer.
    { QStringLiteral("message-menu-chat"), QStringLiteral("qrc:/demo/MessageMenuInChat.qml"),
        nullptr },
    // The auto-attendant's introduction, plug page, main page (two rules and a card), schedule
    // dialog, greeting recorder and upload dialog.
    { QStringLiteral("autoattendant-welcome"), QStringLiteral("qrc:/demo/AutoAttendantWelcome.qml"),
        nullptr },
    { QStringLiteral("autoattendant-schedule"),
        QStringLiteral("qrc:/demo/AutoAttendantSchedule.qml"), nullptr },
    { QStringLiteral("autoattendant-greetings"),
        QStringLiteral("qrc:/demo/AutoAttendantGreetings.qml"), nullptr },
    { QStringLiteral("autoattendant-plug"), QStringLiteral("qrc:/demo/AutoAttendantPlug.qml"),
        nullptr },
    { QStringLiteral("autoattendant-main"), QStringLiteral("qrc:/demo/AutoAttendantMain.qml"),
        nullptr },
    { QStringLiteral("autoattendant-load"), QStringLiteral("qrc:/demo/AutoAttendantLoad.qml"),
        nullptr },
    // The SMS mailing lists' welcome screen and the wizard's numbers page.
    { QStringLiteral("sms-welcome"), QStringLiteral("qrc:/demo/SmsWelcome.qml"), nullptr },
    { QStringLiteral("sms-wizard"), QStringLiteral("qrc:/demo/SmsWizard.qml"), nullptr },
    // A list with its messages, and one message's delivery to each recipient.
    { QStringLiteral("sms-messages"), QStringLiteral("qrc:/demo/SmsMessages.qml"), nullptr },
    { QStringLiteral("sms-results"), QStringLiteral("qrc:/demo/SmsResults.qml"), nullptr },
    // Over the signed-in project chat: its shared files and links, its pinned messages' page,
    // and their strip above the messages.
    { QStringLiteral("message-shared-files"),
        QStringLiteral("qrc:/demo/MessageActionsSharedFiles.qml"), PrepareChatProfile, nullptr,
        OpenLoadedMessageScene },
    { QStringLiteral("message-shared-links"),
        QStringLiteral("qrc:/demo/MessageActionsSharedLinks.qml"), PrepareChatProfile, nullptr,
        OpenLoadedMessageScene },
    { QStringLiteral("message-pinned"), QStringLiteral("qrc:/demo/MessageActionsPinned.qml"),
        PrepareChatProfile, nullptr, OpenLoadedMessageScene },
    { QStringLiteral("message-pinned-strip"), QStringLiteral("qrc:/demo/MessageActionsStrip.qml"),
        PrepareChatProfile, nullptr, OpenLoadedMessageScene },
    // The pages that read the signed-in user's card: the Profile, telephony and
    // Notifications pages. Last: the chat session they sign in stays.
    { QStringLiteral("settings-profile"), QStringLiteral("qrc:/demo/SettingsProfile.qml"),
        PrepareChatProfile },
    { QStringLiteral("settings-sip"), QStringLiteral("qrc:/demo/SettingsSip.qml"),
        PrepareChatProfile },
    { QStringLiteral("settings-notifications"),
        QStringLiteral("qrc:/demo/SettingsNotifications.qml"), PrepareChatProfile },
};

// The tray icon's menu with its presence submenu and the do-not-disturb durations open, side
// by side as a person sees them.
bool RenderTrayMenu(const QString &file, bool dark)
{
    const QPalette original = QApplication::palette();
    if (dark) {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2d, 0x31));
        palette.setColor(QPalette::WindowText, QColor(0xe8, 0xea, 0xed));
        palette.setColor(QPalette::Base, QColor(0x2b, 0x2d, 0x31));
        palette.setColor(QPalette::Text, QColor(0xe8, 0xea, 0xed));
        palette.setColor(QPalette::ButtonText, QColor(0xe8, 0xea, 0xed));
        palette.setColor(QPalette::Highlight, QColor(0x3d, 0x7e, 0xff));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        QApplication::setPalette(palette);
    }
    ks::gui::status::StatusTrayMenuController status;
    ks::gui::TrayIcon tray(&status, true);
    QMenu *menu = tray.GetMenu();
    auto *statusMenu = menu->findChild<QMenu *>(QStringLiteral("changeStatusMenu"));
    auto *occupied = menu->findChild<QMenu *>(QStringLiteral("occupiedMenu"));
    QList<QImage> parts;
    for (QMenu *shown : { menu, statusMenu, occupied }) {
        if (!shown)
            continue;
        shown->adjustSize();
        parts.append(shown->grab().toImage());
    }
    QApplication::setPalette(original);
    if (parts.isEmpty())
        return false;
    constexpr int kGap = 8;
    int width = 0;
    int height = 0;
    for (const QImage &part : parts) {
        width += part.width() + kGap;
        height = qMax(height, part.height());
    }
    QImage picture(width + kGap, height + 2 * kGap, QImage::Format_ARGB32);
    picture.fill(dark ? QColor(0x1e, 0x1f, 0x22) : QColor(0xf0, 0xf1, 0xf3));
    QPainter painter(&picture);
    int x = kGap;
    for (const QImage &part : parts) {
        painter.drawImage(x, kGap, part);
        x += part.width() + kGap;
    }
    painter.end();
    return picture.save(file);
}

// Lets the scene settle: images load, the window is exposed, the entrance animations (a few
// hundred milliseconds at most) end, and frames are drawn after that, however slow the machine.
void Settle(QQuickWindow *window)
{
    constexpr qint64 kAnimationsEndMs = 800;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&]() {
        if (++frames >= 3 && clock.elapsed() >= kAnimationsEndMs)
            loop.quit();
        else if (clock.elapsed() >= kAnimationsEndMs)
            window->update(); // the next frame, until there are enough
    });
    // Only a bound for a window that never draws: a loaded machine can take seconds to show
    // the first frame, and a picture taken before it is blank.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QTimer::singleShot(300, window, [window]() { window->update(); });
    QTimer::singleShot(kAnimationsEndMs, window, [window]() { window->update(); });
    loop.exec();
}

// Waits until the window has drawn a few frames after a change of size or state, each asked
// for after the last was drawn: on a loaded machine one frame can take longer than any fixed
// wait.
void SettleBriefly(QQuickWindow *window, qint64 atLeastMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&]() {
        if (++frames >= 2 && clock.elapsed() >= atLeastMs)
            loop.quit();
        else
            window->update();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
}

// What the display shows once two pictures of frames drawn at least 200 ms apart agree: on a
// loaded machine a dialog's fade or a tab's underline can still be moving after Settle (a
// blinking cursor never agrees, so the wait is bounded).
QPixmap StablePicture(QQuickWindow *window)
{
    // QQuickWindow::grabWindow hands back freed pixels with this Qt's RHI back end.
    const auto grab = [window] { return window->screen()->grabWindow(window->winId()); };
    SettleBriefly(window, 0);
    QPixmap picture = grab();
    for (int attempt = 0; attempt < 15; ++attempt) {
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        SettleBriefly(window, 0);
        QPixmap next = grab();
        const bool same = next.toImage() == picture.toImage();
        picture = std::move(next);
        if (same)
            break;
    }
    return picture;
}

// Puts the services into the page's state in the theme and loads its window: the last
// page's calls have left the phone.
QQuickWindow *LoadPage(
    const DemoPage &page, bool dark, demo::DemoServices &services, QQmlApplicationEngine &engine)
{
    services.setDarkTheme(dark);
    if (demo::DemoPhone *phone = services.phone()) {
        phone->endAll();
        standins::WaitUntil([phone] { return phone->callCount() == 0; }, 5000);
    }
    if (page.prepare)
        page.prepare(services);
    engine.setInitialProperties(page.initialProperties ? page.initialProperties() : QVariantMap());
    engine.load(QUrl(page.url));
    return qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
}

// The main window's default size, and the narrow width a person can tile it to.
constexpr QSize kDefaultSize(820, 550);
constexpr int kNarrowWidth = 600;

// Scenes that are not the main window's pages (the galleries, windows of their own, the
// gallery of message rows, a component drawn alone): drawn and checked at their own size.
bool KeepsItsOwnSize(const QString &page)
{
    static const QStringList kOwnSize { QStringLiteral("controls"), QStringLiteral("components"),
        QStringLiteral("floating-ringing"), QStringLiteral("floating-talk"),
        QStringLiteral("notices"), QStringLiteral("chat-messages"),
        QStringLiteral("writing-preview") };
    return kOwnSize.contains(page);
}

// Scenes over one component of a fixed width (the message scenes, the message input): at
// the default size, but never narrowed below that width. The chat page around a message's
// menu is a whole page.
bool KeepsItsWidth(const QString &page)
{
    return (page.startsWith(QLatin1String("message-")) &&
               page != QLatin1String("message-menu-chat")) ||
        page == QLatin1String("writing-input");
}

// Gives a page's window the main window's default size, narrowable to the narrow width;
// the scenes that keep their own size stay as they are made. Whether it was resized.
bool PlaceAtDefaultSize(QQuickWindow *window, const QString &page)
{
    if (KeepsItsOwnSize(page))
        return false;
    window->setMinimumSize(QSize(kNarrowWidth, kDefaultSize.height()));
    window->resize(kDefaultSize);
    return true;
}

int RenderScreenshots(const QString &folder, const QStringList &only, demo::DemoServices &services,
    QQmlApplicationEngine &engine)
{
    QDir().mkpath(folder);
    int failures = 0;
    for (const auto &page : kPages) {
        if (!only.isEmpty() && !only.contains(page.name))
            continue;
        for (const bool dark : { false, true }) {
            auto *window = LoadPage(page, dark, services, engine);
            if (!window) {
                ++failures;
                continue;
            }
            PlaceAtDefaultSize(window, page.name);
            window->show();
            if (page.staged)
                page.staged(window);
            Settle(window);
            if (page.act) {
                page.act(window);
                Settle(window);
            }
            const QString file = QStringLiteral("%1/qml-%2-%3.png")
                                     .arg(folder, page.name,
                                         dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const QPixmap picture = StablePicture(window);
            if (picture.isNull() || !picture.save(file))
                ++failures;
            delete window;
            engine.clearComponentCache();
        }
    }
    for (const bool dark : { false, true }) {
        if (!only.isEmpty() && !only.contains(QStringLiteral("tray-menu")))
            break;
        const QString file =
            QStringLiteral("%1/qml-tray-menu-%2.png")
                .arg(folder, dark ? QStringLiteral("dark") : QStringLiteral("light"));
        if (!RenderTrayMenu(file, dark))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// The walk's findings go to the terminal whatever the log's handler does with messages.
void Report(const QString &line)
{
    QTextStream(stderr) << line << Qt::endl;
}

// What lets a person see where a fault lies: the nearest named items above it and its text.
QString DescribeItem(QQuickItem *item)
{
    QStringList names;
    for (QQuickItem *at = item; at && names.size() < 3; at = at->parentItem()) {
        if (!at->objectName().isEmpty())
            names.prepend(at->objectName());
    }
    QString text = item->property("text").toString().simplified();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("…");
    // A QML type's class is named "Label_QMLTYPE_12": the type's name is what a person knows.
    QString type = QString::fromLatin1(item->metaObject()->className());
    type.truncate(type.indexOf(QLatin1String("_QML")) >= 0 ? type.indexOf(QLatin1String("_QML"))
                                                           : type.size());
    return QStringLiteral("%1 (%2) \"%3\"").arg(names.join(QLatin1Char('/')), type, text);
}

// The texts a page shortens on purpose, by the name of the item or of one holding it: the
// names and texts people give (a list's rows, a rule's name, a mailing's text, a reply's
// quote of its message) and a page's title, which give way before the page's actions.
bool MayElide(QQuickItem *item)
{
    static const QStringList kElided { QStringLiteral("PageHeader"),
        QStringLiteral("autoAttendantRuleTitle"), QStringLiteral("smsListRow_"),
        QStringLiteral("kccRow_"), QStringLiteral("smsProgressText"), QStringLiteral("phoneLine_"),
        QStringLiteral("replyQuote") };
    for (QQuickItem *at = item; at; at = at->parentItem()) {
        for (const QString &name : kElided) {
            if (at->objectName().startsWith(name))
                return true;
        }
    }
    return false;
}

// Texts cut short that the page does not ask to elide, items that stand outside the window
// (a scrolled view's content and what an ancestor clips count as inside), and items wider than
// the view they scroll in up and down, whose side a person can never scroll to. `across` is
// that view's left and right edge (none outside such a view).
void CheckLayout(QQuickItem *item, const QRectF &window, QRectF clip, bool scrolled, QRectF across,
    QStringList &faults)
{
    if (!item->isVisible() || item->opacity() <= 0.0)
        return;
    if (item->inherits("QQuickText") && item->property("truncated").toBool() && !MayElide(item))
        faults.append(QStringLiteral("cut short: ") + DescribeItem(item));
    const QRectF rectangle = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF shown = rectangle.intersected(clip);
    if (!scrolled && shown.width() >= 1 && shown.height() >= 1 &&
        !window.adjusted(-1, -1, 1, 1).contains(shown)) {
        faults.append(QStringLiteral("outside the window at %1,%2 %3x%4: ")
                          .arg(shown.x())
                          .arg(shown.y())
                          .arg(shown.width())
                          .arg(shown.height()) +
            DescribeItem(item));
        return;
    }
    // An empty item that draws nothing cannot be cut.
    const bool drawsOrHolds =
        item->flags().testFlag(QQuickItem::ItemHasContents) || !item->childItems().isEmpty();
    if (!across.isNull() && drawsOrHolds && rectangle.width() >= 1 && rectangle.height() >= 1 &&
        (rectangle.left() < across.left() - 1 || rectangle.right() > across.right() + 1)) {
        faults.append(QStringLiteral("wider than its view (%1 to %2 of %3 to %4): ")
                          .arg(rectangle.left())
                          .arg(rectangle.right())
                          .arg(across.left())
                          .arg(across.right()) +
            DescribeItem(item));
        return;
    }
    if (item->clip())
        clip = clip.intersected(rectangle);
    QList<QQuickItem *> children = item->childItems();
    if (item->inherits("QQuickFlickable")) {
        scrolled = true;
        // A view that scrolls sideways shows what lies beside it; one that does not cuts it.
        const bool sideways = item->property("orientation").toInt() == Qt::Horizontal ||
            item->property("contentWidth").toReal() > item->width() + 1;
        across = sideways ? QRectF() : QRectF(rectangle.left(), 0, rectangle.width(), 1);
        // The view's content item is as wide as its content says, which need not be drawn:
        // what it holds is checked.
        if (auto *content = item->property("contentItem").value<QQuickItem *>()) {
            children.removeOne(content);
            children += content->childItems();
        }
    }
    for (QQuickItem *child : std::as_const(children))
        CheckLayout(child, window, clip, scrolled, across, faults);
}

// Opens every page (or those of `only`, or every n-th of `shard` "i/n") in both themes, at
// the main window's default size and at the narrow width, and lists the texts cut short and
// the items outside the window.
int WalkPages(const QStringList &only, const QString &shard, demo::DemoServices &services,
    QQmlApplicationEngine &engine)
{
    const QStringList shardParts = shard.split(QLatin1Char('/'));
    const int shardCount = shardParts.size() == 2 ? qMax(1, shardParts.at(1).toInt()) : 1;
    const int shardIndex = shardParts.size() == 2 ? shardParts.at(0).toInt() - 1 : 0;
    int faults = 0;
    int index = -1;
    for (const auto &page : kPages) {
        ++index;
        if ((!only.isEmpty() && !only.contains(page.name)) || index % shardCount != shardIndex)
            continue;
        auto *window = LoadPage(page, false, services, engine);
        if (!window) {
            Report(page.name + QStringLiteral(": did not load"));
            ++faults;
            continue;
        }
        const bool ownSize = !PlaceAtDefaultSize(window, page.name);
        const bool narrows = !ownSize && !KeepsItsWidth(page.name);
        window->show();
        if (page.staged)
            page.staged(window);
        SettleBriefly(window, 500);
        if (page.act) {
            page.act(window);
            SettleBriefly(window, 300);
        }
        // A fault is told once, with every size and theme it shows in.
        QMap<QString, QStringList> found;
        for (const bool dark : { false, true }) {
            if (dark)
                services.setDarkTheme(true);
            for (const int width : { kDefaultSize.width(), kNarrowWidth }) {
                if (width != kDefaultSize.width() && !narrows)
                    continue;
                if (!ownSize) {
                    window->resize(width, kDefaultSize.height());
                    SettleBriefly(window, 150);
                }
                QStringList shown;
                // Nothing clips at first: the window's edge is what is checked.
                CheckLayout(window->contentItem(), QRectF(0, 0, window->width(), window->height()),
                    QRectF(-1e6, -1e6, 2e6, 2e6), false, QRectF(), shown);
                const QString where =
                    QStringLiteral("%1 %2x%3")
                        .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                        .arg(window->width())
                        .arg(window->height());
                for (const QString &fault : std::as_const(shown)) {
                    if (!found[fault].contains(where))
                        found[fault].append(where);
                }
            }
        }
        for (auto fault = found.cbegin(); fault != found.cend(); ++fault)
            Report(QStringLiteral("%1: %2 [%3]")
                       .arg(page.name, fault.key(), fault.value().join(QStringLiteral(", "))));
        faults += found.size();
        delete window;
        engine.clearComponentCache();
    }
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ksqmldemo"));
    // The client's interface language as its application frame applies it at start: Russian
    // dates, days and months whatever the system's locale, and the plural forms of its counts.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator plurals;
    if (plurals.load(QStringLiteral("kavro-solvek_ru"), QStringLiteral(":/lang")))
        QApplication::installTranslator(&plurals);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the QML main window and galleries."));
    parser.addHelpOption();
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
        QStringLiteral("Save every page (with --page, those whose names start with it) in both "
                       "themes as PNG files in <folder> and quit."),
        QStringLiteral("folder"));
    const QCommandLineOption page(QStringLiteral("page"),
        QStringLiteral("The page to open: main, connection, update, onboarding, login, controls, "
                       "components or a dialer scene (dialer-dial, dialer-ringing, "
                       "dialer-connected, dialer-transfer, dialer-disconnected, dialer-calls, "
                       "floating-ringing, floating-talk), a writing scene (writing-input, "
                       "writing-preview) or a contacts scene (contacts-search, contacts-card, "
                       "contacts-edit, contacts-filter, contacts-delete)."),
        QStringLiteral("page"), QStringLiteral("main"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use the dark theme."));
    // Redrawing a few pictures need not wait for all of them.
    const QCommandLineOption only(QStringLiteral("only"),
        QStringLiteral("With --screenshots, save only these pages (comma-separated names)."),
        QStringLiteral("pages"));
    // Checks the layout of every page instead of drawing it.
    const QCommandLineOption walk(QStringLiteral("walk"),
        QStringLiteral("Open every page (or those of --only) at the default window size and "
                       "600 px wide in both themes, print the texts cut short and the items "
                       "outside the window, and fail when there is any."));
    const QCommandLineOption shard(QStringLiteral("shard"),
        QStringLiteral("With --walk, open only every n-th page from the i-th (i/n)."),
        QStringLiteral("i/n"));
    parser.addOptions({ screenshots, page, dark, only, walk, shard });
    parser.process(application);

    demo::DemoServices services;
    // The demo's own call history for the call-history scenes.
    qmlRegisterType<demo::DemoCallLogModel>("Demo.CallLog", 1, 0, "DemoCallLogModel");
    qmlRegisterType<demo::DemoCallLogSearchModel>("Demo.CallLog", 1, 0, "DemoCallLogSearchModel");
    qmlRegisterType<demo::DemoSmsEnvironment>("Demo.SmsLists", 1, 0, "DemoSmsEnvironment");
    // The current calls, audio devices, flip targets, balance and gateway of the dialer's
    // pictures.
    demo::registerCallStandIns();
    // The phone of the dialer's scenes, which set up the calls they show, once it has started
    // and signed in.
    demo::DemoPhone &phone = services.usePhone(demo::DemoPhone::Placing::Nowhere);
    standins::WaitUntil([&phone] { return phone.registered(); }, 10000);
    qmlRegisterSingletonInstance<demo::DemoPhone>("Demo.Calls", 1, 0, "DemoPhone", &phone);
    qmlRegisterSingletonInstance<standins::DemoContactsStage>(
        "Demo.Contacts", 1, 0, "DemoContacts", &services.contactsStage);
    qmlRegisterType<demo::DemoAutoAttendantEnvironment>(
        "Demo.AutoAttendant", 1, 0, "DemoAutoAttendantEnvironment");
    // Dana's chat folders for the folder scenes; signed in when a scene first asks.
    standins::DemoFolders folders(&services.chatProfile);
    qmlRegisterSingletonInstance<standins::DemoFolders>(
        "Demo.Folders", 1, 0, "DemoFolders", &folders);
    // Olga's customer inquiries for the inquiries scenes.
    standins::DemoInquiries inquiries(&services.chatProfile);
    qmlRegisterSingletonInstance<standins::DemoInquiries>(
        "Demo.Inquiries", 1, 0, "DemoInquiries", &inquiries);
    demo::registerConferenceStandIns();
    QQmlApplicationEngine engine;
    QmlApp::initQmlApp(&engine, services.context());

    if (parser.isSet(walk))
        return WalkPages(parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts),
            parser.value(shard), services, engine);
    if (parser.isSet(screenshots))
        return RenderScreenshots(parser.value(screenshots),
            parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts), services, engine);

    services.setDarkTheme(parser.isSet(dark));
    const DemoPage *shown = &kPages.first();
    for (const DemoPage &entry : kPages)
        if (entry.name == parser.value(page))
            shown = &entry;
    if (shown->prepare)
        shown->prepare(services);
    if (shown->initialProperties)
        engine.setInitialProperties(shown->initialProperties());
    engine.load(QUrl(shown->url));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first())) {
        window->show();
        if (shown->staged)
            shown->staged(window);
        if (shown->act)
            QTimer::singleShot(1000, window, [window, act = shown->act] { act(window); });
    }
    return application.exec();
}
