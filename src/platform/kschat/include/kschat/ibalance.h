/*
 * Abstract, read-only view of a balance; changed() carries no values, so a listener has to call
 * the getters again.
 */
#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QObject>

namespace ks::chat {

class KSCHAT_EXPORT IBalance : public QObject
{
    Q_OBJECT

public:
    ~IBalance() override = default;

    virtual bool HasBalance() const = 0;
    virtual double GetAmount() const = 0;
    virtual QString GetCurrency() const = 0;

signals:
    void changed();
};

} // namespace ks::chat
