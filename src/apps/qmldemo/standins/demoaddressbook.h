#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace standins {

/// The address book the demo's contacts scenes show: two employees, two personal contacts
/// (one a favourite) with numbers, addresses, a site and a note. Kept in memory.
ks::addressbook::IAddressBookPtr DemoAddressBook();

/// The address book's employees as the chat service knows them, for the pages' colleague
/// pickers.
ks::addressbook::IAddressBookPtr DemoColleagues();

/// `count` made-up colleagues ("Colleague 0001", ...) the chat service knows.
ks::addressbook::IAddressBookPtr DemoColleagueCrowd(int count);

/// A company's worth of employees ("Employee 0001", ...), for the pages' tests at scale.
ks::addressbook::IAddressBookPtr DemoCrowdAddressBook(int count);

/// The people the dialer's pictures and tests call, transfer to and give numbers to: three
/// employees with extensions (two with mobiles), and a company and a person among the personal
/// contacts.
ks::addressbook::IAddressBookPtr DemoDialerAddressBook();

/// The same book's personal contacts only.
ks::addressbook::IAddressBookPtr DemoDialerPersonalBook();

/// A client of the directory with a company, two numbers, an address and a site; no book
/// holds it.
ks::addressbook::IContactPtr DemoDirectoryContact();

} // namespace standins
