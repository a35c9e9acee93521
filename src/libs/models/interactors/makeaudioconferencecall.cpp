/*
 * Cleans the chosen numbers in three steps, dropping invalid ones, then repeats, then converting
 * the rest to dialling form, and passes them to the call-card manager in one call.
 */
#include "models/interactors/makeaudioconferencecall.h"

#include "common/logger/logger.h"
#include "libks/call/callcardmanager.h"

KS_LOG_CATEGORY("models.interactors");

MakeAudioConferenceCall::MakeAudioConferenceCall(
    ks::gui::callcard::CallCardManager *callCards, const QVariantList &numbers, QObject *parent)
    : MakeAudioConferenceCall(callCards, AnyNumberList(numbers), parent)
{
}

MakeAudioConferenceCall::MakeAudioConferenceCall(
    ks::gui::callcard::CallCardManager *callCards, const AnyNumberList &numbers, QObject *parent)
    : AbstractSyncInteractor(parent)
    , m_callCards(callCards)
    , m_numbers(numbers)
{
}

bool MakeAudioConferenceCall::execute()
{
    // Works on a copy, so numbers() still returns the list as it was chosen.
    AnyNumberList numbers = m_numbers;
    numbers.removeIf([](const AnyNumber &number) { return !number.isValid(); });
    // A number repeated anywhere in the list is dialled once, where it first stands.
    AnyNumberList unique;
    unique.reserve(numbers.size());
    // Going through the list in order keeps the first of equal numbers: 100, 200, 100 becomes 100,
    // 200.
    for (const AnyNumber &number : std::as_const(numbers)) {
        if (!unique.contains(number))
            unique.append(number);
    }
    numbers = unique;
    if (numbers.isEmpty())
        return false;
    QString listed;
    QDebug(&listed) << numbers;
    LOG_DEBUG() << "MakeAudioConferenceCall:" << listed;
    QStringList dialled;
    dialled.reserve(numbers.size());
    for (const AnyNumber &number : std::as_const(numbers))
        dialled.append(number.toString(NumberFormat::Dial));
    if (m_callCards)
        m_callCards->MakeCall(dialled, false);
    return true;
}
