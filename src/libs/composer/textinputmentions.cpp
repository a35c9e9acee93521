// The mentions of TextInputHandler: the query under the cursor, recording a chosen member and
// keeping every mention exact while the text around it is edited.

#include <QtCore/QSet>
#include <QtGui/QTextCursor>

#include "composer/textinputhandler.h"
#include "composer/textinputhighlighter.h"
#include "composer/textpositions.h"
#include "libks/gui/emoji/emojitextedithelper.h"

namespace {

// As a set it ignores order and repeats, so setMentions can tell whether the mentioned accounts
// changed, not merely where they stand.
QSet<QString> TextInputMentionAccounts(const QList<ks::chat::MentionPayload> &mentions)
{
    QSet<QString> accounts;
    for (const ks::chat::MentionPayload &mention : mentions)
        accounts.insert(mention.account);
    return accounts;
}

QVariantList TextInputMentionsToVariantList(const QList<ks::chat::MentionPayload> &mentions)
{
    QVariantList list;
    list.reserve(mentions.size());
    for (const ks::chat::MentionPayload &mention : mentions)
        list.append(QVariantMap { { QStringLiteral("account"), mention.account },
            { QStringLiteral("position"), mention.position },
            { QStringLiteral("length"), mention.length } });
    return list;
}

/// Maps {"account", "position", "length"}; entries without an account or with a length below
/// one are skipped.
QList<ks::chat::MentionPayload> TextInputMentionsFromVariantList(const QVariantList &list)
{
    QList<ks::chat::MentionPayload> mentions;
    for (const QVariant &entry : list) {
        // An entry that is not a map turns into an empty one, has no account and is skipped by the
        // check below.
        const QVariantMap map = entry.toMap();
        ks::chat::MentionPayload mention;
        mention.account = map.value(QStringLiteral("account")).toString();
        mention.position = map.value(QStringLiteral("position")).toInt();
        mention.length = map.value(QStringLiteral("length")).toInt();
        if (!mention.account.isEmpty() && mention.length >= 1)
            mentions.append(mention);
    }
    return mentions;
}

} // namespace

QList<ks::chat::MentionPayload> TextInputHandler::Mentions() const
{
    return m_highlighter->MentionList();
}

QStringList TextInputHandler::accounts() const
{
    QStringList result;
    // In the order of the mention list, with an account repeated for each of its mentions.
    for (const ks::chat::MentionPayload &mention : m_highlighter->MentionList())
        result.append(mention.account);
    return result;
}

QList<int> TextInputHandler::getMentionWordPosition() const
{
    return { m_mentionWord.position, m_mentionWord.length };
}

void TextInputHandler::onCursorPositionChanged()
{
    QTextDocument *document = TextDocument();
    if (!document || !SelectionEmpty() || m_updating)
        return;
    // Finds the query by walking back from the cursor. In "hi @bo" with the cursor at 6, the start
    // of the word gives "bo", one more step gives "@bo", and the query becomes position 3, length
    // 3.
    QTextCursor cursor(document);
    cursor.setPosition(qBound(0, m_cursorPosition, MaxPosition()));
    cursor.movePosition(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
    // Right after a lone "@" the word step has already selected it; another step would take in the
    // character before it.
    if (cursor.selectedText() != QLatin1String("@"))
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    const QString query = cursor.selectedText();
    const int start = cursor.position();
    cursor.setPosition(start);
    // Stays true at the start of the document, where there is nothing to step back over. Elsewhere
    // a space or a paragraph break must come before the "@", so "a@bo" opens no query.
    bool atBoundary = true;
    if (cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor)) {
        const QString before = cursor.selectedText();
        atBoundary = before.isEmpty() || before.at(0).isSpace();
    }
    if (query.startsWith(QLatin1Char('@')) && atBoundary) {
        m_mentionWord = { start, int(query.size()) };
        emit mentionRequested(query);
    } else {
        m_mentionWord = {};
        emit mentionRequested(QString());
    }
}

void TextInputHandler::onSelectionChanged()
{
    if (SelectionEmpty() || m_updating)
        return;
    // onCursorPositionChanged does nothing while text is selected, so the query has to be dropped
    // here or it would outlive the selection.
    m_mentionWord = {};
    emit mentionRequested(QString());
}

