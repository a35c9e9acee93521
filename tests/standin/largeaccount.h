#pragma once

#include <QtCore/QString>

namespace ks::chat::test {
class Controller;
}

namespace standin {

/// What a large account holds: employees of the company, the person's own contacts, their
/// chats (each with a first message) and their call history.
struct LargeAccountSize
{
    int employees = 5000;
    int personalContacts = 5000;
    int chats = 1000;
    int calls = 20000;
};

/// Fills the chat service with a large account for one demo person's chat account, beside
/// the demo content: for measuring the client with a big address book, chat list and call
/// history.
void SeedLargeAccount(
    ks::chat::test::Controller &service, const QString &account, const LargeAccountSize &size = {});

} // namespace standin
