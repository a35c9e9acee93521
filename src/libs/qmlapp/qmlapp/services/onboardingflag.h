#pragma once

#include <QtCore/QString>

/// Whether the onboarding is still to be shown to this computer's user: a value kept in the
/// user's (emulated) registry under the company's and product's key, "Onboard". True until
/// something is stored.
class OnboardingFlag
{
public:
    OnboardingFlag(const QString &company, const QString &product);

    bool show() const;
    /// Stores the flag; a failed write is logged and changes nothing.
    void setShow(bool show);

    QString keyPath() const { return m_keyPath; }
    static QString valueName();

private:
    QString m_keyPath;
};
