#pragma once

#include <QtCore/QString>
#include <QtCore/QThread>

#include "ksupdater/ksupdater_export.h"

namespace updater {

class IAppCallback;

/// Runs the application callback once on a thread of its own and reports its code. The
/// destructor waits for the callback to return.
class KSUPDATER_EXPORT AppCallback : public QThread
{
    Q_OBJECT

public:
    explicit AppCallback(QObject *parent = nullptr);
    ~AppCallback() override;

    void SetCallback(IAppCallback *callback);
    IAppCallback *Callback() const;
    virtual void SetDownloadPath(const QString &path);
    virtual QString DownloadPath() const;
    virtual void SetLocalPackagePath(const QString &path);
    virtual QString LocalPackagePath() const;

signals:
    void result(int code);

protected:
    void run() override;

private:
    IAppCallback *m_callback = nullptr;
    QString m_downloadPath;
    QString m_localPackagePath;
};

} // namespace updater
