#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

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
    static constexpr int kMaxNumberLength = 64;

    explicit CsvPhoneParser(QObject *parent = nullptr);
    ~CsvPhoneParser() override;

    QString separator() const { return m_separator; }
    QString fileName() const { return m_fileName; }

    /// The fields of CSV text: rows end at a line feed (a carriage return before it is
    /// dropped), fields at the separator; a double-quoted field may hold both, "" is a quote.
    static QStringList ReadFields(const QString &text, const QString &separator);
    /// The cleaned, cut and deduplicated numbers of the fields.
    static QStringList PhoneNumbers(const QStringList &fields);
    /// The numbers of CSV text, read in one pass without keeping the fields.
    static QStringList PhoneNumbersOf(const QString &text, const QString &separator);
    /// The same of a file's UTF-8 bytes, not made into text first: numbers are ASCII digits,
    /// and no byte of a multi-byte character is one, a quote or a line feed.
    static QStringList PhoneNumbersOfUtf8(QByteArrayView text, const QString &separator);

signals:
    void parsed(const QStringList &list);
    void separatorChanged(const QString &separator);
    void fileNameChanged(const QString &fileName);

public slots:
    void parse(const QUrl &fileUrl);
    void setSeparator(const QString &separator);

private:
    /// Calls `field(begin, length)` with each field of the text in order.
    template<class Char, class FieldFunction>
    static void ForEachField(const Char *data, qsizetype n, const Char *separator,
        qsizetype separatorLength, FieldFunction field);
    void Finish(const QString &fileName, const QStringList &numbers);

    QString m_separator = QStringLiteral("\n");
    QString m_fileName;
    // The running read; a newer parse drops it, and it dies with this object.
    QPointer<QFutureWatcher<QStringList>> m_reading;
};

} // namespace QmlApp
