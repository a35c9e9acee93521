#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common::contact::number {

/// A number of a call or message party split into user, domain and dial suffix.
class KSCOMMON_EXPORT INumberContext : public QObject
{
    Q_OBJECT

public:
    /// Values of Type().
    enum Kind {
        ProviderSip = 0,
        Phone = 1,
        Sip = 2,
        Skype = 3,
    };

    INumberContext();
    ~INumberContext() override;

    virtual QString DialString() const = 0;
    virtual QString DisplayString() const = 0;
    virtual int Type() const = 0;
    virtual QString Address() const = 0;
    virtual QString Number() const = 0;
    virtual QString Domain() const = 0;
    virtual QString Extension() const = 0;
};

/// Number, domain and dial suffix, classified into a kind.
KSCOMMON_EXPORT QSharedPointer<INumberContext> CreateInstance(
    const QString &number, const QString &domain, const QString &suffix);
/// A call target text split as a SIP identifier, Skype identifier or phone number.
KSCOMMON_EXPORT QSharedPointer<INumberContext> CreateInstance(const QString &target);

} // namespace common::contact::number
