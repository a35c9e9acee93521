#pragma once

#include <QtCore/QtGlobal>

#include <utility>
#include <vector>

namespace Models {

/// An index from hashes to small values in one flat array (open addressing, linear probing),
/// for models of tens of thousands of rows. A look-up reads one slot, most often in one cache
/// line, and an insertion after a failed look-up writes where that look-up read; a node table
/// reads an offset, a node and the key behind it. Keys stay with the caller: hashes may
/// collide, so a look-up is confirmed against the caller's own record of the value.
template<typename Value>
class FlatHashIndex
{
public:
    struct Slot
    {
        size_t hash = 0; // 0 marks a free slot
        Value value {};
    };

    qsizetype size() const { return m_count; }
    void clear()
    {
        m_slots = {};
        m_count = 0;
    }
    /// Room for count values without growing.
    void reserve(qsizetype count)
    {
        size_t capacity = 16;
        while (capacity * 3 < size_t(count) * 4)
            capacity *= 2;
        if (capacity > m_slots.size())
            rehash(capacity);
    }

    /// The first slot of that hash whose value `confirms(value)` accepts, or nullptr.
    template<typename Confirms>
    const Slot *find(size_t hash, Confirms &&confirms) const
    {
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        hash = stored(hash);
        for (size_t i = hash & mask; m_slots[i].hash != 0; i = (i + 1) & mask) {
            if (m_slots[i].hash == hash && confirms(m_slots[i].value))
                return &m_slots[i];
        }
        return nullptr;
    }
    template<typename Confirms>
    Slot *find(size_t hash, Confirms &&confirms)
    {
        return const_cast<Slot *>(std::as_const(*this).find(hash, confirms));
    }

    /// Adds a value under the hash; one already there stays (a hash may hold several).
    void insert(size_t hash, Value value)
    {
        if (size_t(m_count + 1) * 4 > m_slots.size() * 3)
            rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        const size_t mask = m_slots.size() - 1;
        hash = stored(hash);
        size_t i = hash & mask;
        while (m_slots[i].hash != 0)
            i = (i + 1) & mask;
        m_slots[i] = { hash, std::move(value) };
        ++m_count;
    }

    /// Frees a slot that find returned (nothing for nullptr). The slots after it move back
    /// where their probe allows, so no marker of a removed value slows later look-ups.
    void erase(Slot *slot)
    {
        if (!slot)
            return;
        const size_t mask = m_slots.size() - 1;
        size_t hole = size_t(slot - m_slots.data());
        for (size_t i = (hole + 1) & mask; m_slots[i].hash != 0; i = (i + 1) & mask) {
            // A slot stays when its home lies cyclically after the hole and up to itself.
            const size_t home = m_slots[i].hash & mask;
            const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (!stays) {
                m_slots[hole] = std::move(m_slots[i]);
                hole = i;
            }
        }
        m_slots[hole] = {};
        --m_count;
    }

    template<typename Visit>
    void forEach(Visit &&visit) const
    {
        for (const Slot &slot : m_slots) {
            if (slot.hash != 0)
                visit(slot.value);
        }
    }

private:
    static size_t stored(size_t hash) { return hash ? hash : 1; }

    void rehash(size_t capacity)
    {
        // Slots keep their hashes: growing reads no key.
        std::vector<Slot> grown(capacity);
        const size_t mask = capacity - 1;
        for (Slot &slot : m_slots) {
            if (slot.hash == 0)
                continue;
            size_t i = slot.hash & mask;
            while (grown[i].hash != 0)
                i = (i + 1) & mask;
            grown[i] = std::move(slot);
        }
        m_slots = std::move(grown);
    }

    std::vector<Slot> m_slots; // a power of two long, at most three quarters used
    qsizetype m_count = 0;
};

} // namespace Models
