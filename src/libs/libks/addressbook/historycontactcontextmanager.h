#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include "libks/addressbook/historycontactcontext.h"
#include "libks/addressbook/iaddressbook.h"

namespace ks::addressbook::contact {

/// One shared context per number and name for the history, the chat lists and the call log;
/// binds them to contacts in batches 100 ms after the last change.
class LIBKS_EXPORT HistoryContactContextManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUpdateDelayMs = 100;
    /// Past this many queued contexts, one more notice queues them all.
    static constexpr int kQueueAllThreshold = 50;

    /// The book may be null: every context then stays unbound.
    explicit HistoryContactContextManager(IAddressBook *book, QObject *parent = nullptr);
    ~HistoryContactContextManager() override;

    /// The context of the number and name, made and queued for binding when new.
    virtual HistoryContactContextPtr GetContext(const QString &number, const QString &name);
    virtual HistoryContactContextPtr FindContext(const QString &number, const QString &name) const;
    virtual void AddContext(
        const HistoryContactContextPtr &context, const QString &number, const QString &name);
    /// Binds the queued contexts now instead of after the delay.
    void UpdateMappingNow();
    int GetContextCount() const;

    /// Queues a context whose binding may have changed.
    void UpdateContext(const HistoryContactContextPtr &context);

public slots:
    void UpdateAllContexts();
    void OnAddressBookUpdated();
    void UpdateMapping();
    void StopUpdateTimer();
    void RestartUpdateTimer();

private:
    QPointer<IAddressBook> m_book;
    QList<HistoryContactContextPtr> m_contexts;
    QHash<QString, QHash<QString, HistoryContactContextPtr>> m_registry;
    QTimer m_timer;
    QSet<HistoryContactContextPtr> m_pending;
};

} // namespace ks::addressbook::contact
