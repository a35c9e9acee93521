#pragma once

#include <QtCore/QString>
#include <QtGui/QKeySequence>

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Chat" group of a profile: the key that sends a message, chat notices and link
/// previews. The notice flags are announced by signals named like their getters.
class KSSETTINGS_EXPORT ChatSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(QString SendKey READ sendKey NOTIFY sendKeyChanged)
    Q_PROPERTY(QKeySequence sendKeySequence READ sendKeySequence NOTIFY sendKeyChanged STORED false)
    Q_PROPERTY(bool ChannelNotice READ channelNotice NOTIFY channelNotice)
    Q_PROPERTY(bool GroupNotice READ groupNotice NOTIFY groupNotice)
    Q_PROPERTY(bool PrivateNotice READ privateNotice NOTIFY privateNotice)
    Q_PROPERTY(bool WebPagePreview READ webPagePreview NOTIFY webPagePreview)

public:
    explicit ChatSettings(QObject *parent = nullptr);

    QString sendKey() const;
    /// Enter or Ctrl+Enter, whichever SendKey names (with `changed`, as the pending change
    /// would make it); Enter for anything else.
    Q_INVOKABLE QKeySequence sendKeySequence(bool changed = false) const;
    bool channelNotice() const;
    bool groupNotice() const;
    bool privateNotice() const;
    bool webPagePreview() const;

    Q_INVOKABLE void setSendKey(const QString &sendKey);
    /// Stores the sequence's portable text.
    void setSendKey(const QKeySequence &sequence);
    Q_INVOKABLE void setChannelNotice(bool on);
    Q_INVOKABLE void setGroupNotice(bool on);
    Q_INVOKABLE void setPrivateNotice(bool on);
    Q_INVOKABLE void setWebPagePreview(bool on);

signals:
    void sendKeyChanged();
    void channelNotice(bool on);
    void groupNotice(bool on);
    void privateNotice(bool on);
    void webPagePreview(bool on);
};
