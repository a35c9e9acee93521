# QML modules of the client. Every module is one folder whose path equals its URI
# (src/apps/client/qml/Kavro/Theme holds Kavro.Theme), or a feature library's qml/ folder
# beside its C++ (src/libs/composer/qml holds Solvek.Composer), and one library made by
# ks_add_qml_module, so that:
#  - its files land under "qrc:/qml/<URI as path>", found through the import path "qrc:/qml";
#  - its QML is compiled ahead of time by qmlcachegen (nothing is parsed at start-up; the
#    sanitized test tree keeps to byte code);
#  - its native types are registered by the module itself, from the declarations in its
#    SOURCES, and the module's qmldir and type information land under <build>/qml for
#    qmllint, qmlls and qmlcachegen.
#
# How a native type reaches QML. It is declared, never registered by hand:
#  - A class of ours that a module compiles carries the macros in its own header:
#    QML_ELEMENT (or QML_NAMED_ELEMENT(Name)) for a type pages create,
#    QML_UNCREATABLE("reason") for one they only name, QML_SINGLETON for a singleton.
#  - A class of a lower library (settings, web API, chat, libsolvek), which must not depend
#    on QtQml, gets a small declaration in src/libs/qmlapp/qmlapp/qmltypes/<module>types.h:
#        struct ProfileSettingsSingleton {
#            Q_GADGET
#            QML_FOREIGN(ProfileSettings)
#            QML_NAMED_ELEMENT(ProfileSettings)
#            QML_SINGLETON
#        public:
#            static ProfileSettings *create(QQmlEngine *, QJSEngine *engine)
#            { return QmlApp::SingletonInstance<ProfileSettings>::create(engine, "ProfileSettings"); }
#        };
#    (an enumeration namespace: a Q_NAMESPACE namespace with QML_FOREIGN_NAMESPACE). The
#    library's CMakeLists calls qt_extract_metatypes(<target>) so the declaration finds the
#    class, and the header goes into the module's SOURCES.
#  - A singleton that hands out a service object (not one new object per engine) takes its
#    instance from QmlApp::SingletonInstance<T> (qmlapp/singletoninstance.h). Whoever owns
#    the object fills that holder before the engine loads QML: initQmlApp fills it from the
#    QmlApp::ClientContext the program passes; the stand-ins (ksqmlstandins) fill the same
#    holders for the demo and the Quick Test runners. The object stays C++'s (no engine
#    deletes it); a holder left empty makes the singleton fail with a warning that names it.
#  - Only what cannot be declared is registered in QmlApp::registerTypes (objects of classes
#    the QML tree does not link, made at run time by the hub).
#
# Every module is a static library. One with SOURCES (native types) is linked whole into each
# program: its declarations name classes of static libraries and read holders that must exist
# once per program, so a shared module would carry its own copies. The modules of QML alone
# go whole into one shared library, loaded as one (a library the loader maps, binds and
# searches instead of one per module).
include_guard(GLOBAL)
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)
set_property(GLOBAL PROPERTY KS_QML_MODULE_TARGETS "")

# ks_add_qml_module(<target> URI <uri> [QML_FILES ...] [SINGLETONS ...] [SCRIPTS ...]
#                   [RESOURCES ...] [SOURCES ...] [LIBS ...] [IMPORTS ...])
# QML_FILES, SINGLETONS and SCRIPTS are relative to the module's folder (the caller's).
# SINGLETONS are QML singletons ("pragma Singleton"); SCRIPTS are JavaScript libraries, named
# by the QT_QML_SOURCE_TYPENAME set on them. SOURCES hold the native types' declarations
# (see above) and LIBS the libraries of their classes. IMPORTS become the qmldir's imports (a
# style's fall-back controls).
function(ks_add_qml_module target)
    cmake_parse_arguments(M "" "URI" "QML_FILES;SINGLETONS;SCRIPTS;RESOURCES;SOURCES;LIBS;IMPORTS" ${ARGN})
    if(M_SINGLETONS)
        set_source_files_properties(${M_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
    set(dependencies "")
    qt_add_library(${target} STATIC)
    if(M_SOURCES)
        # Native types name Qt Quick's (a window, an item) in their members.
        set(dependencies DEPENDENCIES QtQuick)
    else()
        # QML alone: ksqml gathers every such module into one shared library.
        set_property(TARGET ${target} PROPERTY KS_QML_FILES_ONLY TRUE)
    endif()
    qt_add_qml_module(${target}
        URI ${M_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qml
        NO_PLUGIN
        QML_FILES ${M_QML_FILES} ${M_SINGLETONS} ${M_SCRIPTS}
        RESOURCES ${M_RESOURCES}
        SOURCES ${M_SOURCES}
        IMPORTS ${M_IMPORTS}
        ${dependencies})
    target_link_libraries(${target} PRIVATE Qt6::Qml Qt6::Quick ${M_LIBS})
    if(KS_SANITIZE)
        # The sanitized test tree compiles its QML to byte code only. The C++ that qmlcachegen
        # writes for typed bindings was the bulk of a page module's build under the sanitizers,
        # and the engine runs the byte code of any function it did not compile anyway.
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
    # The generated registration includes each declaration header by its file name.
    foreach(source IN LISTS M_SOURCES)
        get_filename_component(folder ${source} DIRECTORY ABSOLUTE)
        target_include_directories(${target} PRIVATE ${folder})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY KS_QML_MODULE_TARGETS ${target})
endfunction()
