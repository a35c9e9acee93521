/*
 * Registers the chat-folder view models, their factory and the classes they rest on with QML,
 * through wrapper structs that hold only registration macros and, for the two singletons, a static
 * create. The refusal messages give the intended path: QML asks the factory for a settings view
 * model, and that one for a folder editor. ChatsFoldersVM is shared through SingletonInstance, so
 * whichever object is set there first is the one that QML gets.
 */
#pragma once

#include <QtQml/qqml.h>

#include "models/folders/chatsfoldersvm.h"
#include "models/folders/chatssearchmodel.h"
#include "models/folders/foldercomposervm.h"
#include "models/folders/folderssettingsvm.h"
#include "models/glue/facade.h"
#include "qmlapp/singletoninstance.h"

// Solvek.Folders: the chat folders' tabs, settings and editors.
namespace QmlApp {

struct ChatsFoldersVMSingleton
{
    Q_GADGET
    QML_FOREIGN(ks::ChatsFoldersVM)
    QML_NAMED_ELEMENT(ChatsFoldersVM)
    QML_SINGLETON

public:
    /// The one a stand-in set, else the glue facade's.
    static ks::ChatsFoldersVM *create(QQmlEngine *, QJSEngine *engine)
    {
        Glue::Facade *facade = Glue::Facade::instance();
        if (!SingletonInstance<ks::ChatsFoldersVM>::get() && facade)
            SingletonInstance<ks::ChatsFoldersVM>::set(facade->chatsFoldersVM());
        // Without the glue (the demo): tabs that never initialize, so pages keep their lists.
        static ks::ChatsFoldersVM idle(nullptr, nullptr);
        // Still empty when there is no facade or it gave no view model. Once idle is set, later
        // calls find it and no longer ask the facade, so a real view model has to be available
        // before the first call.
        if (!SingletonInstance<ks::ChatsFoldersVM>::get())
            SingletonInstance<ks::ChatsFoldersVM>::set(&idle);
        return SingletonInstance<ks::ChatsFoldersVM>::create(engine, "ChatsFoldersVM");
    }
};

struct FoldersSettingsVMFactorySingleton
{
    Q_GADGET
    QML_FOREIGN(ks::FoldersSettingsFactory)
    QML_NAMED_ELEMENT(FoldersSettingsVMFactory)
    QML_SINGLETON

public:
    static ks::FoldersSettingsFactory *create(QQmlEngine *, QJSEngine *)
    {
        static ks::FoldersSettingsFactory factory;
        // An engine takes ownership of what a singleton factory returns unless told otherwise, and
        // deleting this function-local static would be invalid. Ownership is therefore set before
        // the pointer is handed over.
        QJSEngine::setObjectOwnership(&factory, QJSEngine::CppOwnership);
        return &factory;
    }
};

struct FoldersSettingsVMType
{
    Q_GADGET
    QML_FOREIGN(ks::FoldersSettingsVM)
    QML_NAMED_ELEMENT(FoldersSettingsVM)
    QML_UNCREATABLE("Use FoldersSettingsVMFactory.Make()")
};

struct FolderComposerVMType
{
    Q_GADGET
    QML_FOREIGN(ks::FolderComposerVM)
    QML_NAMED_ELEMENT(FolderComposerVM)
    QML_UNCREATABLE("Use FoldersSettingsVM.MakeFolderEditor()")
};

struct FolderType
{
    Q_GADGET
    QML_FOREIGN(ks::Folder)
    QML_NAMED_ELEMENT(Folder)
    QML_UNCREATABLE("Folders come from the folder lists")
};

struct ChatsSearchModelType
{
    Q_GADGET
    QML_FOREIGN(ks::ChatsSearchModel)
    QML_ANONYMOUS
};

/// A list of items under the one role "item", such as the folder tabs' folders.
struct FoldersReactiveListType
{
    Q_GADGET
    QML_FOREIGN(ks::ReactiveListViewModel)
    QML_NAMED_ELEMENT(ReactiveListViewModel)
    QML_UNCREATABLE("The folder view models make their lists.")
};

struct FoldersAbstractListViewType
{
    Q_GADGET
    QML_FOREIGN(ks::AbstractListViewModel)
    QML_ANONYMOUS
};

struct FoldersProxyBaseType
{
    Q_GADGET
    QML_FOREIGN(Models::ConversationListProxyModelBase)
    QML_ANONYMOUS
};

// A Qt Core class without a QML name: registering it lets QML tools resolve the members that
// proxies inherit from it.
struct FoldersSortFilterProxyType
{
    Q_GADGET
    QML_FOREIGN(QSortFilterProxyModel)
    QML_ANONYMOUS
};

} // namespace QmlApp
