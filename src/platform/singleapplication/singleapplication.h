#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "singleapplication/singleapplication_export.h"

namespace singleapp {

class LocalPeer;

/// A widget application that runs once per application id and user: later instances find
/// the running one with isRunning and hand it a text with sendMessage, which the running
/// instance reports through messageReceived.
class SINGLEAPPLICATION_EXPORT SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(const QString &id, int &argc, char **argv);
    ~SingleApplication() override;

    /// True while another instance with this id runs. The first call that finds none makes
    /// this instance the running one, so it starts receiving messages.
    bool isRunning();
    QString id() const;

    /// The window that the program shows when a later instance asks it to; with
    /// activateOnMessage it is also raised on every message that arrives.
    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const { return m_activationWindow; }

public slots:
    /// Hands the message to the running instance; true when it arrived within timeout ms.
    bool sendMessage(const QString &message, int timeout = 5000);
    /// Restores the activation window from minimised, raises and activates it.
    void activateWindow();

signals:
    void messageReceived(const QString &message);

private:
    LocalPeer *m_peer;
    QPointer<QWidget> m_activationWindow;
    QMetaObject::Connection m_activateOnMessage;
};

} // namespace singleapp
