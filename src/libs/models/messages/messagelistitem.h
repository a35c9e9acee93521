#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <functional>
#include <optional>

#include "kschat/imessage.h"
#include "kschat/messageextras.h"
#include "kschat/records.h"
#include "kschat/textattribute.h"
#include "models/messages/messagekind.h"

namespace ks::gui::history {
class MessageSeenStatusUpdater;
}

namespace Models {

/// One row of a message list: a message row (message, no date), a date item (date, no
/// message) or the unread marker (the first unread message and its day). It keeps what the
/// view needs beyond the message's own fields, prepared on the GUI thread: the text as
/// HTML, the link preview and the voice waveform.
class MessageListItem : public QObject
{
    Q_OBJECT

public:
    /// Fetches an attachment that comes by itself (a voice message, a picture); false when
    /// nothing started.
    using Fetch = std::function<bool(const ks::chat::IMessagePtr &message)>;
    /// When the item builds what the view shows: at once, or on Complete() for a long list
    /// that reads few of its rows.
    enum class Build { Whole, OnFirstRead };

    /// What an item tells the list that holds it, one value per signal below.
    enum class Change {
        Changed,
        Ready,
        DownloadStatus,
        Waveform,
        ReactionsDetails,
        LinkPreview,
    };
    /// Called before the matching signal; a list of many rows takes one of these instead of a
    /// connection per signal and row.
    using Observer = std::function<void(MessageListItem *item, Change change)>;

    /// fetch empty: such attachments go to the chat's own folder. The text is made with the
    /// formatting attributes when allowTextFormatting holds. Built OnFirstRead, the item
    /// follows nothing until Complete(): its text, previews and waveform stay empty and it
    /// sends no signal until then.
    MessageListItem(const ks::chat::IMessagePtr &message, const QDate &date, QObject *parent,
        Fetch fetch = {}, bool allowTextFormatting = false, Build build = Build::Whole);
    ~MessageListItem() override;

    /// Builds what was left for the first read; emits nothing meanwhile.
    void Complete();
    bool IsComplete() const { return !m_incomplete; }

    const ks::chat::IMessagePtr &Message() const { return m_message; }
    const QDate &Date() const { return m_date; }
    bool IsSeparator() const { return m_date.isValid(); }
    const QString &Html() const { return m_html; }
    MessageKind::Value Kind() const { return m_kind; }
    void SetKind(MessageKind::Value kind) { m_kind = kind; }
    bool IsReady() const { return m_ready; }
    const QList<double> &Waveform() const { return m_waveform; }
    const QString &PreviewSource() const { return m_previewSource; }
    bool AllowTextFormatting() const { return m_allowTextFormatting; }
    void SetAllowTextFormatting(bool allow) { m_allowTextFormatting = allow; }
    void SetObserver(Observer observer) { m_observer = std::move(observer); }
    /// Re-renders the HTML from the stored text, mentions and attributes; emits nothing.
    void PrepareText();
    /// The row came on screen or left it. An incoming unseen message is marked seen once
    /// it has stayed on screen long enough while `windowActive` holds (empty: always).
    void SetVisible(bool visible, const std::function<bool()> &windowActive = {});
    /// The window's activation or page changed: a message waiting on screen to count as
    /// seen is checked again.
    void WindowStateChanged();

    const ks::chat::StoredLinkPreview &LinkPreview() const { return m_linkPreview; }
    /// Sets the link preview the view shows; a changed preview emits linkPreviewChanged.
    void SetLinkPreview(const ks::chat::StoredLinkPreview &preview, const QPixmap &picture);

    /// The link's picture; null while there is none.
    QPixmap GetPreview() const { return m_linkPicture.value_or(QPixmap()); }
    /// Whether the preview has a picture to show: the fetched one or the kept thumbnail.
    bool HasLinkPicture() const;
    /// The picture the preview shows; null when none (or the kept one does not decode).
    QImage LinkPicture() const;
    /// Changes whenever the preview's picture does.
    qint64 LinkPictureKey() const;

    /// The text with links, mentions ("mention://<account>") and formatting as HTML; the
    /// text itself is escaped, only anchors and formatting are markup.
    static QString MessageTextToHtml(const QString &text,
        const QList<ks::chat::MentionPayload> &mentions,
        const QList<ks::chat::TextAttribute> &attributes, const QColor &anchorColor);
    /// The PNG data URL of an image or video message's preview; empty when there is none.
    static QString MediaPreviewDataUrl(const ks::chat::IMessagePtr &message);
    /// Number of bars of a voice message's waveform.
    static constexpr int kWaveformBars = 71;
    /// The most of a message's text that is shown: what the composer lets anyone send.
    static constexpr int kMaxTextLength = 64000;
    /// At most `bars` levels, each the loudest of its share of `levels`.
    static QList<double> ResampleWaveform(const QList<double> &levels, int bars);
    /// The text cut to kMaxTextLength (never inside a surrogate pair).
    static QString CapText(const QString &text);

signals:
    void changed();
    void ready();
    void downloadStatusChanged();
    void waveformChanged();
    void reactionsDetailsChanged();
    void linkPreviewChanged();

private:
    void BuildView();
    void Announce(Change change);
    void ConnectTransfers();
    void MakeReady();
    void OnTextMessageChanged();
    void OnPreviewReady();
    void CalculateVoiceWaveform();

    void FetchByItself();

    ks::chat::IMessagePtr m_message;
    Fetch m_fetch;
    Observer m_observer;
    QDate m_date;
    MessageKind::Value m_kind = MessageKind::Unsupported;
    QString m_text;
    QString m_html;
    QList<ks::chat::MentionPayload> m_mentions;
    QList<ks::chat::TextAttribute> m_attributes;
    QString m_previewSource;
    ks::chat::StoredLinkPreview m_linkPreview;
    // Most rows never show a link's picture; a null QPixmap is not free to make.
    std::optional<QPixmap> m_linkPicture;
    QList<double> m_waveform;
    QString m_waveformPath;
    // Identifies the latest waveform task; an older task's result is dropped.
    int m_waveformTask = 0;
    bool m_allowTextFormatting = false;
    bool m_incomplete = false;
    bool m_ready = false;
    bool m_seenSent = false;
    bool m_transfersConnected = false;
    // Made when an incoming unseen message first comes on screen.
    QPointer<ks::gui::history::MessageSeenStatusUpdater> m_seenUpdater;
};

using MessageListItemPtr = QSharedPointer<MessageListItem>;

} // namespace Models
