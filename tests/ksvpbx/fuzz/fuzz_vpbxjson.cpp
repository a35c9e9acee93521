// The virtual PBX's web API answers with JSON that the client reads as it comes: the reply
// envelope (result codes, masked logging) and the address-book service's records, pages,
// sources and per-item results. Any bytes must be read without a crash, and each record gives
// back every field it was made from.
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>

#include "vpbx/addressbook/addressbookreplies.h"
#include "vpbx/api/request.h"

#include <cstdint>
#include <cstdlib>

using namespace ks::vpbx;

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

/// The envelope as a real request reads it, without the network.
class Envelope : public api::Request
{
public:
    Envelope()
        : Request(nullptr)
    {
    }
    void Read(const QByteArray &body) { OnRequestFinished(body); }
    void ReadError(const QByteArray &body) { OnRequestError(500, QStringLiteral("error"), body); }
};

void walk(const ContactList &contacts)
{
    for (const IContactPtr &contact : contacts) {
        contact->GetName();
        contact->GetBirthday();
        contact->GetDefaultPhone();
        for (const IPhonePtr &phone : contact->GetPhones())
            phone->GetPhone();
        for (const IEmailPtr &email : contact->GetEmails())
            email->ToJson();
        require(contact->GetOrganization() != nullptr);
        contact->GetOrganization()->GetName();
        contact->ToJson();
    }
}

void readRecords(const QJsonObject &json)
{
    const addressbook::ContactsPagePtr contacts = addressbook::ContactsPageOf(json, 1);
    walk(contacts->contacts);
    const addressbook::OrganizationsPagePtr organizations = addressbook::OrganizationsPageOf(json);
    for (const IOrganizationPtr &organization : organizations->organizations)
        require(organization->ToJson() != QJsonObject());
    for (const IContactSourcePtr &source : addressbook::SourcesOf(json)) {
        source->GetName();
        source->GetTotalContacts();
    }
    const addressbook::ContactResults results = addressbook::ContactResultsOf(json);
    walk(results.returned);
    const QJsonValue result = json.value(QLatin1String("result"));
    require(results.codes.size() == (result.isArray() ? result.toArray().size() : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_vpbxjson";
    static char *argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);

    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        Envelope envelope;
        envelope.Read(body);
    }
    {
        Envelope envelope;
        envelope.ReadError(body);
    }
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QJsonObject json = document.object();
        readRecords(json);
        readRecords(json.value(QLatin1String("data")).toObject());
    }
    return 0;
}
