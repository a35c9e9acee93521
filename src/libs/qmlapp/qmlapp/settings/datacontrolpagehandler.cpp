/*
 * Passes the page's ticks and its delete command to a PersonalDataCleaner that this object creates
 * and owns. The ticks and the progress are kept in the cleaner, and the getters here read them
 * from it. When the cleaner reports a change, all notify signals go out and the page reads
 * everything again. Until attach() has run there is no cleaner: getters give false, and setters
 * and the delete command do nothing.
 */
#include "qmlapp/settings/datacontrolpagehandler.h"

namespace QmlApp {

DataControlPageHandler::DataControlPageHandler(QObject *parent)
    : QObject(parent)
{
}

void DataControlPageHandler::beginWithContext(const ClientContext *context)
{
    attach(context);
}

DataControlPageHandler::DataControlPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
{
    attach(context);
}

void DataControlPageHandler::attach(const ClientContext *context)
{
    // The context serves only to obtain the cleaner's services, so it is not kept as a member.
    // With this object as its parent, the cleaner is deleted along with the page handler.
    m_cleaner =
        new ks::settings::PersonalDataCleaner(HeldContext(context)->cleanerServices(), this);
    connect(m_cleaner, &ks::settings::PersonalDataCleaner::changed, this,
        &DataControlPageHandler::onPersonalDataCleanerChanged);
}

bool DataControlPageHandler::taskCleanMessages() const
{
    return m_cleaner && m_cleaner->cleanMessages();
}

void DataControlPageHandler::setTaskCleanMessages(bool on)
{
    // An unchanged value returns early, so a binding that writes back what it has just read causes
    // no further signal.
    if (!m_cleaner || on == taskCleanMessages())
        return;
    m_cleaner->setCleanMessages(on);
    emit taskCleanMessagesChanged();
}

bool DataControlPageHandler::taskCleanCallsHistory() const
{
    return m_cleaner && m_cleaner->cleanCallLog();
}

void DataControlPageHandler::setTaskCleanCallsHistory(bool on)
{
    if (!m_cleaner || on == taskCleanCallsHistory())
        return;
    m_cleaner->setCleanCallLog(on);
    emit taskCleanCallsHistoryChanged();
}

bool DataControlPageHandler::taskCleanContacts() const
{
    return m_cleaner && m_cleaner->cleanContacts();
}

void DataControlPageHandler::setTaskCleanContacts(bool on)
{
    if (!m_cleaner || on == taskCleanContacts())
        return;
    m_cleaner->setCleanContacts(on);
    emit taskCleanContactsChanged();
}

bool DataControlPageHandler::available() const
{
    return m_cleaner && m_cleaner->finished();
}

bool DataControlPageHandler::buttonEnabled() const
{
    return available() && (taskCleanMessages() || taskCleanCallsHistory() || taskCleanContacts());
}

bool DataControlPageHandler::canClean() const
{
    return m_cleaner && buttonEnabled();
}

bool DataControlPageHandler::failed() const
{
    return m_cleaner && m_cleaner->failed();
}

void DataControlPageHandler::cleanPersonalData()
{
    // The condition is tested again at the moment of the call, so a click that arrives during a
    // deletion or with nothing ticked starts nothing.
    if (canClean())
        m_cleaner->clean();
}

void DataControlPageHandler::onPersonalDataCleanerChanged()
{
    // A change of the cleaner does not say what changed, and availability, failure and the button
    // state can shift together, so every property is announced.
    refreshData();
}

void DataControlPageHandler::refreshData()
{
    emit taskCleanMessagesChanged();
    emit taskCleanCallsHistoryChanged();
    emit taskCleanContactsChanged();
    emit availableChanged();
    emit buttonEnabledChanged();
    emit canCleanChanged();
    emit failedChanged();
}

} // namespace QmlApp
