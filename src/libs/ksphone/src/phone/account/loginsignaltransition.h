#pragma once

#include <QtStateMachine/QSignalTransition>

namespace ks::phone::account {

/// Watches the account's login signal and hands its two texts on.
class LoginSignalTransition final : public QSignalTransition
{
    Q_OBJECT

public:
    using QSignalTransition::QSignalTransition;

signals:
    void login(QString sipID, QString password);

protected:
    void onTransition(QEvent *event) override;
};

} // namespace ks::phone::account
