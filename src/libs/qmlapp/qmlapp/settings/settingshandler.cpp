/*
 * Keeps the open settings tab and the signed-in flag for QML, and returns to the General page
 * whenever the facade reports a sign-in or sign-out. Both ways of construction end in attach(),
 * which needs the context to be set already.
 */
#include "qmlapp/settings/settingshandler.h"

#include "common/logger/logger.h"
#include "models/glue/facade.h"

KS_LOG_CATEGORY("qmlapp.settings");

namespace QmlApp {

SettingsHandler::SettingsHandler(QObject *parent)
    : QObject(parent)
{
}

void SettingsHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

SettingsHandler::SettingsHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

void SettingsHandler::attach()
{
    // The facade is asked for once, here; without one the handler changes only through
    // initialize() and setOpenedTab().
    if (Glue::Facade *facade = m_context->facade()) {
        connect(facade, &Glue::Facade::initialized, this, [this] {
            setInitialized(true);
            resetToGeneral();
        });
        connect(facade, &Glue::Facade::unregistered, this, [this] {
            setInitialized(false);
            resetToGeneral();
        });
    }
}

void SettingsHandler::setOpenedTab(SettingsTab::Value tab)
{
    if (m_openedTab == tab)
        return;
    // Stored before the signals, so that slots reading either property get the new tab.
    m_openedTab = tab;
    emit openedTabChanged();
    emit openedTabIndexChanged();
}

int SettingsHandler::openedTabIndex() const
{
    const int value = static_cast<int>(m_openedTab);
    // Guards against numbers outside 0 to 15: a value of 20 gives 0, the Profile page.
    if (value >= SettingsTab::Profile && value <= SettingsTab::FolderEditing)
        return value;
    LOG_DEBUG() << "ERROR: unknown settings tab : " << value << " returning profile index";
    return SettingsTab::Profile;
}

void SettingsHandler::initialize()
{
    setInitialized(m_context->isLoggedIn());
    resetToGeneral();
}

void SettingsHandler::setInitialized(bool on)
{
    if (m_initialized == on)
        return;
    m_initialized = on;
    emit initializedChanged();
}

void SettingsHandler::resetToGeneral()
{
    setOpenedTab(SettingsTab::General);
}

} // namespace QmlApp
