/*
 * Carries a fax from the request to the conversation that sends it. A request reaches start
 * through the glue; start asks for a document, fills in the recipient, the file and the default
 * schedule, and signals the page. The page then changes the type, date or time, and canSend is
 * worked out from these three. sendFax hands the result over but keeps the state, which clear
 * drops.
 */
#include "qmlapp/services/faxsender.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimeZone>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include "kschat/iconversation.h"
#include "libks/app/noticemanager.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "models/glue/utilityglue.h"

namespace {

// Seconds east of UTC, as QTimeZone takes them: 10800 / 3600 = 3 hours.
const int kFaxSenderOffset = 10800;

// Lower case, as IsAcceptedDocument compares lowered suffixes. The filter text in chooseDocument
// repeats these formats, so a new one belongs in both places.
const QStringList &FaxSenderSuffixes()
{
    static const QStringList suffixes { "doc", "docx", "xls", "xlsx", "xlsb", "pdf", "txt", "rtf",
        "ppt", "pptx", "bmp", "jpg", "jpeg", "gif", "tif", "tiff", "png" };
    return suffixes;
}

} // namespace

FaxSender::FaxSender(QObject *parent)
    : QObject(parent)
{
    m_dialog = [](const QString &startFolder, const QString &filter) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(),
            tr("Выберите файл для отправки факса"), startFolder, filter);
    };
}

FaxSender::~FaxSender() = default;

void FaxSender::setGlue(Glue::UtilityGlue *glue)
{
    if (glue == m_glue)
        return;
    // Otherwise requests from the former glue would still start faxes here.
    if (m_glue)
        m_glue->disconnect(this);
    m_glue = glue;
    if (m_glue) {
        connect(m_glue, &Glue::UtilityGlue::tryingSendingFax, this, &FaxSender::start);
        // A fax asked for before this sender was made: from the event loop, as the dialog
        // it opens waits in one of its own.
        ks::chat::IConversationPtr conversation;
        QString number;
        // With this object as the context, the delayed call is dropped if the sender is destroyed
        // first.
        if (m_glue->takePendingFax(&conversation, &number))
            QTimer::singleShot(
                0, this, [this, conversation, number] { start(conversation, number); });
    }
    emit glueChanged();
}

QObject *FaxSender::notices() const
{
    return m_notices;
}

void FaxSender::setNotices(QObject *notices)
{
    // An object of another type casts to null, which clears the manager and sends errors to
    // errorOccurred.
    auto *manager = qobject_cast<ks::app::NoticeManager *>(notices);
    if (manager == m_notices)
        return;
    m_notices = manager;
    emit noticesChanged();
}

bool FaxSender::IsAcceptedDocument(const QString &path)
{
    // Only the part after the last dot counts: "scan.v2.PDF" gives "pdf" and is accepted.
    return FaxSenderSuffixes().contains(QFileInfo(path).suffix().toLower());
}

QDateTime FaxSender::sendTime() const
{
    // The date and time are read in the computer's own zone and then converted, so the instant
    // stays the same: 12:00 on a computer at UTC+5 becomes 10:00 at UTC+3.
    const QTime time = QTime::fromString(m_time, QStringLiteral("hh:mm"));
    if (!m_date.isValid() || !time.isValid())
        return {};
    return QDateTime(m_date, time).toTimeZone(QTimeZone(kFaxSenderOffset));
}

bool FaxSender::canSend() const
{
    if (m_faxType == SendFax::Immediately)
        return true;
    if (m_faxType != SendFax::ByTime)
        return false;
    // The time must be strictly later than now. The one start fills in is cut to the minute, so at
    // 14:25:30 it is 14:25:00, already past, and a scheduled fax needs a later one.
    const QDateTime at = sendTime();
    return at.isValid() &&
        at > QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(kFaxSenderOffset));
}

void FaxSender::setFaxType(SendFax::SendFaxType type)
{
    if (type == m_faxType)
        return;
    m_faxType = type;
    emit faxTypeChanged();
    // canSend is derived from the type, date and time, so the setter of each announces it too.
    emit canSendChanged();
}

