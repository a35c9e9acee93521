# QML modules of the client. Every module is one folder whose path equals its URI
# (src/apps/client/qml/Kavro/Theme holds Kavro.Theme) and one shared library made by
# ks_add_qml_module, so that:
#  - its files land under "qrc:/qml/<URI as path>", found through the import path "qrc:/qml";
#  - its QML is compiled ahead of time by qmlcachegen (nothing is parsed at start-up);
#  - the module's qmldir and type information land under <build>/qml for qmllint.
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)
set_property(GLOBAL PROPERTY KS_QML_MODULE_TARGETS "")

# ks_add_qml_module(<target> URI <uri> [QML_FILES ...] [SINGLETONS ...] [SCRIPTS ...]
#                   [RESOURCES ...] [SOURCES ...] [LIBS ...] [IMPORTS ...])
# QML_FILES, SINGLETONS and SCRIPTS are relative to the module's folder (the caller's).
# SINGLETONS are QML singletons ("pragma Singleton"); SCRIPTS are JavaScript libraries, named
# by the QT_QML_SOURCE_TYPENAME set on them. IMPORTS become the qmldir's imports (a style's
# fall-back controls).
function(ks_add_qml_module target)
    cmake_parse_arguments(M "" "URI" "QML_FILES;SINGLETONS;SCRIPTS;RESOURCES;SOURCES;LIBS;IMPORTS" ${ARGN})
    if(M_SINGLETONS)
        set_source_files_properties(${M_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
    qt_add_library(${target} SHARED)
    qt_add_qml_module(${target}
        URI ${M_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qml
        NO_PLUGIN
        QML_FILES ${M_QML_FILES} ${M_SINGLETONS} ${M_SCRIPTS}
        RESOURCES ${M_RESOURCES}
        SOURCES ${M_SOURCES}
        IMPORTS ${M_IMPORTS})
    target_link_libraries(${target} PRIVATE Qt6::Qml Qt6::Quick ${M_LIBS})
    set_property(GLOBAL APPEND PROPERTY KS_QML_MODULE_TARGETS ${target})
endfunction()
