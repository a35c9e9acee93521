#include "models/messages/messagelistitem.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QThreadPool>
#include <QtCore/QUrl>
#include <QtCore/QVarLengthArray>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>

#include "kschat/audioconverter.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/messageseenstatusupdater.h"
#include "libks/gui/history/base/utils/previews.h"

namespace Models {

namespace {

// The dynamic property of a message object holding its computed voice bars.
constexpr char kWaveformProperty[] = "voice_waveform";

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

/// Appends the text as HTML: escaped, with its line and paragraph breaks as <br>.
void MessageItemAppendEscaped(QString &html, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            html += QLatin1String("&lt;");
            break;
        case '>':
            html += QLatin1String("&gt;");
            break;
        case '&':
            html += QLatin1String("&amp;");
            break;
        case '"':
            html += QLatin1String("&quot;");
            break;
        case '\n':
        case 0x2029:
            html += QLatin1String("<br>");
            break;
        default:
            html += c;
        }
    }
}

/// True when parsing the web address would give it back unchanged: a lower-case host name
/// of letters, digits, dots and single hyphens, and a path and query of unreserved marks.
bool MessageItemIsPlainWebAddress(QStringView url)
{
    qsizetype at = 0;
    if (url.startsWith(QLatin1String("http://")))
        at = 7;
    else if (url.startsWith(QLatin1String("https://")))
        at = 8;
    else
        return false;
    const qsizetype hostStart = at;
    char16_t previous = '.';
    qsizetype labelStart = at;
    for (; at < url.size(); ++at) {
        const char16_t c = url.at(at).unicode();
        if (c == '/' || c == '?')
            break;
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum && !(c == '.' && previous != '.' && previous != '-') &&
            !(c == '-' && previous != '.' && previous != '-'))
            return false;
        if (c == '.')
            labelStart = at + 1;
        previous = c;
    }
    // A host ending in a number may be an IPv4 address, which the parse rewrites.
    if (at == hostStart || previous == '.' || previous == '-' || url.at(labelStart).unicode() < 'a')
        return false;
    for (; at < url.size(); ++at) {
        const char16_t c = url.at(at).unicode();
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && c != '-' && c != '.' && c != '_' && c != '~' && c != '/' && c != '?' &&
            c != '=' && c != '&' && c != '+')
            return false;
    }
    return true;
}

/// What a found link opens, decided by its text alone: as written when it starts with its
/// scheme, else a web address ("ftp." hosts an ftp one). A name never becomes a local file
/// because a file of that name happens to exist.
QString MessageItemLinkTarget(const QString &link)
{
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    const auto schemeChar = [&letter](QChar c) {
        return letter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            c == QLatin1Char('+') || c == QLatin1Char('-');
    };
    qsizetype schemeEnd = 0;
    if (!link.isEmpty() && letter(link.front())) {
        schemeEnd = 1;
        while (schemeEnd < link.size() && schemeChar(link.at(schemeEnd)))
            ++schemeEnd;
    }
    const bool hasScheme =
        schemeEnd > 0 && schemeEnd < link.size() && link.at(schemeEnd) == QLatin1Char(':');
    const QString written = hasScheme ? link
        : link.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive)
        ? QLatin1String("ftp://") + link
        : QLatin1String("http://") + link;
    if (MessageItemIsPlainWebAddress(written))
        return written;
    QUrl url(written, QUrl::TolerantMode);
    // An ftp path that starts with "//" keeps its leading slash escaped, as address bars do.
    if (url.scheme() == QLatin1String("ftp")) {
        const QString path = url.path(QUrl::PrettyDecoded);
        if (path.startsWith(QLatin1String("//")))
            url.setPath(QLatin1String("/%2F") + path.mid(2), QUrl::TolerantMode);
    }
    return url.isValid() && !url.isEmpty() ? url.toString() : link;
}

} // namespace

