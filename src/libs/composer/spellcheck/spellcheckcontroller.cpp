/*
 * Runs spell checks and suggestion lookups for a text document on a worker thread and reports the
 * results as signals. Edits restart a short timer; when it fires, a copy of the text goes to the
 * worker. Each request carries an id and the document revision, and an answer is passed on only if
 * both still match. Raising an id is therefore how pending work is cancelled: the worker is not
 * interrupted, its answer is just ignored.
 */
#include "composer/spellcheck/spellcheckcontroller.h"

#include "composer/spellcheck/wordrules.h"

namespace ks::spellcheck {

namespace {

constexpr int kControllerPauseMs = 200;

} // namespace

SpellcheckController::SpellcheckController(
    QObject *parent, SpellcheckWorker::CheckerFactory factory)
    : QObject(parent)
{
    // The request and result types must be known to the meta-object system before signals can
    // carry them between threads.
    RegisterSpellcheckMetaTypes();
    m_timer.setSingleShot(true);
    m_timer.setInterval(kControllerPauseMs);
    connect(&m_timer, &QTimer::timeout, this, &SpellcheckController::RunCheck);

    // The worker gets no parent, since an object with a parent cannot be moved to another thread.
    // Its deletion is tied to the thread's finished signal instead.
    auto *worker = new SpellcheckWorker(std::move(factory));
    m_worker = worker;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(
        worker, &SpellcheckWorker::CheckFinished, this, &SpellcheckController::HandleCheckFinished);
    connect(worker, &SpellcheckWorker::SuggestionsReady, this,
        &SpellcheckController::HandleSuggestionsReady);
    m_thread.start(QThread::InheritPriority);
}

SpellcheckController::~SpellcheckController()
{
    m_timer.stop();
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = nullptr;
    // Disconnecting before the thread is stopped keeps late results from reaching an object under
    // destruction. The wait then blocks until the worker's current task returns.
    if (m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
    m_thread.quit();
    m_thread.wait();
}

void SpellcheckController::Reset()
{
    // Raising both ids makes answers still under way stale, so they cannot bring back marks after
    // the empty list below.
    ++m_checkId;
    ++m_suggestionId;
    m_timer.stop();
    emit MisspelledRangesChanged({});
}

void SpellcheckController::ScheduleCheck()
{
    // Starting a running timer begins the pause again: edits at 0 and 150 ms lead to one check at
    // about 350 ms.
    if (IsActive())
        m_timer.start();
    else
        Reset();
}

void SpellcheckController::SetDocument(QTextDocument *document)
{
    if (document == m_document.data())
        return;
    // The revision alone could not tell two documents apart, as both may have the same number; new
    // ids rule out answers for the old one.
    ++m_checkId;
    ++m_suggestionId;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (document)
        connect(document, &QTextDocument::contentsChange, this,
            &SpellcheckController::HandleDocumentContentsChanged);
    ScheduleCheck();
}

void SpellcheckController::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        ScheduleCheck();
    else
        Reset();
}

void SpellcheckController::SetExcludedRanges(const TextRanges &ranges)
{
    if (ranges == m_excludedRanges)
        return;
    m_excludedRanges = ranges;
    // Changed exclusions leave the document's revision as it was, so only the id can mark a
    // running check as outdated.
    ++m_checkId;
    ScheduleCheck();
}

void SpellcheckController::HandleDocumentContentsChanged(
    int /*position*/, int chars_removed, int chars_added)
{
    if (chars_removed == 0 && chars_added == 0)
        return;
    ScheduleCheck();
}

void SpellcheckController::RunCheck()
{
    if (!IsActive()) {
        Reset();
        return;
    }
    const QString text = m_document->toPlainText();
    if (text.isEmpty()) {
        Reset();
        return;
    }
    SpellcheckRequest request;
    request.id = ++m_checkId;
    request.revision = m_document->revision();
    request.text = text;
    request.excluded_ranges = m_excludedRanges;
    SpellcheckWorker *worker = m_worker.data();
    // The request is captured by value and the call is queued to the worker's thread, which thus
    // works on its own copy and does not touch the document.
    QMetaObject::invokeMethod(
        worker, [worker, request] { worker->CheckText(request); }, Qt::QueuedConnection);
}

void SpellcheckController::HandleCheckFinished(const SpellcheckResult &result)
{
    if (!IsActive() || result.id != m_checkId)
        return;
    // An edit does not raise the check id until the timer fires, so a result can have the current
    // id and yet describe older text. Its positions may have shifted; a new check is scheduled
    // instead of showing them.
    if (m_document->revision() != result.revision) {
        ScheduleCheck();
        return;
    }
    emit MisspelledRangesChanged(result.misspelled_ranges);
}

void SpellcheckController::NoSuggestions()
{
    // The new id keeps the answer to an earlier request from arriving after this empty one.
    ++m_suggestionId;
    emit SuggestionsReady(TextRange {}, QStringList());
}

void SpellcheckController::RequestSuggestions(const TextRange &range)
{
    if (!IsActive() || range.length < 1) {
        NoSuggestions();
        return;
    }
    const QString text = m_document->toPlainText();
    // The sum is made in 64 bits because a position near the int limit plus the length would
    // overflow.
    if (range.position < 0 || qint64(range.position) + range.length > text.size()) {
        NoSuggestions();
        return;
    }
    const QString word = text.mid(range.position, range.length);
    const std::optional<Language> language = DetectWordLanguage(word);
    if (!language) {
        NoSuggestions();
        return;
    }
    SpellcheckSuggestionRequest request;
    request.id = ++m_suggestionId;
    request.revision = m_document->revision();
    request.range = range;
    request.word = word;
    request.language = *language;
    SpellcheckWorker *worker = m_worker.data();
    QMetaObject::invokeMethod(
        worker, [worker, request] { worker->SuggestCorrections(request); }, Qt::QueuedConnection);
}

void SpellcheckController::HandleSuggestionsReady(const SpellcheckSuggestionResult &result)
{
    // Unlike an outdated check, an outdated suggestion answer is dropped without a new request.
    if (!IsActive() || result.id != m_suggestionId || m_document->revision() != result.revision)
        return;
    emit SuggestionsReady(result.range, result.suggestions);
}

void SpellcheckController::CancelSuggestions()
{
    // No signal is sent here; the pending answer simply fails the id comparison when it arrives.
    ++m_suggestionId;
}

} // namespace ks::spellcheck
