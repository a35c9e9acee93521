/*
 * Turns the JSON replies of the address-book service into pages, contacts, organizations, sources
 * and per-item write results. Both page readers fill the paging fields through one template and
 * pass the "data" array to a list reader; the reader of write replies uses the same contact
 * reader. No state is kept and no error is reported: a missing or mistyped paging field reads as
 * an empty string or zero, just like a real empty value.
 */
#include "vpbx/addressbook/addressbookreplies.h"

#include "vpbx/addressbook/contact.h"
#include "vpbx/addressbook/contactsource.h"
#include "vpbx/addressbook/contactsourceid.h"
#include "vpbx/addressbook/organization.h"
#include "vpbx/errorcode.h"

namespace ks::vpbx::addressbook {

namespace {

// Works for both page types because it touches just the position fields they share; the records
// are filled in by the caller.
template<typename Page>
void ReadPageInfo(Page &page, const QJsonObject &json)
{
    // Without a "state" object the lookups below run on empty objects, so the cursor ends up empty
    // and the numbers 0.
    const QJsonObject state = json.value(QLatin1String("state")).toObject();
    page.cursor = state.value(QLatin1String("cursor")).toString();
    const QJsonObject info = state.value(QLatin1String("info")).toObject();
    page.from = info.value(QLatin1String("from")).toInt(0);
    page.limit = info.value(QLatin1String("limit")).toInt(0);
    page.page = info.value(QLatin1String("page")).toInt(0);
    page.pages = info.value(QLatin1String("pages")).toInt(0);
    page.size = info.value(QLatin1String("size")).toInt(0);
    page.totalRows = info.value(QLatin1String("total_rows")).toInt(0);
}

} // namespace

// Non-objects and empty objects are skipped, so positions in the result need not match those in
// the reply: [{"name":"A"}, 5, {}] gives one contact.
ContactList ContactsOf(const QJsonArray &items)
{
    ContactList contacts;
    contacts.reserve(items.size());
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        if (!item.isEmpty())
            contacts.append(createContact(item.value(QLatin1String("source_id")).toObject(), item));
    }
    return contacts;
}

OrganizationList OrganizationsOf(const QJsonArray &items)
{
    OrganizationList organizations;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        if (!item.isEmpty())
            organizations.append(IOrganizationPtr(new Organization(item)));
    }
    return organizations;
}

ContactsPagePtr ContactsPageOf(const QJsonObject &json, quint64 sequence)
{
    ContactsPagePtr page(new ContactsPage);
    ReadPageInfo(*page, json);
    page->contacts = ContactsOf(json.value(QLatin1String("data")).toArray());
    page->sequence = sequence;
    return page;
}

OrganizationsPagePtr OrganizationsPageOf(const QJsonObject &json)
{
    OrganizationsPagePtr page(new OrganizationsPage);
    ReadPageInfo(*page, json);
    page->organizations = OrganizationsOf(json.value(QLatin1String("data")).toArray());
    return page;
}

// The nested "source_id" becomes the id record, while the whole item is kept for the name and
// totals.
ContactSourceList SourcesOf(const QJsonObject &json)
{
    ContactSourceList sources;
    for (const QJsonValue &value : json.value(QLatin1String("info")).toArray()) {
        const QJsonObject item = value.toObject();
        sources.append(IContactSourcePtr(
            new ContactSource(IContactSourceIDPtr(new ContactSourceID(
                                  item.value(QLatin1String("source_id")).toObject())),
                item)));
    }
    return sources;
}

ContactResults ContactResultsOf(const QJsonObject &json)
{
    ContactResults results;
    const QJsonValue data = json.value(QLatin1String("data"));
    if (data.isArray()) {
        results.returned = ContactsOf(data.toArray());
    } else if (data.isObject()) {
        // In a keyed "data" object the keys are dropped and the values follow key order, which is
        // by text: "10" comes before "2".
        QJsonArray values;
        const QJsonObject object = data.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            values.append(it.value());
        results.returned = ContactsOf(values);
    }
    // Without a "result" array the codes stay empty, though contacts read above are still
    // returned.
    const QJsonValue result = json.value(QLatin1String("result"));
    if (!result.isArray())
        return results;
    for (const QJsonValue &element : result.toArray()) {
        // An element is either a bare code or an object holding one. Each adds exactly one entry,
        // so codes keep the positions of "result": [7, {}, {"code": 3}] gives 7, 7, 3.
        const QJsonValue code =
            element.isObject() ? element.toObject().value(QLatin1String("code")) : element;
        if (code.isDouble())
            results.codes.append(code.toInt());
        else
            // A code the reply did not state: the one before, else an unknown error.
            results.codes.append(
                results.codes.isEmpty() ? int(ErrorCode::UNKNOWN_ERROR) : results.codes.last());
    }
    return results;
}

} // namespace ks::vpbx::addressbook