MessageListItem::MessageListItem(const ks::chat::IMessagePtr &message, const QDate &date,
    QObject *parent, Fetch fetch, bool allowTextFormatting, Build build)
    : QObject(parent)
    , m_message(message)
    , m_fetch(std::move(fetch))
    , m_date(date)
    , m_allowTextFormatting(allowTextFormatting)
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
        ConnectTransfers();
        Announce(Change::Changed);
    });
    connect(raw, &ks::chat::IMessage::reactionsDetailsChanged, this,
        [this] { Announce(Change::ReactionsDetails); });
    ConnectTransfers();
    if (IsVoiceMessage(m_message)) {
        // Bars computed for this message object before (another list, a rebuilt one) are
        // taken as they are.
        const QVariant cached = raw->property(kWaveformProperty);
        if (cached.isValid())
            m_waveform = cached.value<QList<double>>();
        else if (const auto media = GetMediaPayload(m_message))
            m_waveform = ResampleWaveform(media->GetWaveform(), kWaveformBars);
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

void MessageListItem::ConnectTransfers()
{
    // Only a message with a file has a preview, a download or an upload: a text row saves
    // these connections, and makes them if its message ever takes a file.
    if (m_transfersConnected ||
        ((IsTextMessage(m_message) || IsSms(m_message)) && !m_message->HasAttachment()))
        return;
    m_transfersConnected = true;
    auto *raw = m_message.data();
    connect(raw, &ks::chat::IMessage::previewReady, this, &MessageListItem::OnPreviewReady);
    connect(raw, &ks::chat::IMessage::previewFailed, this, [this] {
        m_previewSource.clear();
        MakeReady();
    });
    const auto transfer = [this] { Announce(Change::DownloadStatus); };
    connect(raw, &ks::chat::IMessage::downloadComplete, this, transfer);
    connect(raw, &ks::chat::IMessage::finished, this, transfer);
    connect(raw, &ks::chat::IMessage::downloadProgress, this, transfer);
    connect(raw, &ks::chat::IMessage::downloadFailed, this, transfer);
    connect(raw, &ks::chat::IMessage::uploadProgress, this, transfer);
}

void MessageListItem::Announce(Change change)
{
    // An item completed on its first read announces nothing, to its observer either.
    if (signalsBlocked())
        return;
    if (m_observer) {
        // The list may drop its row, and with it this item, on the news.
        QPointer<MessageListItem> self(this);
        m_observer(this, change);
        if (!self)
            return;
    }
    switch (change) {
    case Change::Changed:
        emit changed();
        break;
    case Change::Ready:
        emit ready();
        break;
    case Change::DownloadStatus:
        emit downloadStatusChanged();
        break;
    case Change::Waveform:
        emit waveformChanged();
        break;
    case Change::ReactionsDetails:
        emit reactionsDetailsChanged();
        break;
    case Change::LinkPreview:
        emit linkPreviewChanged();
        break;
    }
}

// A waveform still being computed finishes on the pool; its result is dropped.
MessageListItem::~MessageListItem() = default;

void MessageListItem::MakeReady()
{
    if (m_ready || IsSeparator())
        return;
    m_ready = true;
    Announce(Change::Ready);
}

void MessageListItem::OnTextMessageChanged()
{
    // A peer's text beyond what anyone can send is not shown: it would only hold the window.
    const QString text = CapText(GetDisplayText(m_message));
    auto mentions = GetMentions(m_message);
    if (mentions.size() > kMaxTextLength)
        mentions.resize(kMaxTextLength);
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
    Announce(Change::Changed);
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
        // Queued, and the message marked last: the service's note of the read may rebuild the
        // list that holds this row (the pinned messages' page does), updater and all.
        connect(
            m_seenUpdater, &ks::gui::history::MessageSeenStatusUpdater::setSeen, this,
            [this](const ks::chat::IMessagePtr &message) {
                if (m_seenSent || !message)
                    return;
                m_seenSent = true;
                // Seen for good: the timers have nothing more to wait for.
                m_seenUpdater->deleteLater();
                message->SetSeen();
            },
            Qt::QueuedConnection);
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
    if (preview == m_linkPreview &&
        picture.cacheKey() == (m_linkPicture ? m_linkPicture->cacheKey() : QPixmap().cacheKey()))
        return;
    m_linkPreview = preview;
    m_linkPicture = picture;
    Announce(Change::LinkPreview);
}

bool MessageListItem::HasLinkPicture() const
{
    if (m_linkPicture && !m_linkPicture->isNull())
        return true;
    // Only PNG is kept; the signature is enough to tell a picture from what is not one.
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    return m_linkPreview.thumbnail.startsWith(png);
}

QImage MessageListItem::LinkPicture() const
{
    if (m_linkPicture && !m_linkPicture->isNull())
        return m_linkPicture->toImage();
    if (!HasLinkPicture())
        return {};
    return QImage::fromData(m_linkPreview.thumbnail, "PNG");
}

qint64 MessageListItem::LinkPictureKey() const
{
    if (m_linkPicture && !m_linkPicture->isNull())
        return m_linkPicture->cacheKey();
    return qint64(qHash(m_linkPreview.thumbnail));
}

void MessageListItem::CalculateVoiceWaveform()
{
    const QString path = GetFilePath(m_message);
    if (path.isEmpty() || !QFileInfo(path).isFile() || path == m_waveformPath)
        return;
    if (m_message->property(kWaveformProperty).isValid()) {
        m_waveformPath = path;
        return;
    }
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
                if (!self || task != self->m_waveformTask)
                    return;
                // Kept on the message object: the next item of this message reuses it.
                if (self->m_message)
                    self->m_message->setProperty(kWaveformProperty, QVariant::fromValue(bars));
                if (bars == self->m_waveform)
                    return;
                self->m_waveform = bars;
                self->Announce(Change::Waveform);
            },
            Qt::QueuedConnection);
    });
}

