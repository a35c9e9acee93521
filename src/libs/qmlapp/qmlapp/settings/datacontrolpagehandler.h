#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace QmlApp {

/// The personal-data page: which of the messages, the call history and the contacts to
/// delete from this workstation, and the deletion, run by the page's own cleaner.
class DataControlPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool taskCleanMessages READ taskCleanMessages WRITE setTaskCleanMessages NOTIFY
            taskCleanMessagesChanged)
    Q_PROPERTY(bool taskCleanCallsHistory READ taskCleanCallsHistory WRITE setTaskCleanCallsHistory
            NOTIFY taskCleanCallsHistoryChanged)
    Q_PROPERTY(bool taskCleanContacts READ taskCleanContacts WRITE setTaskCleanContacts NOTIFY
            taskCleanContactsChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)
    Q_PROPERTY(bool canClean READ canClean NOTIFY canCleanChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    explicit DataControlPageHandler(QObject *parent = nullptr);
    explicit DataControlPageHandler(const ClientContext *context, QObject *parent = nullptr);

    bool taskCleanMessages() const;
    void setTaskCleanMessages(bool on);
    bool taskCleanCallsHistory() const;
    void setTaskCleanCallsHistory(bool on);
    bool taskCleanContacts() const;
    void setTaskCleanContacts(bool on);
    /// No deletion runs.
    bool available() const;
    /// No deletion runs and at least one is chosen.
    bool buttonEnabled() const;
    bool canClean() const;
    /// The last deletion left the ticked data in place (the service refused or was down).
    bool failed() const;

    Q_INVOKABLE void cleanPersonalData();
    Q_INVOKABLE void refreshData();

signals:
    void taskCleanMessagesChanged();
    void taskCleanCallsHistoryChanged();
    void taskCleanContactsChanged();
    void availableChanged();
    void buttonEnabledChanged();
    void canCleanChanged();
    void failedChanged();

private slots:
    void onPersonalDataCleanerChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    QPointer<ks::settings::PersonalDataCleaner> m_cleaner;

    // What the constructors set up over the context.
    void attach(const ClientContext *context);
};

} // namespace QmlApp
