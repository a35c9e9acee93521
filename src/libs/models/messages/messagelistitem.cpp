#include "models/messages/messagelistitem.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QThreadPool>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "kschat/audioconverter.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/messageseenstatusupdater.h"
#include "libks/gui/history/base/utils/previews.h"

namespace Models {

namespace {

using namespace ks::gui::history;

struct MessageItemSpan
{
    int start = 0;
    int end = 0;
};

/// Clamps [position, position + length) to the text; false when nothing is left.
bool MessageItemClamp(int position, int length, int size, MessageItemSpan &span)
{
    span.start = qBound(0, position, size);
    span.end = qBound(0, position + length, size);
    return span.end > span.start;
}

QString MessageItemEscape(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    escaped.replace(QChar(0x2029), QStringLiteral("<br>"));
    return escaped;
}

} // namespace

MessageListItem::MessageListItem(const ks::chat::IMessagePtr &message, const QDate &date,
    QObject *parent, Fetch fetch, Build build)
    : QObject(parent)
    , m_message(message)
    , m_fetch(std::move(fetch))
    , m_date(date)
{
    if (!m_message || m_date.isValid())
        return;
    if (build == Build::OnFirstRead)
        m_incomplete = true;
    else
        BuildView();
}

void MessageListItem::Complete()
{
    if (!m_incomplete)
        return;
    m_incomplete = false;
    // Usually reached from a model's data(): nothing is announced while the item is built.
    const QSignalBlocker quiet(this);
    BuildView();
}

void MessageListItem::BuildView()
{
    auto *raw = m_message.data();
    connect(raw, &ks::chat::IMessage::changed, this, [this] {
        OnTextMessageChanged();
        emit changed();
    });
    connect(raw, &ks::chat::IMessage::previewReady, this, &MessageListItem::OnPreviewReady);
    connect(raw, &ks::chat::IMessage::previewFailed, this, [this] {
        m_previewSource.clear();
        MakeReady();
    });
    for (auto signal : { &ks::chat::IMessage::downloadComplete, &ks::chat::IMessage::finished })
        connect(raw, signal, this, &MessageListItem::downloadStatusChanged);
    connect(
        raw, &ks::chat::IMessage::downloadProgress, this, &MessageListItem::downloadStatusChanged);
    connect(
        raw, &ks::chat::IMessage::downloadFailed, this, &MessageListItem::downloadStatusChanged);
    connect(
        raw, &ks::chat::IMessage::uploadProgress, this, &MessageListItem::downloadStatusChanged);
    connect(raw, &ks::chat::IMessage::reactionsDetailsChanged, this,
        &MessageListItem::reactionsDetailsChanged);
    if (IsVoiceMessage(m_message)) {
        if (const auto media = GetMediaPayload(m_message))
            m_waveform = media->GetWaveform();
        connect(raw, &ks::chat::IMessage::downloadComplete, this,
            &MessageListItem::CalculateVoiceWaveform);
        connect(raw, &ks::chat::IMessage::fileNameChanged, this,
            &MessageListItem::CalculateVoiceWaveform);
        CalculateVoiceWaveform();
        if (IsTransferComplete(m_message) && !IsDownloaded(m_message) && !IsDownloading(m_message))
            FetchByItself();
    }
    if (IsMedia(m_message)) {
        m_previewSource = MediaPreviewDataUrl(m_message);
        if (!m_previewSource.isEmpty() || !m_message->HasPreview())
            MakeReady();
    } else if (!IsTextMessage(m_message) && !IsSms(m_message)) {
        MakeReady();
    }
    m_linkPreview = ks::chat::GetStoredLinkPreview(m_message);
    OnTextMessageChanged();
    if (!IsMedia(m_message) || m_previewSource.isEmpty())
        MakeReady();
}

// A waveform still being computed finishes on the pool; its result is dropped.
MessageListItem::~MessageListItem() = default;

void MessageListItem::MakeReady()
{
    if (m_ready || IsSeparator())
        return;
    m_ready = true;
    emit ready();
}

void MessageListItem::OnTextMessageChanged()
{
    const QString text = GetDisplayText(m_message);
    const auto mentions = GetMentions(m_message);
    const auto attributes = GetTextAttributes(m_message);
    if (text == m_text && mentions == m_mentions && attributes == m_attributes && !text.isEmpty())
        return;
    m_text = text;
    m_mentions = mentions;
    m_attributes = attributes;
    PrepareText();
}

void MessageListItem::PrepareText()
{
    m_html = m_text.isEmpty()
        ? QString()
        : MessageTextToHtml(m_text, m_mentions,
              m_allowTextFormatting ? m_attributes : QList<ks::chat::TextAttribute>(),
              QColor(0x2f, 0x80, 0xed));
}

void MessageListItem::OnPreviewReady()
{
    m_previewSource = MediaPreviewDataUrl(m_message);
    if (IsTransferComplete(m_message) && !IsDownloaded(m_message) && !IsFax(m_message) &&
        IsAutoDownloadAllowed(m_message) && !IsDownloading(m_message))
        FetchByItself();
    emit changed();
    MakeReady();
}

void MessageListItem::FetchByItself()
{
    if (m_fetch)
        m_fetch(m_message);
    else
        m_message->Download();
}

void MessageListItem::SetVisible(bool visible, const std::function<bool()> &windowActive)
{
    if (!m_seenUpdater) {
        if (!visible || m_seenSent || !m_message || !IsIncoming(m_message) || IsSeen(m_message))
            return;
        m_seenUpdater = new ks::gui::history::MessageSeenStatusUpdater(
            windowActive ? windowActive : std::function<bool()>([] { return true; }), this);
        connect(m_seenUpdater, &ks::gui::history::MessageSeenStatusUpdater::setSeen, this,
            [this](const ks::chat::IMessagePtr &message) {
                if (m_seenSent || !message)
                    return;
                m_seenSent = true;
                message->SetSeen();
                // Seen for good: the timers have nothing more to wait for.
                m_seenUpdater->deleteLater();
            });
        m_seenUpdater->SetMessage(m_message);
    }
    m_seenUpdater->SetMessageIsVisible(visible);
}

void MessageListItem::WindowStateChanged()
{
    if (m_seenUpdater)
        m_seenUpdater->StartTimerIfVisible();
}

void MessageListItem::SetLinkPreview(
    const ks::chat::StoredLinkPreview &preview, const QPixmap &picture)
{
    if (preview == m_linkPreview && picture.cacheKey() == m_linkPicture.cacheKey())
        return;
    m_linkPreview = preview;
    m_linkPicture = picture;
    emit linkPreviewChanged();
}

void MessageListItem::CalculateVoiceWaveform()
{
    const QString path = GetFilePath(m_message);
    if (path.isEmpty() || !QFileInfo(path).isFile() || path == m_waveformPath)
        return;
    m_waveformPath = path;
    const int task = ++m_waveformTask;
    QPointer<MessageListItem> self(this);
    // Decoding a whole file must not hold the GUI thread: the pool computes, the item's
    // thread takes the result (when the item still lives and wants it).
    QThreadPool::globalInstance()->start([self, path, task] {
        const QList<double> bars = AudioConverter::calculateWaveform(path, kWaveformBars);
        QMetaObject::invokeMethod(
            qApp,
            [self, bars, task] {
                if (!self || task != self->m_waveformTask || bars == self->m_waveform)
                    return;
                self->m_waveform = bars;
                emit self->waveformChanged();
            },
            Qt::QueuedConnection);
    });
}

QString MessageListItem::MediaPreviewDataUrl(const ks::chat::IMessagePtr &message)
{
    if (!IsMedia(message))
        return {};
    QByteArray bytes;
    if (!message->GetPreview(bytes) || bytes.isEmpty())
        return {};
    QImage image;
    if (!image.loadFromData(bytes))
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString MessageListItem::MessageTextToHtml(const QString &text,
    const QList<ks::chat::MentionPayload> &mentions,
    const QList<ks::chat::TextAttribute> &attributes, const QColor &anchorColor)
{
    const int size = int(text.size());
    // Per character: the anchor target (link or mention) and the formatting bits.
    QList<QString> anchors(size);
    QList<int> formats(size, 0);
    for (const auto &range : GetUrlRanges(text)) {
        MessageItemSpan span;
        if (!MessageItemClamp(range.start, range.length, size, span))
            continue;
        const QString linkText = text.mid(span.start, span.end - span.start);
        const QUrl url = QUrl::fromUserInput(linkText);
        const QString target = url.isValid() && !url.isEmpty() ? url.toString() : linkText;
        for (int i = span.start; i < span.end; ++i)
            anchors[i] = target;
    }
    for (const auto &mention : mentions) {
        MessageItemSpan span;
        if (mention.account.isEmpty() ||
            !MessageItemClamp(mention.position, mention.length, size, span))
            continue;
        for (int i = span.start; i < span.end; ++i)
            anchors[i] = QStringLiteral("mention://") + mention.account;
    }
    for (const auto &attribute : attributes) {
        MessageItemSpan span;
        const int bit = 1 << int(attribute.type);
        if (int(attribute.type) < 0 || int(attribute.type) > 3 ||
            !MessageItemClamp(attribute.position, attribute.length, size, span))
            continue;
        for (int i = span.start; i < span.end; ++i)
            formats[i] |= bit;
    }
    static const char *const open[] = { "<b>", "<i>", "<u>", "<s>" };
    static const char *const close[] = { "</b>", "</i>", "</u>", "</s>" };
    QString html;
    int i = 0;
    while (i < size) {
        int j = i + 1;
        while (j < size && anchors[j] == anchors[i] && formats[j] == formats[i])
            ++j;
        QString part = MessageItemEscape(text.mid(i, j - i));
        for (int bit = 0; bit < 4; ++bit) {
            if (formats[i] & (1 << bit))
                part = QLatin1String(open[bit]) + part + QLatin1String(close[bit]);
        }
        if (!anchors[i].isEmpty()) {
            part = QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
                       .arg(anchors[i].toHtmlEscaped(), anchorColor.name(), part);
        }
        html += part;
        i = j;
    }
    return html;
}

} // namespace Models