int TextInputHandler::applyMention(
    const QString &account, const QString &name, int position, int length)
{
    QTextDocument *document = TextDocument();
    if (!document || position < 0 || length < 1 || name.isEmpty())
        return -1;
    // Measured in document positions, where an emoji picture in the name takes one, not in the
    // name's UTF-16 length.
    const int nameLength = m_emojiIndex.GetVisibleLength(name);
    // The name must already be in the document; a range reaching past its end is refused before
    // anything changes.
    if (position + nameLength > MaxPosition())
        return -1;
    // The page replaced the query by the name and a space while the handler was not looking.
    QList<ks::chat::MentionPayload> mentions;
    for (ks::chat::MentionPayload mention : m_highlighter->MentionList()) {
        const int end = mention.position + mention.length;
        // The query gave way to the name plus one space. With a query of 3 and a name of 6, later
        // mentions move by 6 - 3 + 1 = 4. A mention overlapping the query gets length 0 and is
        // dropped below.
        if (mention.position >= position + length)
            mention.position += nameLength - length + 1;
        else if (end > position)
            mention.length = 0;
        if (mention.length >= 1)
            mentions.append(mention);
    }
    // Covers the name without its space. It goes to the end of the list, so the list is not
    // ordered by position.
    mentions.append(ks::chat::MentionPayload { account, position, nameLength });
    setMentions(mentions);
    m_mentionWord = {};
    PublishMentions(mentions);
    EmitTextAttributesUpdated();
    return position + 1 + nameLength;
}

bool TextInputHandler::AdjustMentions(int position, int chars_removed, int chars_added)
{
    const QList<ks::chat::MentionPayload> current = m_highlighter->MentionList();
    QList<ks::chat::MentionPayload> adjusted;
    adjusted.reserve(current.size());
    const int editEnd = position + chars_removed;
    bool changed = false;
    for (ks::chat::MentionPayload mention : current) {
        const int start = mention.position;
        const int end = start + mention.length;
        // Counts the removed characters that belong to the mention. For a mention at 5..10,
        // removing 8..12 gives 10 - 8 = 2 and drops it. A pure insertion gives no overlap, so the
        // second test catches one at 7; insertions at 5 or 10 only touch an edge and keep the
        // mention.
        const int overlap = qMin(end, editEnd) - qMax(start, position);
        if (overlap > 0 || (position > start && position < end)) {
            // Its text stays, as plain text.
            changed = true;
            continue;
        }
        // An insertion exactly at the start pushes the mention along. A replacement of equal
        // length before it moves nothing.
        if (position <= start && chars_added != chars_removed) {
            mention.position = start - chars_removed + chars_added;
            changed = true;
        }
        adjusted.append(mention);
    }
    if (!changed)
        return false;
    PublishMentions(adjusted);
    setMentions(adjusted);
    return true;
}

void TextInputHandler::PublishMentions(const QList<ks::chat::MentionPayload> &mentions)
{
    // Works on a copy, because the caller's list must stay in document positions. If one emoji of
    // two UTF-16 units comes before it, a mention at 3 is published at 4. Needs a document, which
    // the callers have checked.
    QList<ks::chat::MentionPayload> text = mentions;
    TextPositions(TextDocument(), m_emojiIndex).RangesToText(text);
    emit mentionUpdated(text);
}

void TextInputHandler::setMentions(const QList<ks::chat::MentionPayload> &mentions)
{
    // Read before the highlighter's list is replaced, otherwise there would be nothing to compare
    // with. Only the accounts are signalled here; a caller whose change must reach the draft also
    // calls PublishMentions.
    const QSet<QString> before = TextInputMentionAccounts(m_highlighter->MentionList());
    m_highlighter->SetMentionList(mentions, m_highlightColor);
    UpdateSpellcheckExcludedRanges();
    if (TextInputMentionAccounts(mentions) != before)
        emit accountsChanged(accounts());
}

QVariantList TextInputHandler::getUtf16Mentions() const
{
    QList<ks::chat::MentionPayload> mentions = m_highlighter->MentionList();
    // With no document there is nothing to convert against, and the positions go out as stored.
    if (const QTextDocument *document = TextDocument())
        TextPositions(document, m_emojiIndex).RangesToText(mentions);
    return TextInputMentionsToVariantList(mentions);
}

void TextInputHandler::setUtf16Mentions(const QVariantList &mentions)
{
    QList<ks::chat::MentionPayload> list = TextInputMentionsFromVariantList(mentions);
    if (const QTextDocument *document = TextDocument())
        TextPositions(document, m_emojiIndex).RangesToDocument(list);
    setMentions(list);
}
