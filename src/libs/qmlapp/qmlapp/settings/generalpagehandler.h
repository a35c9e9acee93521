/*
 * Declares the object that a QML settings page binds its switches to. A writable property is
 * served by a getter, a setter and a notify signal without arguments, after which bindings read
 * the getter again. The context reaches the object either through the second constructor or, for
 * an object made by QML, later through beginWithContext. Apart from that context the class
 * declares no data member, so it holds no copy of the settings itself.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "settings/enums/settingsenums.h"

namespace QmlApp {

/// The General page's switches: start-up, global keys, theme and rendering, link handling and
/// the confirmation dialogs. Every change is saved at once; rendering waits for a restart.
class GeneralPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        bool launchOnStart READ launchOnStart WRITE setLaunchOnStart NOTIFY launchOnStartChanged)
    Q_PROPERTY(bool minimizeOnAutoStart READ minimizeOnAutoStart WRITE setMinimizeOnAutoStart NOTIFY
            minimizeOnAutoStartChanged)
    Q_PROPERTY(bool useGlobalHotKeys READ useGlobalHotKeys WRITE setUseGlobalHotKeys NOTIFY
            useGlobalHotKeysChanged)
    Q_PROPERTY(QString globalHotkeysStr READ globalHotkeysStr CONSTANT)
    Q_PROPERTY(settings::RenderingOption renderingType READ renderingType WRITE setRenderingType
            NOTIFY renderingTypeChanged)
    Q_PROPERTY(settings::ColorTheme colorTheme READ colorTheme WRITE setColorTheme NOTIFY
            colorThemeChanged)
    Q_PROPERTY(bool clickToCall READ clickToCall WRITE setClickToCall NOTIFY clickToCallChanged)
    Q_PROPERTY(bool leaveConversation READ leaveConversation WRITE setLeaveConversation NOTIFY
            leaveConversationChanged)
    Q_PROPERTY(bool leaveConversationVisible READ leaveConversationVisible CONSTANT)
    Q_PROPERTY(bool appExit READ appExit WRITE setAppExit NOTIFY appExitChanged)
    Q_PROPERTY(bool userChange READ userChange WRITE setUserChange NOTIFY userChangeChanged)
    Q_PROPERTY(bool transferCall READ transferCall WRITE setTransferCall NOTIFY transferCallChanged)
    Q_PROPERTY(bool escDropCall READ escDropCall WRITE setEscDropCall NOTIFY escDropCallChanged)
    Q_PROPERTY(bool occupiedNotice READ occupiedNotice WRITE setOccupiedNotice NOTIFY
            occupiedNoticeChanged)

public:
    // Leaves the object without a context. QML creates elements through a constructor of this
    // shape, and beginWithContext hands over the context afterwards.
    explicit GeneralPageHandler(QObject *parent = nullptr);
    explicit GeneralPageHandler(const ClientContext *context, QObject *parent = nullptr);

    bool launchOnStart() const;
    /// Turning it off also turns off starting minimised.
    void setLaunchOnStart(bool on);
    bool minimizeOnAutoStart() const;
    void setMinimizeOnAutoStart(bool on);
    bool useGlobalHotKeys() const;
    void setUseGlobalHotKeys(bool on);
    // Behind a CONSTANT property with no notify signal: a binding reads it once and is not told of
    // a later change.
    QString globalHotkeysStr() const;
    settings::RenderingOption renderingType() const;
    void setRenderingType(settings::RenderingOption option);
    settings::ColorTheme colorTheme() const;
    void setColorTheme(settings::ColorTheme theme);
    bool clickToCall() const;
    void setClickToCall(bool on);
    // CONSTANT as well, so a page settles once whether this switch is offered; the switch's own
    // value is the separate leaveConversation property.
    bool leaveConversationVisible() const;
    bool leaveConversation() const;
    void setLeaveConversation(bool on);
    bool appExit() const;
    void setAppExit(bool on);
    bool userChange() const;
    void setUserChange(bool on);
    bool transferCall() const;
    void setTransferCall(bool on);
    bool escDropCall() const;
    void setEscDropCall(bool on);
    bool occupiedNotice() const;
    void setOccupiedNotice(bool on);

    // Const, so it cannot emit the change signals, which are non-const members.
    Q_INVOKABLE void reloadApp() const;
    Q_INVOKABLE void cancelChanges();
    Q_INVOKABLE void refreshData();

signals:
    // These names are tied to the NOTIFY clauses above: renaming a signal means changing its
    // clause too.
    void launchOnStartChanged();
    void minimizeOnAutoStartChanged();
    void useGlobalHotKeysChanged();
    void renderingTypeChanged();
    void colorThemeChanged();
    void clickToCallChanged();
    void leaveConversationChanged();
    void appExitChanged();
    void userChangeChanged();
    void transferCallChanged();
    void escDropCallChanged();
    void occupiedNoticeChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    using Signal = void (GeneralPageHandler::*)();

    bool readDialog(const QString &key) const;
    // The signal comes in as a member pointer, so one helper can serve several switches, each
    // passing its own key and signal.
    void writeDialog(const QString &key, bool on, Signal changed);
    // Takes a QVariant, so the value's type may differ from key to key; unlike writeDialog it is
    // given no signal to emit.
    void commitLaunch(const QString &key, const QVariant &value);

    HeldContext m_context;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
