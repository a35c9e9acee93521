/*
 * Links the services, the QML pages and the main window. Requests to change tab, activate or leave
 * go out as signals, while questions about the window and direct page changes go to the handler
 * set through setMainWindow. The call log gets a small adapter that asks this glue and repeats its
 * signals, so it needs no knowledge of the window.
 */
#include "models/glue/uiglue.h"

#include "libks/call/calllogwindowstate.h"
#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {

QPointer<UiGlue> g_ui;
// The settings page that lists and shows the support tickets.
constexpr int TicketsSettingsPage = 11;

/// The main window as the call log sees it, answered from the glue's handler.
class UiGlueWindowState : public ks::gui::calllog::CallLogWindowState
{
public:
    explicit UiGlueWindowState(const UiGlue *ui)
        : m_ui(ui)
    {
    }
    bool IsActiveWindow() const override { return m_ui->isActiveWindow(); }
    bool IsCallLogOpened() const override { return m_ui->isCallLogTabOpen(); }

private:
    // Not owned: the glue owns this adapter, so the pointer stays valid for the adapter's whole
    // life.
    const UiGlue *m_ui;
};

} // namespace

// The adapter only stores the pointer it is given, so passing this before construction has
// finished is allowed.
UiGlue::UiGlue(QObject *parent)
    : QObject(parent)
    , m_window(std::make_unique<UiGlueWindowState>(this))
{
    using Window = ks::gui::calllog::CallLogWindowState;
    connect(this, &UiGlue::activeWindowChanged, m_window.get(), &Window::activeWindowChanged);
    // The call log's signal takes a plain int, hence the lambda with a cast and not a direct
    // connection.
    connect(this, &UiGlue::tabChanged, m_window.get(),
        [window = m_window.get()](settings::MainWindowTab tab, bool byUser) {
            emit window->tabChanged(int(tab), byUser);
        });
}

// Defined here because the header only forward-declares the type m_window holds, and deleting it
// needs the full type.
UiGlue::~UiGlue() = default;

UiGlue *UiGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_ui, "UiGlue");
}

void UiGlue::provideToQml(UiGlue *glue)
{
    g_ui = glue;
}

UiGlue *UiGlue::instance()
{
    return g_ui;
}

void UiGlue::setMainWindowHandler(QObject *handler)
{
    setMainWindow(qobject_cast<IMainWindow *>(handler));
}

void UiGlue::setMainWindow(IMainWindow *handler)
{
    if (m_handler == handler)
        return;
    // Without this the previous window would go on reporting its activity as if it were the
    // current one.
    if (m_handler)
        disconnect(m_handler, nullptr, this, nullptr);
    m_handler = handler;
    if (handler)
        connect(handler, &IMainWindow::activeChanged, this, &UiGlue::activeWindowChanged);
    emit mainWindowHandlerChanged();
}

void UiGlue::setShowNewPublicChat(bool on)
{
    if (m_showNewPublicChat == on)
        return;
    m_showNewPublicChat = on;
    emit showNewPublicChatChanged();
}

void UiGlue::updateBpmChatTicketVisibility(const QString &ticketId)
{
    m_visibleTicket = ticketId;
}

void UiGlue::changeTab(settings::MainWindowTab tab)
{
    emit tabChanged(tab, false);
}

// Maps a tab to its reported name, for example MainWindowTab_History to "chats". A tab without a
// case, such as MainWindowTab_Treatment, gives an empty string, and changeTabByUser then reports
// nothing.
QString UiGlue::ScreenName(int tab)
{
    switch (tab) {
    case settings::MainWindowTab_Contacts:
        return QStringLiteral("contacts");
    case settings::MainWindowTab_History:
        return QStringLiteral("chats");
    case settings::MainWindowTab_Settings:
        return QStringLiteral("profile");
    case settings::MainWindowTab_CallLog:
        return QStringLiteral("callsHistory");
    case settings::MainWindowTab_Dialer:
        return QStringLiteral("dialer");
    case settings::MainWindowTab_Conferences:
        return QStringLiteral("audioConf");
    case settings::MainWindowTab_SmsList:
        return QStringLiteral("sms");
    case settings::MainWindowTab_AutoAttendant:
        return QStringLiteral("secretary");
    default:
        return {};
    }
}

void UiGlue::changeTabByUser(settings::MainWindowTab tab)
{
    const QString screen = ScreenName(tab);
    if (!screen.isEmpty() && m_stats)
        m_stats(QStringLiteral("screenOpen"), { { QStringLiteral("value"), screen } });
    emit tabChanged(tab, true);
}

void UiGlue::changeTabAndActivate(settings::MainWindowTab tab)
{
    emit tabChanged(tab, false);
    emit restoreActivation();
}

void UiGlue::activate()
{
    emit restoreActivation();
}

void UiGlue::closeTab()
{
    if (m_handler)
        m_handler->closeTab();
}

void UiGlue::activateReport()
{
    emit reportActivated();
}

void UiGlue::exitApp()
{
    emit appExited();
}

void UiGlue::logout()
{
    emit loggedOut();
}

bool UiGlue::isActiveWindow() const
{
    return m_handler && m_handler->active();
}

bool UiGlue::IsPage(int tab) const
{
    return m_handler && int(m_handler->pageType()) == tab;
}

void UiGlue::ShowPage(int tab)
{
    if (m_handler)
        m_handler->setPageType(settings::MainWindowTab(tab));
}

void UiGlue::openSettingsTab(int page)
{
    emit tabChanged(settings::MainWindowTab_Settings, false);
    emit settingsTabPageOpened(page);
}

void UiGlue::openBpmTicket(const QString &ticketId, const QString &number)
{
    // The order leads the listeners inwards: first the settings tab, then its tickets page, then
    // the ticket itself.
    emit tabChanged(settings::MainWindowTab_Settings, false);
    emit settingsTabPageOpened(TicketsSettingsPage);
    emit openBpmTicketRequested(ticketId, number);
}

void UiGlue::emitNotifyTaskbarButtonAboutPainting(int count)
{
    emit notifyTaskbarButtonAboutPainting(count);
}

} // namespace Glue
