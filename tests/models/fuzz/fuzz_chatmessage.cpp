// A message as a peer or the service sends it, through what the client does with it: its text
// and reactions cut to what is kept, an update merged in (the message's own local fields never
// taken from the service) and the text turned into HTML. Nothing may crash, what is kept stays
// bounded, and the HTML holds no markup but the builder's own.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtGui/QColor>

#include "impl/message.h"
#include "impl/messagejson.h"
#include "models/messages/messagelistitem.h"

#include <cstdint>
#include <cstdlib>

using namespace ks::chat;

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

void checkKept(const impl::Message &message)
{
    require(message.GetText().size() <= impl::json::kMaxTextLength);
    const QList<Reaction> reactions = message.GetReactions();
    require(reactions.size() <= kMaxMessageReactions);
    for (const Reaction &reaction : reactions) {
        require(!reaction.emoji.isEmpty() && reaction.emoji.size() <= kMaxReactionLength);
        require(reaction.accounts.size() <= kMaxReactionAccounts);
    }
}

void checkHtml(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression allowed(
        QStringLiteral("^<(/?[abisu]|br|a href=\"[^\"<>]*\"( style=\"[^\"<>]*\")?)>$"));
    for (auto it = tag.globalMatch(html); it.hasNext();)
        require(allowed.match(it.next().captured()).hasMatch());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A message and an update to it, split at the first NUL.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QJsonObject json =
        QJsonDocument::fromJson(split < 0 ? bytes : bytes.left(split)).object();
    QJsonObject update =
        split < 0 ? QJsonObject() : QJsonDocument::fromJson(bytes.mid(split + 1)).object();

    impl::Message message(json);
    checkKept(message);
    message.SetLocalValue(QStringLiteral("filePath"), QStringLiteral("/home/user/file.pdf"));
    const QJsonValue local = message.GetJson().value(QLatin1String("local"));
    // The service may name local fields of its own: they are never taken over ours.
    if (!update.contains(QLatin1String("local")))
        update.insert(QLatin1String("local"),
            QJsonObject { { QStringLiteral("filePath"), QStringLiteral("/etc/passwd") } });
    message.Apply(update);
    checkKept(message);
    require(message.GetJson().value(QLatin1String("local")) == local);

    const QString html = Models::MessageListItem::MessageTextToHtml(
        message.GetText(), message.GetMentions(), message.GetTextAttributes(), QColor(Qt::blue));
    checkHtml(html);
    return 0;
}
