#pragma once

#include <QtQml/qqml.h>

#include "models/conferences/anynumbermodel.h"
#include "models/conferences/anynumbersuggestions.h"
#include "models/conferences/conferencemodel.h"
#include "models/conferences/contactsinroommodel.h"
#include "models/conferences/recentcallsmodel.h"
#include "models/conferences/sortconferencemodel.h"
#include "models/contactnumbers/abstractcontactnumbermodel.h"
#include "models/contactnumbers/filternumbermodel.h"
#include "models/selection/concatenatelistsproxymodel.h"
#include "models/selection/selecteditemsproxymodel.h"
#include "models/selection/selectionproxymodel.h"

// Solvek.Conferences: the conference rooms of the meetings page, their search and the
// selection lists of the audio-conference dialog.
namespace QmlApp {

// The rooms of the meetings page: they take the address book, the chat session and the call
// services from the client context once complete.
struct ConferenceModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ConferenceModel)
    QML_NAMED_ELEMENT(ConferenceModel)
};

// The employees' numbers of the audio-conference dialog; a changed presence is written back to
// the chat library's database.
struct UserContactNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::UserContactNumberModel)
    QML_NAMED_ELEMENT(UserContactNumberModel)
};

// The contacts now in a room, resolved through the client's address book.
struct ContactsInRoomModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ContactsInRoomModel)
    QML_NAMED_ELEMENT(ContactsInRoomModel)
};

// The calls with one contact, from the client's chat session and call history.
struct RecentCallsModelType
{
    Q_GADGET
    QML_FOREIGN(Models::RecentCallsModel)
    QML_NAMED_ELEMENT(RecentCallsModel)
};

struct AnyNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AnyNumberModel)
    QML_NAMED_ELEMENT(AnyNumberModel)
};

struct AnyNumberSuggestionsType
{
    Q_GADGET
    QML_FOREIGN(Models::AnyNumberSuggestions)
    QML_NAMED_ELEMENT(AnyNumberSuggestions)
};

// What the audio-conference dialog picks from: any of the number lists.
struct AbstractContactNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractContactNumberModel)
    QML_NAMED_ELEMENT(AbstractContactNumberModel)
    QML_UNCREATABLE("the meetings tab makes the number lists")
};

struct PersonalContactNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::PersonalContactNumberModel)
    QML_NAMED_ELEMENT(PersonalContactNumberModel)
};

struct FilterNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::FilterNumberModel)
    QML_NAMED_ELEMENT(FilterNumberModel)
};

struct SortConferenceModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SortConferenceModel)
    QML_NAMED_ELEMENT(SortConferenceModel)
};

struct SelectionProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SelectionProxyModel)
    QML_NAMED_ELEMENT(SelectionProxyModel)
};

struct SelectedItemsProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SelectedItemsProxyModel)
    QML_NAMED_ELEMENT(SelectedItemsProxyModel)
};

struct ConcatenateListsProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ConcatenateListsProxyModel)
    QML_NAMED_ELEMENT(ConcatenateListsProxyModel)
};

} // namespace QmlApp
