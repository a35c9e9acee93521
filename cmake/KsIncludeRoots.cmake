# Include roots: every library exports one folder that holds nothing but a folder named
# after the library, so its headers are included as <name>/<path>.h and a target sees
# only the headers of what it links; an include of a library it does not link (a layer
# pointing up) fails to compile. kscommon's root also holds the generated ksidentity/ folder
# (KsIdentity.cmake), which every target sees through it.

# ks_include_root(<target> <name> [SOURCE <folder>]): makes the calling source folder (or the
# folder given) the target's headers under <name>/, through a link in the build tree.
function(ks_include_root target name)
    cmake_parse_arguments(R "" "SOURCE" "" ${ARGN})
    if(NOT R_SOURCE)
        set(R_SOURCE ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${R_SOURCE} ${root}/${name} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# ks_export_header(<target> <name>): a shared library's export macro (<TARGET>_EXPORT, in the
# generated <name>/<target>_export.h). What it does not mark stays inside the library.
include(GenerateExportHeader)
function(ks_export_header target name)
    set(root ${CMAKE_BINARY_DIR}/include/${target}-export)
    generate_export_header(${target} EXPORT_FILE_NAME ${root}/${name}/${target}_export.h)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
