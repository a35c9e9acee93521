/*
 * Lets the user describe a problem, sends it through a reporter and limits how soon the next
 * report may follow. The constructor wires the widgets, reads the stored values into m_userInfo
 * and shows the window; edits then flow through the text handlers to UpdateSendButton(). OnSend()
 * collects the fields and hands them over, and the reporter's signals meet in OnReportFinished(),
 * which closes the window or first shows the ticket number. The destructor stores the values, so
 * the report time reaches the next window through Config. The windows of the process share one
 * IdleHold that counts them.
 */
#include "gui/sendreport.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMovie>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include "app/config.h"
#include "app/constants.h"
#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "common/tools/insertionfixupvalidator.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksdiagnost/ireporter.h"
#include "ksgui/dialogs/messagedialog.h"
#include "ksgui/gui/ext/widgetactivator.h"
#include "settings/appsettings/appsettings.h"
#include "ui_sendreport.h"

KS_LOG_CATEGORY("kswatchdog.app");

namespace ks::watchdog::gui {

namespace {

// Keys of m_userInfo, used alike for the stored values and for the set handed to the reporter: a
// renamed key no longer finds what was stored before.
const QString kName = QStringLiteral("fio");
const QString kEmail = QStringLiteral("email");
const QString kDescription = QStringLiteral("problem_desc");
const QString kLastReportTime = QStringLiteral("last_report_time");
const QString kProductId = QStringLiteral("product_id");
const QString kLogRequestId = QStringLiteral("log_request_id");
const QString kIsCallProblem = QStringLiteral("is_call_problem");
const QString kSendingAnimation = QStringLiteral(":/watchdog/icons/sending.gif");

/// The windows that exist, and the crash server's idle time-out from before the first.
struct IdleHold
{
    int openDialogs = 0;
    // Keeps the server whose time-out was changed alive until the last window has put the old
    // value back.
    QSharedPointer<diagnost::ICrashGenerationServer> server;
    qint32 idleTimeout = 0;
};

IdleHold &Hold()
{
    static IdleHold hold;
    return hold;
}

// Qt does not apply style sheet rules again when a dynamic property changes, so without this the
// label would keep its old look after its "type" is set or removed.
void Repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

// Create the window with new, since closing it deletes it. SetUpWidgets() connects the text
// handlers before FillFromUserInfo() fills the fields, so stored text is trimmed and checked just
// like typed text.
SendReport::SendReport(const QSharedPointer<diagnost::ICrashGenerationServer> &server,
    const diagnost::IClientInfoPtr &client, diagnost::IReporter *report, Config &config,
    AppSettings *settings, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SendReport>())
    , m_server(server)
    , m_report(report)
    , m_emailExpression(QRegularExpression::anchoredPattern(EmailPattern()),
          QRegularExpression::CaseInsensitiveOption)
    , m_throttleTimer(new QTimer(this))
    , m_config(config)
{
    m_throttleTimer->setSingleShot(true);
    connect(m_throttleTimer, &QTimer::timeout, this, &SendReport::OnLastReportTimeoutExpired);

    setWindowFlags((Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint) &
        ~Qt::WindowFullscreenButtonHint);
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpWidgets(client);

    IdleHold &hold = Hold();
    // Only the step from 0 to 1 saves the time-out. With a time-out of 30 the first window saves
    // 30 and sets -1; a second window only raises the count to 2, as reading the value now would
    // save -1 and lose the 30.
    if (hold.openDialogs++ == 0 && m_server) {
        hold.server = m_server;
        hold.idleTimeout = m_server->IdleTimeout();
        m_server->SetIdleTimeout(-1);
    }

    m_config.ReadUserInfo(m_userInfo);
    FillFromUserInfo();
    const qint64 lastReport = m_userInfo.value(kLastReportTime).toLongLong();
    const bool exempt = ThrottleExemptProductIds().contains(m_userInfo.value(kProductId));
    // A stored time of 0, or none, means there is nothing to wait for. A report made 120000 ms ago
    // leaves 300000 - 120000 = 180000 ms; one made 300000 ms ago or earlier leaves the window
    // free.
    if (lastReport != 0 && !exempt) {
        const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - lastReport;
        if (elapsed < kThrottleMs)
            StartThrottle(kThrottleMs - elapsed);
    }
    // The fields are already filled here, so the UpdateSendButton() call below is what applies the
    // new minimum. That call is also needed when the stored values are empty, because no
    // textChanged signal comes then.
    if (exempt)
        m_minDescriptionLength = 0;

    m_sendingAnimation = new QMovie(kSendingAnimation, "GIF", this);
    m_sendingAnimation->setCacheMode(QMovie::CacheAll);
    m_ui->lbLoaderLabel->setMovie(m_sendingAnimation);
    m_ui->lbLoaderLabel->hide();
    m_ui->lbStatusLabel->hide();
    m_ui->btnSend->setEnabled(false);
    UpdateSendButton();
    if (settings)
        connect(settings, &AppSettings::languageChanged, this, [this]() {
            m_ui->retranslateUi(this);
            RetranslateTexts();
        });
    LOG_DEBUG() << "Send-report window opened";
    show();
    common::gui::ext::WidgetActivator::Activate(this, true);
}

SendReport::~SendReport()
{
    // The input widgets are children that QWidget's destructor deletes after this body, so they
    // can still be read. This runs for a cancelled window too, which is how a typed name and
    // address survive without a report.
    CollectUserInfo();
    StoreUserInfo();
    // m_report is a QPointer and turns null if the reporter is deleted first. Unless Send() has
    // returned true, closing the window aborts the report.
    if (!m_sent && m_report)
        m_report->Abort();
    IdleHold &hold = Hold();
    // The mirror of the constructor: the last window restores the saved time-out and drops the
    // shared reference. Closing one of two windows only lowers the count to 1.
    if (--hold.openDialogs == 0 && hold.server) {
        hold.server->SetIdleTimeout(hold.idleTimeout);
        hold.server.reset();
    }
}

int SendReport::OpenDialogCount()
{
    return Hold().openDialogs;
}

bool SendReport::IsThrottled() const
{
    return m_throttleTimer && m_throttleTimer->isActive();
}

int SendReport::ThrottleInterval() const
{
    // This is the whole interval given to the last StartThrottle(), not the time still left; it is
    // 0 before the first start.
    return m_throttleTimer ? m_throttleTimer->interval() : 0;
}

void SendReport::SetUpWidgets(const diagnost::IClientInfoPtr &client)
{
    // The validator belongs to the edit as its child. It is built from the same EmailPattern() as
    // m_emailExpression, but EmailMatches() is what decides about the Send button.
    auto *validator = new tools::CInsertionFixupValidator(
        QRegExp(EmailPattern(), Qt::CaseInsensitive), m_ui->edEmail);
    m_ui->edEmail->setValidator(validator);
    m_ui->edEmail->setClearButtonEnabled(true);
    connect(m_ui->edEmail, &QLineEdit::textChanged, this, &SendReport::onEdEmailTextChanged);
    m_ui->edProblemDesc->installEventFilter(this);
    connect(m_ui->edProblemDesc, &QPlainTextEdit::textChanged, this,
        &SendReport::onEdProblemDescTextChanged);
    m_ui->edUserName->setClearButtonEnabled(true);

    QString company;
    QString version;
    if (client) {
        const QMap<QString, QString> &properties = client->Properties();
        // Only a program beside the watchdog is started again.
        const QString binary = properties.value(QStringLiteral("binary"));
        // A name with a folder part fails this test: for "bin/app" fileName() gives "app".
        // m_binaryName then stays empty and RestartCrashedApplication() starts nothing.
        if (QFileInfo(binary).fileName() == binary)
            m_binaryName = binary;
        m_product = properties.value(QStringLiteral("product"));
        company = properties.value(QStringLiteral("company"));
        version = properties.value(QStringLiteral("version"));
    } else {
        m_product = ProductShortName();
        company = CompanyName();
        version = ProductVersion();
    }
    // The three-argument arg() fills the markers in one pass, so a "%2" inside a product name
    // stays plain text.
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(m_product, company, version));
    // Without a client there is no program to start again: the box is hidden and unticked, and
    // OnSend() skips the restart.
    m_ui->cbRestart->setChecked(bool(client));
    m_ui->cbRestart->setVisible(bool(client));
    RetranslateTexts();
    connect(m_ui->btnSend, &QPushButton::clicked, this, &SendReport::OnSend);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

void SendReport::RetranslateTexts()
{
    // The marker is gone after the first replacement. A language change must therefore call
    // retranslateUi() first, which brings the marker back in the new language, and this method
    // second.
    m_ui->cbRestart->setText(
        m_ui->cbRestart->text().replace(QStringLiteral("#PRODUCT#"), m_product));
    m_ui->edEmail->setPlaceholderText(tr("Обязательное поле"));
    m_ui->edUserName->setPlaceholderText(tr("Ваше имя"));
    m_ui->edProblemDesc->setPlaceholderText(
        tr("Обязательное поле (минимум %n символов)", nullptr, kMinDescriptionLength));
    if (IsThrottled())
        m_ui->lbProblemDesc->setText(tr("Вы уже отправили отчет об ошибке. Следующий отчет Вы "
                                        "сможете отправить через %n минут.",
            nullptr, m_throttleTimer->interval() / 60000));
    else
        m_ui->lbProblemDesc->setText(tr("Пожалуйста, опишите проблему"));
}

void SendReport::FillFromUserInfo()
{
    m_ui->edUserName->setText(m_userInfo.value(kName));
    // Shows a long name from its beginning instead of its end.
    m_ui->edUserName->setCursorPosition(0);
    m_ui->edEmail->setText(m_userInfo.value(kEmail));
    m_ui->edProblemDesc->setPlainText(m_userInfo.value(kDescription));
}

void SendReport::CollectUserInfo()
{
    m_userInfo.insert(kName, m_ui->edUserName->text());
    m_userInfo.insert(kEmail, m_ui->edEmail->text());
    m_userInfo.insert(kDescription, m_ui->edProblemDesc->toPlainText());
    // An empty id is not inserted, so an id read from the stored values stays in the set.
    if (!m_config.logRequestId().isEmpty())
        m_userInfo.insert(kLogRequestId, m_config.logRequestId());
    m_userInfo.insert(
        kIsCallProblem, m_config.isCallProblem() ? QStringLiteral("1") : QStringLiteral("0"));
    m_userInfo.insert(QStringLiteral("device_id"), m_config.DeviceId());
}

void SendReport::StoreUserInfo()
{
    // Only what this window owns is written: the client may have stored newer values of
    // the other keys (a new authorisation, for one) while it was open, and a later report
    // time of another window stays.
    QMap<QString, QString> stored;
    m_config.ReadUserInfo(stored);
    QMap<QString, QString> values = m_userInfo;
    // The times are compared as numbers, and a missing one counts as 0. If this window holds 0 and
    // another has stored 5000 meanwhile, 5000 is written; otherwise this window would wipe out the
    // other's throttle.
    const qint64 storedTime = stored.value(kLastReportTime).toLongLong();
    if (storedTime > values.value(kLastReportTime).toLongLong())
        values.insert(kLastReportTime, QString::number(storedTime));
    m_config.WriteUserInfo(values, { kName, kEmail, kLastReportTime });
}

bool SendReport::EmailMatches() const
{
    return m_emailExpression.match(m_ui->edEmail->text()).hasMatch();
}

void SendReport::UpdateSendButton()
{
    // Every condition is read afresh, so a caller must change its state first: StartThrottle()
    // starts the timer before calling this. With the usual minimum of 5, a description of 4
    // characters keeps the button off.
    m_ui->btnSend->setEnabled(m_ui->edProblemDesc->toPlainText().size() >= m_minDescriptionLength &&
        !m_ui->edEmail->text().isEmpty() && EmailMatches() && !IsThrottled());
}

void SendReport::onEdProblemDescTextChanged()
{
    TrimDescription();
    UpdateSendButton();
}

void SendReport::onEdEmailTextChanged(const QString &text)
{
    // An empty address is not shown as an error, but it still keeps the button off through
    // UpdateSendButton().
    if (!text.isEmpty() && !EmailMatches()) {
        m_ui->emailStackedWidget->setCurrentWidget(m_ui->invalidEmailPage);
        m_ui->btnSend->setEnabled(false);
        m_ui->edEmail->setFocus();
        return;
    }
    m_ui->emailStackedWidget->setCurrentWidget(m_ui->emailPage);
    UpdateSendButton();
}

// Handling the key here makes it possible to trim right after the edit has changed. Returning true
// then keeps Qt from delivering the same key a second time.
bool SendReport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_ui->edProblemDesc || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The edit takes the key first; QObject's event() is the public way in.
    static_cast<QObject *>(m_ui->edProblemDesc)->event(event);
    TrimDescription();
    return true;
}

void SendReport::TrimDescription()
{
    // Each deletion below emits textChanged, which leads back here; the flag ends that inner call
    // at once.
    if (m_trimming || m_ui->edProblemDesc->toPlainText().size() <= kMaxDescriptionLength)
        return;
    m_trimming = true;
    QTextCursor cursor = m_ui->edProblemDesc->textCursor();
    // Deleting backwards from the cursor removes the newest text. With 1020 characters and 10
    // pasted in the middle, the size is 1030, so the last 6 pasted characters go and 4 stay.
    while (m_ui->edProblemDesc->toPlainText().size() > kMaxDescriptionLength) {
        // At position 0 there is nothing before the cursor to delete and the loop would never end,
        // so it goes on from the end of the text. setPlainText() leaves the cursor there, for
        // example.
        if (cursor.position() == 0)
            cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
    m_ui->edProblemDesc->setTextCursor(cursor);
    m_trimming = false;
}

void SendReport::OnSend()
{
    if (m_report) {
        // The fields must be collected before SetUserInfo(), or the report would carry the values
        // from when the window opened. The new report time is set after sending and is written to
        // Config by the destructor.
        m_report->Start();
        CollectUserInfo();
        m_report->SetUserInfo(m_userInfo);
        m_sent = m_report->Send();
        m_userInfo.insert(kLastReportTime, QString::number(QDateTime::currentMSecsSinceEpoch()));
    }
    if (m_ui->cbRestart->isChecked())
        RestartCrashedApplication();
    m_ui->btnSend->setEnabled(false);
    m_ui->lbLoaderLabel->show();
    m_ui->lbStatusLabel->show();
    m_sendingAnimation->start();
    // Without a reporter no result can come, so the window stays in its sending state until it is
    // closed.
    if (!m_report)
        return;
    connect(m_report, &diagnost::IReporter::sendComplete, this,
        [this](const QString &response, const QString &file) {
            OnReportFinished(0, response, QString(), file);
        });
    // Puts the arguments of both failure signals into the order OnReportFinished() takes. The
    // response is passed empty, so even a failure with code 0 ends in the branch without a ticket.
    const auto failure = [this](const QString &file, int code, const QString &description) {
        OnReportFinished(code, QString(), description, file);
    };
    connect(m_report, &diagnost::IReporter::sendFailed, this, failure);
    connect(m_report, &diagnost::IReporter::sendTemporalyFailed, this, failure);
}

void SendReport::OnReportFinished(
    int error, const QString &response, const QString &, const QString &)
{
    QString ticketId;
    if (error == 0 && !response.isEmpty()) {
        // Expects {"data":{"ticketId":"104-2381"}}. Broken JSON or a missing key gives empty
        // objects and so an empty id; toString() also gives an empty string for an id sent as a
        // number.
        const QJsonObject data = QJsonDocument::fromJson(response.toUtf8())
                                     .object()
                                     .value(QStringLiteral("data"))
                                     .toObject();
        ticketId = data.value(QStringLiteral("ticketId")).toString();
    }
    // Failures and answers without an id end here with no message to the user. close() only
    // schedules the deletion, so the destructor runs later from the event loop.
    if (ticketId.isEmpty()) {
        StartThrottle(kThrottleMs);
        close();
        return;
    }
    m_sendingAnimation->stop();
    m_ui->lbLoaderLabel->hide();
    m_ui->lbStatusLabel->hide();
    ShowSuccessReportDialog(ticketId);
}

// The screenshot program calls this slot by its name and finds the dialog by its object name, so
// the compiler will not notice if either is renamed.
void SendReport::ShowSuccessReportDialog(const QString &ticketId)
{
    using common::gui::dialogs::MessageDialog;
    auto *dialog = new MessageDialog(this);
    dialog->setObjectName(QStringLiteral("successReportDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetTextSelectable(true);
    dialog->setWindowIcon(QApplication::windowIcon());
    dialog->setText(tr("Спасибо, Ваш отчет отправлен"));
    dialog->setDetailedText(tr("В ближайшее время Вам напишет инженер Технической поддержки на "
                               "почту %1. Номер вашей заявки %2.")
                                .arg(m_userInfo.value(kEmail), ticketId));
    dialog->setStandardButtons(QDialogButtonBox::Ok);
    dialog->setButtonText(QDialogButtonBox::Ok, QStringLiteral("OK"));
    dialog->setDefaultButton(QDialogButtonBox::Ok);
    if (QPushButton *ok = dialog->button(QDialogButtonBox::Ok))
        ok->setCursor(Qt::PointingHandCursor);
    // show() does not block, so the report window stays open behind the message and closes only
    // when the message is dismissed.
    connect(dialog, &QDialog::finished, this, [this]() {
        StartThrottle(kThrottleMs);
        close();
    });
    dialog->show();
}

void SendReport::StartThrottle(qint64 remainingMs)
{
    // A report time in the future (a clock set back) throttles for the usual time at most.
    const int remaining = int(qBound(qint64(0), remainingMs, qint64(kThrottleMs)));
    m_ui->lbProblemDesc->setText(tr("Вы уже отправили отчет об ошибке. Следующий отчет Вы "
                                    "сможете отправить через %n минут.",
        nullptr, remaining / 60000));
    m_ui->lbProblemDesc->setProperty("type", QStringLiteral("error"));
    Repolish(m_ui->lbProblemDesc);
    m_throttleTimer->setInterval(remaining);
    m_throttleTimer->start();
    UpdateSendButton();
}

void SendReport::OnLastReportTimeoutExpired()
{
    // A single-shot timer is already inactive when it emits timeout, so IsThrottled() is false
    // here and the button can come back. An invalid QVariant removes the property.
    m_ui->lbProblemDesc->setProperty("type", QVariant());
    Repolish(m_ui->lbProblemDesc);
    m_ui->lbProblemDesc->setText(tr("Пожалуйста, опишите проблему"));
    UpdateSendButton();
}

void SendReport::RestartCrashedApplication()
{
    LOG_NOTICE() << "Restarting crashed process...";
    if (m_binaryName.isEmpty()) {
        LOG_ERROR() << "Can't restart process: binary name is not set!";
        return;
    }
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QLatin1Char('/') + m_binaryName;
    LOG_NOTICE() << "Trying to start process '" << program << "'";
    if (!common::Shell::ProcessStartDetached(program, {}, folder))
        LOG_ERROR() << "Failed to start crashed process '" << program << "'!";
}

void SendReport::showEvent(QShowEvent *event)
{
    // The size must be final before the move, because the centred position is worked out from it.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry())
                 .topLeft());
    QWidget::showEvent(event);
}

void SendReport::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        RetranslateTexts();
    }
    QWidget::changeEvent(event);
}

} // namespace ks::watchdog::gui
