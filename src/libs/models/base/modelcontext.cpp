/*
 * Holds one context for the whole process and passes it to objects that QML makes: classBegin
 * looks it up and componentComplete hands it on. The remaining methods are defaults that do
 * nothing or report nothing.
 */
#include "models/base/modelcontext.h"

#include <QtQml/QQmlEngine>

#include "common/logger/logger.h"

namespace Models {

ModelContext::~ModelContext() = default;

void ModelContext::followSignIn(Glue::Facade &) const { }

QSharedPointer<ks::vpbx::IVPBX> ModelContext::vpbx() const
{
    return {};
}

bool ModelContext::isChatRegistered() const
{
    return false;
}

bool ModelContext::isLoggedIn() const
{
    return false;
}

void ModelContext::showTitledError(const QString &, const QString &) const { }

void ModelContext::showInfo(const QString &, const QString &, std::function<void()>) const { }

void ModelContext::startStorage(QThread *) const { }

ConversationListSortFilterProxyModel *ModelContext::newMainChatList(QObject *) const
{
    return nullptr;
}

QPointer<ModelContext> &ModelContext::provided()
{
    // A guarded pointer, so deleting the context leaves null here instead of a dangling address.
    static QPointer<ModelContext> context;
    return context;
}

void ModelContext::provide(ModelContext *context)
{
    provided() = context;
}

ModelContext *ModelContext::of(const QObject *object)
{
    // Every engine of the process hands out the one context; an object no engine made has none.
    return object && qmlEngine(object) ? provided().data() : nullptr;
}

void ContextAttached::classBegin()
{
    // ContextAttached is no QObject itself; the cast crosses over to the QObject base of the same
    // object and gives null when there is none.
    const auto *object = dynamic_cast<const QObject *>(this);
    m_context = ModelContext::of(object);
    if (!m_context && object) {
        static const char *const category = "models.context";
        KS_LOG_TO(category, common::logger::Warning)
            << object->metaObject()->className()
            << " made by QML has no client context: it works on nothing";
    }
}

void ContextAttached::componentComplete()
{
    // Passes null if the context was deleted since classBegin.
    attachContext(m_context);
}

} // namespace Models
