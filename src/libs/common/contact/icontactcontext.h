#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtGui/QImage>

#include "common/kscommon_export.h"

namespace common::contact {

/// The other party of a call or message: its number, name, avatar and ringtone.
class KSCOMMON_EXPORT IContactContext : public QObject
{
    Q_OBJECT

public:
    IContactContext();
    ~IContactContext() override;

    /// Fills the image with the party's picture when there is one; returns the same image.
    virtual QImage &Avatar(QImage &image) const = 0;
    /// Whether an address-book contact stands behind the context.
    virtual bool HasContact() const = 0;
    virtual QString DisplayName() const = 0;
    virtual QString DialString() const = 0;
    virtual QString DisplayString() const = 0;
    virtual int NumberType() const = 0;
    virtual QString Name() const = 0;
    /// Path of the sound to ring with.
    virtual QString Ringtone() const = 0;
    virtual QString Address() const = 0;
    virtual QString Number() const = 0;
    virtual QString Domain() const = 0;
    virtual QString Extension() const = 0;

signals:
    /// What the context answers has changed.
    void changed();
};

/// A context of a call target text (split as a SIP identifier or number) and a name.
KSCOMMON_EXPORT QSharedPointer<IContactContext> CreateInstance(
    const QString &target, const QString &name);
/// A context of a number already split into number and domain, with a name and dial suffix.
KSCOMMON_EXPORT QSharedPointer<IContactContext> CreateInstance(
    const QString &number, const QString &domain, const QString &name, const QString &suffix);
/// Points a context made by CreateInstance at another party (a call that a transfer carried
/// on with someone else) and announces the change; false, and nothing changes, for any other
/// context.
KSCOMMON_EXPORT bool Retarget(const QSharedPointer<IContactContext> &context, const QString &number,
    const QString &domain, const QString &name);

} // namespace common::contact
