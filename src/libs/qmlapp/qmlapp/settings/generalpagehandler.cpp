/*
 * Connects the general settings page to three stores: the native settings for autostart, the
 * application settings for launch options, theme and click-to-call, and the profile for hotkeys
 * and dialog choices. Values are read from the store at each call, and a store that is absent
 * gives a fixed default. Setters skip unchanged values, store, commit and then signal; the theme
 * is the exception, as its signal comes back from the application settings. attach() sets up the
 * connections for changes made elsewhere and needs the context to be in place first.
 */
#include "qmlapp/settings/generalpagehandler.h"

#include "libks/settings/displayhelpers.h"
#include "libks/settings/nativesettings.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/profilesettings/dialogsettings.h"
#include "settings/profilesettings/profilesettings.h"

namespace QmlApp {

GeneralPageHandler::GeneralPageHandler(QObject *parent)
    : QObject(parent)
{
}

void GeneralPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

GeneralPageHandler::GeneralPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

// Links the profile's dialog settings and the application settings to this object's own signals.
// Only the objects the context gives at this moment are connected, so the context has to be
// assigned before the call.
void GeneralPageHandler::attach()
{
    // Changes made elsewhere (a dialog's "do not ask again") reach the page.
    if (ProfileSettings *profile = m_context->profile()) {
        // Each connection joins signal to signal: nothing is copied here, and the page reads the
        // value through its getter.
        DialogSettings *dialogs = profile->dialogs();
        connect(
            dialogs, &DialogSettings::appCloseChanged, this, &GeneralPageHandler::appExitChanged);
        connect(dialogs, &DialogSettings::escDropCallChanged, this,
            &GeneralPageHandler::escDropCallChanged);
        connect(dialogs, &DialogSettings::leaveConversationChanged, this,
            &GeneralPageHandler::leaveConversationChanged);
        connect(dialogs, &DialogSettings::transferCallChanged, this,
            &GeneralPageHandler::transferCallChanged);
        connect(dialogs, &DialogSettings::userChangeChanged, this,
            &GeneralPageHandler::userChangeChanged);
        connect(dialogs, &DialogSettings::occupiedNoticeChanged, this,
            &GeneralPageHandler::occupiedNoticeChanged);
    }
    if (AppSettings *global = m_context->appSettings())
        connect(
            global, &AppSettings::colorThemeChanged, this, &GeneralPageHandler::colorThemeChanged);
}

bool GeneralPageHandler::launchOnStart() const
{
    const ks::settings::NativeSettings *native = m_context->nativeSettings();
    return native && native->launchOnSystemStart();
}

void GeneralPageHandler::setLaunchOnStart(bool on)
{
    ks::settings::NativeSettings *native = m_context->nativeSettings();
    // Without native settings the getter gives false, so the null test is what stops an attempt to
    // turn autostart on.
    if (!native || on == launchOnStart())
        return;
    native->setLaunchOnSystemStart(on);
    native->commit();
    emit launchOnStartChanged();
    // Turning autostart off also clears the minimise option, so it does not stay set for a later
    // autostart. minimizeOnAutoStart() is true only if the application settings exist, which
    // commitLaunch() relies on. The native settings are committed a second time because the option
    // has changed since the first commit.
    if (!on && minimizeOnAutoStart()) {
        commitLaunch(QStringLiteral("MinimizeOnSystemStart"), false);
        native->commit();
        emit minimizeOnAutoStartChanged();
    }
}

bool GeneralPageHandler::minimizeOnAutoStart() const
{
    const AppSettings *global = m_context->appSettings();
    return global &&
        global->launch()->propertyValue(QStringLiteral("MinimizeOnSystemStart")).toBool();
}

void GeneralPageHandler::setMinimizeOnAutoStart(bool on)
{
    // The test for the settings is needed besides the comparison: without them the getter gives
    // false, and turning the option on would otherwise reach commitLaunch() with a null pointer.
    if (on == minimizeOnAutoStart() || !m_context->appSettings())
        return;
    commitLaunch(QStringLiteral("MinimizeOnSystemStart"), on);
    // The autostart entry carries the start-minimised argument.
    if (ks::settings::NativeSettings *native = m_context->nativeSettings())
        native->commit();
    emit minimizeOnAutoStartChanged();
}

// Writes one launch option and commits the application settings. It does not test them for null,
// so a caller must make sure they exist. The notify signal is left to the caller as well.
void GeneralPageHandler::commitLaunch(const QString &key, const QVariant &value)
{
    AppSettings *global = m_context->appSettings();
    global->launch()->setValue(key, value);
    global->commit();
}

bool GeneralPageHandler::useGlobalHotKeys() const
{
    const ProfileSettings *profile = m_context->profile();
    // Reads as on when there is no profile; the setter then changes nothing.
    return !profile || profile->propertyValue(QStringLiteral("UseGlobalHotkeys")).toBool();
}

void GeneralPageHandler::setUseGlobalHotKeys(bool on)
{
    ProfileSettings *profile = m_context->profile();
    if (!profile || on == useGlobalHotKeys())
        return;
    profile->setUseGlobalHotkeys(on);
    profile->commit();
    emit useGlobalHotKeysChanged();
}

QString GeneralPageHandler::globalHotkeysStr() const
{
    return ks::settings::utils::HotKeysDescription();
}

settings::RenderingOption GeneralPageHandler::renderingType() const
{
    const AppSettings *global = m_context->appSettings();
    // Default stands in when there are no settings to ask.
    if (!global)
        return settings::RenderingOption::Default;
    return global->launch()
        ->propertyValue(QStringLiteral("RenderingOption"))
        .value<settings::RenderingOption>();
}

void GeneralPageHandler::setRenderingType(settings::RenderingOption option)
{
    // Any option other than Default passes the comparison when the settings are absent, so the
    // second test guards the calls below.
    if (option == renderingType() || !m_context->appSettings())
        return;
    m_context->appSettings()->launch()->setRenderingOption(option);
    m_context->appSettings()->commit();
    emit renderingTypeChanged();
}

settings::ColorTheme GeneralPageHandler::colorTheme() const
{
    const AppSettings *global = m_context->appSettings();
    if (!global)
        return settings::ColorTheme::System;
    return global->propertyValue(QStringLiteral("ColorTheme")).value<settings::ColorTheme>();
}

void GeneralPageHandler::setColorTheme(settings::ColorTheme theme)
{
    AppSettings *global = m_context->appSettings();
    // The null test comes first, because the getter would answer System for absent settings and
    // let another theme through to the calls below.
    if (!global || theme == colorTheme())
        return;
    // The global settings announce the theme; the page hears it through them.
    global->setColorTheme(theme);
    // No signal is emitted here: attach() has connected colorThemeChanged of the settings to the
    // page's signal, and a second one would notify the page twice.
    global->commit();
}

bool GeneralPageHandler::clickToCall() const
{
    const AppSettings *global = m_context->appSettings();
    // Reads as on without application settings, unlike the launch options, which read as off.
    return !global || global->propertyValue(QStringLiteral("CallToEnabled")).toBool();
}

void GeneralPageHandler::setClickToCall(bool on)
{
    AppSettings *global = m_context->appSettings();
    if (!global || on == clickToCall())
        return;
    global->setCallToEnabled(on);
    global->commit();
    emit clickToCallChanged();
}

bool GeneralPageHandler::leaveConversationVisible() const
{
    return m_context->chatAllowed();
}

// Shared reader of the dialog switches. Without a profile each of them reads as on.
bool GeneralPageHandler::readDialog(const QString &key) const
{
    const ProfileSettings *profile = m_context->profile();
    return !profile || profile->dialogs()->propertyValue(key).toBool();
}

// Shared writer of the dialog switches: the caller gives the stored key and the signal of its
// property, and the two have to belong together. An unchanged value returns before anything is
// stored. The signal follows the commit, so whoever reacts to it reads the new value.
void GeneralPageHandler::writeDialog(const QString &key, bool on, Signal changed)
{
    ProfileSettings *profile = m_context->profile();
    if (!profile || on == readDialog(key))
        return;
    profile->dialogs()->setValue(key, on);
    profile->commit();
    emit(this->*changed)();
}

bool GeneralPageHandler::leaveConversation() const
{
    return readDialog(QStringLiteral("LeaveConversation"));
}

void GeneralPageHandler::setLeaveConversation(bool on)
{
    writeDialog(
        QStringLiteral("LeaveConversation"), on, &GeneralPageHandler::leaveConversationChanged);
}

bool GeneralPageHandler::appExit() const
{
    // The stored key is AppClose although the property is called appExit. The getter and the
    // setter have to use the same key, or a change would not show.
    return readDialog(QStringLiteral("AppClose"));
}

void GeneralPageHandler::setAppExit(bool on)
{
    writeDialog(QStringLiteral("AppClose"), on, &GeneralPageHandler::appExitChanged);
}

bool GeneralPageHandler::userChange() const
{
    return readDialog(QStringLiteral("UserChange"));
}

void GeneralPageHandler::setUserChange(bool on)
{
    writeDialog(QStringLiteral("UserChange"), on, &GeneralPageHandler::userChangeChanged);
}

bool GeneralPageHandler::transferCall() const
{
    // The key is passed as text, so a misspelt one would still compile; it has to match the one in
    // the setter.
    return readDialog(QStringLiteral("TransferCall"));
}

void GeneralPageHandler::setTransferCall(bool on)
{
    writeDialog(QStringLiteral("TransferCall"), on, &GeneralPageHandler::transferCallChanged);
}

bool GeneralPageHandler::escDropCall() const
{
    return readDialog(QStringLiteral("EscDropCall"));
}

void GeneralPageHandler::setEscDropCall(bool on)
{
    writeDialog(QStringLiteral("EscDropCall"), on, &GeneralPageHandler::escDropCallChanged);
}

bool GeneralPageHandler::occupiedNotice() const
{
    return readDialog(QStringLiteral("OccupiedNotice"));
}

void GeneralPageHandler::setOccupiedNotice(bool on)
{
    writeDialog(QStringLiteral("OccupiedNotice"), on, &GeneralPageHandler::occupiedNoticeChanged);
}

void GeneralPageHandler::reloadApp() const
{
    m_context->restart();
}

void GeneralPageHandler::cancelChanges()
{
    // Rolls back the application settings only; the profile and the native settings are left
    // alone. The rendering option and the theme are announced afterwards even if there was nothing
    // to roll back, so the page reads both again.
    if (AppSettings *global = m_context->appSettings())
        global->rollback();
    emit renderingTypeChanged();
    emit colorThemeChanged();
}

void GeneralPageHandler::refreshData()
{
    // Goes through pointers to the signals and emits each one without comparing values, which
    // makes the page read all these properties again. A new property with a notify signal has to
    // be added to this list, or a refresh leaves its old value on the page.
    for (Signal changed :
        { &GeneralPageHandler::launchOnStartChanged,
            &GeneralPageHandler::minimizeOnAutoStartChanged,
            &GeneralPageHandler::useGlobalHotKeysChanged, &GeneralPageHandler::renderingTypeChanged,
            &GeneralPageHandler::colorThemeChanged, &GeneralPageHandler::clickToCallChanged,
            &GeneralPageHandler::leaveConversationChanged, &GeneralPageHandler::appExitChanged,
            &GeneralPageHandler::userChangeChanged, &GeneralPageHandler::transferCallChanged,
            &GeneralPageHandler::escDropCallChanged, &GeneralPageHandler::occupiedNoticeChanged })
        emit(this->*changed)();
}

} // namespace QmlApp
