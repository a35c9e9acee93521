#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include "common/tools/csvphonenumbers.h"

namespace QmlApp {

/// Reads the phone numbers of a CSV file for an SMS mailing list: every field is cleaned as a
/// phone number, empty ones are skipped, the rest cut to 64 characters and deduplicated in
/// order. The file is read on a pool thread; `parsed` comes back on the owner's thread, and a
/// newer parse supersedes an older one still running.
class CsvPhoneParser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString separator READ separator WRITE setSeparator NOTIFY separatorChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)

public:
    static constexpr qint64 kMaxFileSize = 20 * 1024 * 1024;
    static constexpr int kMaxNumberLength = tools::csv::kMaxNumberLength;

    explicit CsvPhoneParser(QObject *parent = nullptr);
    ~CsvPhoneParser() override;

    QString separator() const { return m_separator; }
    QString fileName() const { return m_fileName; }

    // The parsing itself, for callers that hold this type.
    static QStringList ReadFields(const QString &text, const QString &separator)
    {
        return tools::csv::ReadFields(text, separator);
    }
    static QStringList PhoneNumbers(const QStringList &fields)
    {
        return tools::csv::PhoneNumbers(fields);
    }
    static QStringList PhoneNumbersOf(const QString &text, const QString &separator)
    {
        return tools::csv::PhoneNumbersOf(text, separator);
    }
    static QStringList PhoneNumbersOfUtf8(QByteArrayView text, const QString &separator)
    {
        return tools::csv::PhoneNumbersOfUtf8(text, separator);
    }

signals:
    void parsed(const QStringList &list);
    void separatorChanged(const QString &separator);
    void fileNameChanged(const QString &fileName);

public slots:
    void parse(const QUrl &fileUrl);
    void setSeparator(const QString &separator);

private:
    void Finish(const QString &fileName, const QStringList &numbers);

    QString m_separator = QStringLiteral("\n");
    QString m_fileName;
    // The running read; a newer parse drops it, and it dies with this object.
    QPointer<QFutureWatcher<QStringList>> m_reading;
};

} // namespace QmlApp
