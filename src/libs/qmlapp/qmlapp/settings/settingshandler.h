#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "qmlapp/settings/settingstab.h"

namespace QmlApp {

/// Which settings page is open and whether the user is signed in. A sign-in or a sign-out
/// always returns to the General page. The settings tab makes one ("SettingsHandler {}").
class SettingsHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QmlApp::SettingsTab::Value openedTab READ openedTab WRITE setOpenedTab NOTIFY
            openedTabChanged)
    Q_PROPERTY(int openedTabIndex READ openedTabIndex NOTIFY openedTabIndexChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY initializedChanged)

public:
    explicit SettingsHandler(QObject *parent = nullptr);
    explicit SettingsHandler(const ClientContext *context, QObject *parent = nullptr);

    SettingsTab::Value openedTab() const { return m_openedTab; }
    void setOpenedTab(SettingsTab::Value tab);
    /// The page's place in the stack; the Profile page's for an unknown tab.
    int openedTabIndex() const;
    bool initialized() const { return m_initialized; }

    /// Reads the signed-in state afresh and opens the General page.
    Q_INVOKABLE void initialize();

signals:
    void openedTabChanged();
    void openedTabIndexChanged();
    void initializedChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    void setInitialized(bool on);
    void resetToGeneral();

    HeldContext m_context;
    SettingsTab::Value m_openedTab = SettingsTab::General;
    bool m_initialized = false;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