QString FaxSender::date() const
{
    return m_date.isValid() ? m_date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

void FaxSender::setDate(QDate date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged();
    emit canSendChanged();
}

void FaxSender::setTime(const QString &time)
{
    if (time == m_time)
        return;
    m_time = time;
    emit timeChanged();
    emit canSendChanged();
}

QString FaxSender::fileName() const
{
    // Only the last suffix is cut: "report.v2.pdf" shows as "report.v2".
    return QFileInfo(m_filePath).completeBaseName();
}

void FaxSender::setFilePath(const QString &path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    emit fileNameChanged();
}

void FaxSender::setFileWeight(const QString &weight)
{
    if (weight == m_fileWeight)
        return;
    m_fileWeight = weight;
    emit fileWeightChanged();
}

void FaxSender::showError(const QString &text)
{
    if (m_notices)
        m_notices->ShowError(text);
    else
        emit errorOccurred(text);
}

QString FaxSender::chooseDocument()
{
    const QString filter = tr("Доступные форматы (*.doc *.docx *.xls *.xlsx *.xlsb *.pdf *.txt "
                              "*.rtf *.ppt *.pptx *.bmp *.jpg *.jpeg *.gif *.tif *.tiff *.png);;"
                              "         Файлы Adobe PDF (*.pdf);;Файлы Microsoft Word (*.doc "
                              "*.docx);;Файлы Microsoft Excel (*.xls *.xlsx);;Файлы Microsoft "
                              "PowerPoint (*.ppt *.pptx);;         Текстовые файлы (*.txt "
                              "*.rtf);;Изображения (*.bmp *.jpg *.jpeg *.gif *.tif *.tiff *.png)");
    // Asks again until a document fits or the dialog is cancelled. A wrong format reopens the
    // dialog without a word, a file over the limit after an error.
    for (;;) {
        QString start;
        // Only the first dialog of this object starts in the documents folder; later ones get an
        // empty folder and choose the place themselves.
        if (m_firstDialog) {
            start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            m_firstDialog = false;
        }
        const QString path = m_dialog ? m_dialog(start, filter) : QString();
        if (path.isEmpty())
            return {};
        if (!IsAcceptedDocument(path))
            continue;
        // The limit is inclusive: 20 * 1024 * 1024 = 20971520 bytes still pass.
        if (QFileInfo(path).size() <= kMaxBytes)
            return QDir::toNativeSeparators(path);
        showError(tr("Слишком большой файл для отправки. Файл не может быть больше 20 Мб. "
                     "Попробуйте еще раз."));
    }
}

void FaxSender::start(ks::chat::IConversationPtr conversation, const QString &number)
{
    if (!conversation || number.isEmpty()) {
        showError(tr("Не удалось отправить факс"));
        return;
    }
    const QString path = chooseDocument();
    if (path.isEmpty()) {
        showError(tr("Не удалось отправить факс. Не выбран файл"));
        clear();
        return;
    }
    m_conversation = std::move(conversation);
    m_number = number;
    setFilePath(path);
    setFileWeight(ks::gui::history::FormatFileSize(QFileInfo(path).size()));
    setFaxType(SendFax::Immediately);
    const QDateTime now = QDateTime::currentDateTime();
    setDate(now.date());
    setTime(now.toString(QStringLiteral("hh:mm")));
    // Emitted last, so the page opens its dialog with every field filled in.
    emit readyToOpenSendFileDialog();
}

void FaxSender::sendFax()
{
    // A time typed before "send now" was chosen again is not a schedule.
    if (m_conversation)
        m_conversation->SendFax(
            m_filePath, m_number, m_faxType == SendFax::ByTime ? sendTime() : QDateTime());
}

void FaxSender::clear()
{
    // Without a conversation, sendFax does nothing until the next start. The setters are used for
    // the rest so that bound pages see the fields empty.
    m_conversation.reset();
    m_number.clear();
    setFilePath(QString());
    setFileWeight(QString());
    setFaxType(SendFax::Immediately);
    setDate(QDate());
    setTime(QString());
}