QList<double> MessageListItem::ResampleWaveform(const QList<double> &levels, int bars)
{
    const qsizetype size = levels.size();
    if (bars <= 0 || size <= bars)
        return levels;
    QList<double> result;
    result.reserve(bars);
    for (int bar = 0; bar < bars; ++bar) {
        const qsizetype from = size * bar / bars;
        const qsizetype to = size * (bar + 1) / bars;
        double level = 0;
        for (qsizetype i = from; i < to; ++i)
            level = std::max(level, levels.at(i));
        result.append(level);
    }
    return result;
}

QString MessageListItem::CapText(const QString &text)
{
    if (text.size() <= kMaxTextLength)
        return text;
    qsizetype size = kMaxTextLength;
    if (text.at(size - 1).isHighSurrogate())
        --size;
    return text.left(size);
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
    const auto ranges = GetUrlRanges(text);
    if (ranges.isEmpty() && mentions.isEmpty() && attributes.isEmpty()) {
        QString html;
        MessageItemAppendEscaped(html, QStringView(text));
        return html;
    }
    const int size = int(text.size());
    // Per character: which anchor target (link or mention; -1 none) and the formatting bits.
    // Equal targets share an index, so touching spans of one target make one anchor.
    QStringList targets;
    QHash<QString, int> indexes;
    const auto targetIndex = [&targets, &indexes](const QString &target) {
        const auto at = indexes.constFind(target);
        if (at != indexes.constEnd())
            return *at;
        const int index = int(targets.size());
        indexes.insert(target, index);
        targets.append(target);
        return index;
    };
    QVarLengthArray<int, 256> anchors(size);
    QVarLengthArray<uchar, 256> formats(size);
    std::fill(anchors.begin(), anchors.end(), -1);
    std::fill(formats.begin(), formats.end(), uchar(0));
    for (const auto &range : ranges) {
        MessageItemSpan span;
        if (!MessageItemClamp(range.start, range.length, size, span))
            continue;
        const int target =
            targetIndex(MessageItemLinkTarget(text.mid(span.start, span.end - span.start)));
        std::fill(anchors.begin() + span.start, anchors.begin() + span.end, target);
    }
    for (const auto &mention : mentions) {
        MessageItemSpan span;
        if (mention.account.isEmpty() ||
            !MessageItemClamp(mention.position, mention.length, size, span))
            continue;
        const int target = targetIndex(QStringLiteral("mention://") + mention.account);
        std::fill(anchors.begin() + span.start, anchors.begin() + span.end, target);
    }
    for (const auto &attribute : attributes) {
        MessageItemSpan span;
        const int bit = 1 << int(attribute.type);
        if (int(attribute.type) < 0 || int(attribute.type) > 3 ||
            !MessageItemClamp(attribute.position, attribute.length, size, span))
            continue;
        for (int i = span.start; i < span.end; ++i)
            formats[i] |= uchar(bit);
    }
    static const char *const open[] = { "<s>", "<u>", "<i>", "<b>" };
    static const char *const close[] = { "</b>", "</i>", "</u>", "</s>" };
    // "#rrggbb" as QColor::name() gives it, without its formatting machinery.
    const QRgb rgb = anchorColor.rgb();
    static const char digits[] = "0123456789abcdef";
    char colorName[] = "#000000";
    for (int i = 0; i < 6; ++i)
        colorName[1 + i] = digits[(rgb >> (20 - 4 * i)) & 0xf];
    const QLatin1String color(colorName, 7);
    QString html;
    html.reserve(size + size / 4 + 64 * targets.size());
    int i = 0;
    while (i < size) {
        int j = i + 1;
        while (j < size && anchors[j] == anchors[i] && formats[j] == formats[i])
            ++j;
        if (anchors[i] >= 0) {
            html += QLatin1String("<a href=\"") + targets.at(anchors[i]).toHtmlEscaped() +
                QLatin1String("\" style=\"color:") + color +
                QLatin1String("; text-decoration:none\">");
        }
        // Bold innermost, strike-through outermost.
        for (int bit = 3; bit >= 0; --bit) {
            if (formats[i] & (1 << bit))
                html += QLatin1String(open[3 - bit]);
        }
        MessageItemAppendEscaped(html, QStringView(text).mid(i, j - i));
        for (int bit = 0; bit < 4; ++bit) {
            if (formats[i] & (1 << bit))
                html += QLatin1String(close[bit]);
        }
        if (anchors[i] >= 0)
            html += QLatin1String("</a>");
        i = j;
    }
    return html;
}

} // namespace Models
