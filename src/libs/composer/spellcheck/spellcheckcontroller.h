#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QTextDocument>

#include "composer/spellcheck/spellchecktypes.h"
#include "composer/spellcheck/spellcheckworker.h"

namespace ks::spellcheck {

/// Spell checking of one editor's document: 200 ms after the last edit the whole text goes
/// to a worker on a thread of its own, and the misspelled ranges come back when they still
/// fit the document. Starts switched off.
class SpellcheckController : public QObject
{
    Q_OBJECT

public:
    explicit SpellcheckController(
        QObject *parent = nullptr, SpellcheckWorker::CheckerFactory factory = {});
    ~SpellcheckController() override;

    void SetDocument(QTextDocument *document);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    /// Spans never examined (mentions, the word being typed).
    void SetExcludedRanges(const TextRanges &ranges);
    /// Asks for replacements of the word at `range`; SuggestionsReady follows, with {0, 0}
    /// and no words at once when there is nothing to ask.
    void RequestSuggestions(const TextRange &range);
    void CancelSuggestions();

signals:
    /// The whole current list; empty clears every mark.
    void MisspelledRangesChanged(const ks::spellcheck::TextRanges &ranges);
    void SuggestionsReady(const ks::spellcheck::TextRange &range, const QStringList &suggestions);

private slots:
    void HandleDocumentContentsChanged(int position, int chars_removed, int chars_added);
    void ScheduleCheck();
    void RunCheck();
    void HandleCheckFinished(const ks::spellcheck::SpellcheckResult &result);
    void HandleSuggestionsReady(const ks::spellcheck::SpellcheckSuggestionResult &result);

private:
    bool IsActive() const { return m_enabled && m_document; }
    void Reset();
    void NoSuggestions();

    QPointer<QTextDocument> m_document;
    TextRanges m_excludedRanges;
    bool m_enabled = false;
    quint64 m_checkId = 0;
    quint64 m_suggestionId = 0;
    QTimer m_timer;
    QThread m_thread;
    QPointer<SpellcheckWorker> m_worker;
};

} // namespace ks::spellcheck
