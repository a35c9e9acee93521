#pragma once

#include "models/contacts/contacteditor.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The contact form's editor, made by the page ("ContactEditor {}"): once complete it takes
/// the user's rights and the chat profile from its engine's services, for the numbers'
/// SMS and fax availability.
class ContactEditor : public Models::ContactEditor, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit ContactEditor(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);
};

} // namespace QmlApp
