/*
 * Answers questions about one call party by combining a number object with a plain name.
 * CreateInstance() has the number module parse or assemble the number, then wraps it with the
 * name; the number getters forward to that object and tolerate a null one. Retarget() swaps both
 * for another party on the same object, so holders of the shared pointer stay attached and learn
 * of it through changed().
 */
#include "common/contact/contactcontext.h"

namespace common::contact {

ContactContext::ContactContext(QSharedPointer<number::INumberContext> number, const QString &name)
    : m_number(std::move(number))
    , m_name(name)
{
}

// The image comes back exactly as the caller passed it, so a placeholder put there beforehand
// survives.
QImage &ContactContext::Avatar(QImage &image) const
{
    return image;
}

bool ContactContext::HasContact() const
{
    return false;
}

QString ContactContext::DisplayName() const
{
    // A name that only repeats the number says nothing new.
    if (m_name.isEmpty() || m_name == Number())
        return m_secondName;
    return m_name;
}

QString ContactContext::DialString() const
{
    return m_number ? m_number->DialString() : QString();
}

QString ContactContext::DisplayString() const
{
    return m_number ? m_number->DisplayString() : QString();
}

// Without a number object the kind falls back to Phone.
int ContactContext::NumberType() const
{
    return m_number ? m_number->Type() : int(number::INumberContext::Phone);
}

QString ContactContext::Name() const
{
    return m_name;
}

QString ContactContext::Ringtone() const
{
    return QStringLiteral(":/ringtones/Ringtone Default.wav");
}

QString ContactContext::Address() const
{
    return m_number ? m_number->Address() : QString();
}

QString ContactContext::Number() const
{
    return m_number ? m_number->Number() : QString();
}

QString ContactContext::Domain() const
{
    return m_number ? m_number->Domain() : QString();
}

QString ContactContext::Extension() const
{
    return m_number ? m_number->Extension() : QString();
}

// Number and name are both replaced before changed() goes out, so a slot that reads the context
// sees the new party.
void ContactContext::Retarget(QSharedPointer<number::INumberContext> number, const QString &name)
{
    m_number = std::move(number);
    m_name = name;
    m_secondName.clear();
    emit changed();
}

bool Retarget(const QSharedPointer<IContactContext> &context, const QString &number,
    const QString &domain, const QString &name)
{
    // The cast gives null for a null context as well as for another implementation, so both return
    // false.
    auto *plain = qobject_cast<ContactContext *>(context.data());
    if (!plain)
        return false;
    // The empty suffix drops the previous party's extension.
    plain->Retarget(number::CreateInstance(number, domain, QString()), name);
    return true;
}

QSharedPointer<IContactContext> CreateInstance(const QString &target, const QString &name)
{
    return QSharedPointer<IContactContext>(
        new ContactContext(number::CreateInstance(target), name));
}

QSharedPointer<IContactContext> CreateInstance(
    const QString &number, const QString &domain, const QString &name, const QString &suffix)
{
    return QSharedPointer<IContactContext>(
        new ContactContext(number::CreateInstance(number, domain, suffix), name));
}

} // namespace common::contact
