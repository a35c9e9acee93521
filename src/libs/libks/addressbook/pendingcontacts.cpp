#include "libks/addressbook/pendingcontacts.h"

namespace ks::addressbook {

bool PendingContacts::Contains(const IContactPtr &contact) const
{
    return m_index.contains(contact.data());
}

bool PendingContacts::Append(const IContactPtr &contact)
{
    if (!contact || Contains(contact))
        return false;
    m_index.insert(contact.data(), m_slots.size());
    m_slots.append(contact);
    return true;
}

bool PendingContacts::Remove(const IContactPtr &contact)
{
    const auto found = m_index.constFind(contact.data());
    if (found == m_index.cend())
        return false;
    m_slots[*found].reset();
    m_index.erase(found);
    // Many removals in a row: compact so the slots never grow past twice the live count.
    if (m_slots.size() > 32 && m_index.size() * 2 < m_slots.size()) {
        IContactList live = List();
        Clear();
        for (const auto &item : live)
            Append(item);
    }
    return true;
}

bool PendingContacts::IsEmpty() const
{
    return m_index.isEmpty();
}

qsizetype PendingContacts::Size() const
{
    return m_index.size();
}

IContactList PendingContacts::List() const
{
    IContactList live;
    live.reserve(m_index.size());
    for (qsizetype i = m_head; i < m_slots.size(); ++i) {
        if (m_slots.at(i))
            live.append(m_slots.at(i));
    }
    return live;
}

IContactList PendingContacts::TakeFirst(qsizetype count)
{
    IContactList taken;
    while (m_head < m_slots.size() && taken.size() < count) {
        IContactPtr item = std::move(m_slots[m_head++]);
        if (!item)
            continue;
        m_index.remove(item.data());
        taken.append(std::move(item));
    }
    if (m_index.isEmpty())
        Clear();
    return taken;
}

void PendingContacts::Clear()
{
    m_slots.clear();
    m_index.clear();
    m_head = 0;
}

} // namespace ks::addressbook
