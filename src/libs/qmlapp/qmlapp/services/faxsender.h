#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>

#include "kschat/iconversation.h"
#include "kschat/types.h"
#include "models/glue/utilityglue.h"

namespace ks::app {
class NoticeManager;
}

namespace SendFax {
Q_NAMESPACE

enum SendFaxType { Immediately = 1, ByTime = 2 };
Q_ENUM_NS(SendFaxType)
} // namespace SendFax

/// The sending of one fax from a fax conversation: the document (accepted formats, at most
/// 20 MB), immediate or scheduled sending, and the hand-over to the conversation. The chat
/// page declares one, gives it the glue and the notice manager, opens the send-fax dialog
/// on `readyToOpenSendFileDialog` and calls `clear` when the dialog closes.
class FaxSender : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Glue::UtilityGlue *glue READ glue WRITE setGlue NOTIFY glueChanged)
    Q_PROPERTY(QObject *notices READ notices WRITE setNotices NOTIFY noticesChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(SendFax::SendFaxType faxType READ faxType WRITE setFaxType NOTIFY faxTypeChanged)
    Q_PROPERTY(QString date READ date NOTIFY dateChanged)
    Q_PROPERTY(QString time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString fileWeight READ fileWeight NOTIFY fileWeightChanged)

public:
    static constexpr qint64 kMaxBytes = 20971520;
    /// The dialog's answer: a path, or empty when cancelled.
    using DocumentDialog =
        std::function<QString(const QString &startFolder, const QString &filter)>;

    explicit FaxSender(QObject *parent = nullptr);
    ~FaxSender() override;

    Glue::UtilityGlue *glue() const { return m_glue; }
    void setGlue(Glue::UtilityGlue *glue);
    QObject *notices() const;
    void setNotices(QObject *notices);
    /// Replaces the desktop's file dialog (tests).
    void setDocumentDialog(DocumentDialog dialog) { m_dialog = std::move(dialog); }

    bool canSend() const;
    SendFax::SendFaxType faxType() const { return m_faxType; }
    void setFaxType(SendFax::SendFaxType type);
    QString date() const;
    QString time() const { return m_time; }
    void setTime(const QString &time);
    QString fileName() const;
    QString fileWeight() const { return m_fileWeight; }
    /// The scheduled time at UTC+3; null when the date or time is not valid.
    QDateTime sendTime() const;
    QString filePath() const { return m_filePath; }

    static bool IsAcceptedDocument(const QString &path);

    Q_INVOKABLE void setDate(QDate date);
    Q_INVOKABLE void sendFax();
    Q_INVOKABLE void clear();

public slots:
    void start(ks::chat::IConversationPtr conversation, const QString &number);

signals:
    void glueChanged();
    void noticesChanged();
    void canSendChanged();
    void faxTypeChanged();
    void dateChanged();
    void timeChanged();
    void fileNameChanged();
    void fileWeightChanged();
    void readyToOpenSendFileDialog();
    /// A failure to tell the user of, when no notice manager is given.
    void errorOccurred(const QString &text);

private:
    QString chooseDocument();
    void showError(const QString &text);
    void setFilePath(const QString &path);
    void setFileWeight(const QString &weight);

    QPointer<Glue::UtilityGlue> m_glue;
    QPointer<ks::app::NoticeManager> m_notices;
    DocumentDialog m_dialog;
    bool m_firstDialog = true;
    SendFax::SendFaxType m_faxType = SendFax::Immediately;
    ks::chat::IConversationPtr m_conversation;
    QString m_number;
    QDate m_date;
    QString m_time;
    QString m_filePath;
    QString m_fileWeight;
};
