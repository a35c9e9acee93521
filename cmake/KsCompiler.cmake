# Compiler set-up shared by every target: ccache, warnings, sanitizers, include roots.

include(KsIncludeRoots)
include(KsMoc)

find_program(KS_CCACHE ccache)
if(KS_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${KS_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${KS_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Batches of sources per translation unit: the headers they share beyond the precompiled ones
# are parsed, and the inline code and templates they share are compiled (with the sanitizers'
# instrumentation), once per batch instead of once per source. A source whose file-local names
# clash with another's in its batch opts out with SKIP_UNITY_BUILD_INCLUSION. Batches of 32
# (24 for a test program) cost a fifth less CPU than 16 (12) in the instrumented tree.
if(KS_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 32)
    # Each batched source's own name, for what must stay file-local (the logger's category).
    set(CMAKE_UNITY_BUILD_UNIQUE_ID KS_UNITY_ID)
endif()

if(KS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # Checks that cost a fifth of every compile (and of the run) for what AddressSanitizer
    # already reports (a null dereference is its SEGV, a call on a destroyed object its
    # use-after-free) or what this code does not do (misaligned or wrapping pointers).
    add_compile_options(-fno-sanitize=vptr,null,nonnull-attribute,returns-nonnull-attribute,alignment,pointer-overflow)
    add_link_options(-fsanitize=address,undefined)
    # Line tables are all a sanitizer report needs; full debug information of Qt's
    # templates doubles the size of every object and the time to link it.
    add_compile_options(-g1)
    # GCC collects its garbage whenever its heap has grown past this since the last time (128 MiB
    # by default); an instrumented unit of Qt's templates crosses that many times. At 512 MiB a
    # compile costs 5-15% less CPU for about a tenth more memory.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(--param=ggc-min-heapsize=524288)
    endif()
endif()

# A library's calls to its own functions are bound when it is linked, not looked up by the
# loader in each of the hundred-odd libraries the client loads (most of the loader's work at
# start). Data stays interposable, so statics that several libraries share stay one object.
add_link_options("$<$<IN_LIST:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY;MODULE_LIBRARY>:LINKER:-Bsymbolic-functions>")

# mold links the many test programs several times faster than the default linker.
find_program(KS_MOLD mold)
if(KS_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Qt's headers are the bulk of every translation unit; share them. With GCC every target reuses
# one precompiled header: one build of it instead of one per target, and one file of ~100 MB
# on disk instead of dozens. GCC takes it in any target that defines at least what it was
# built with (QT_CORE_LIB) and otherwise warns (-Winvalid-pch) and parses the headers itself.
set(KS_QT_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QSharedPointer> <QtCore/QTextStream> <QtCore/QDateTime>)

# ks_pch_owner(<name> <headers...> LIBS <libs...>): an object library that only builds the
# precompiled header of those headers, compiled with the usage requirements of LIBS.
function(ks_pch_owner name)
    cmake_parse_arguments(P "" "" "HEADERS;LIBS" ${ARGN})
    if(TARGET ${name})
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// The precompiled header's owner has no code of its own.\n")
    endif()
    add_library(${name} OBJECT ${source})
    target_link_libraries(${name} PRIVATE ${P_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()

function(ks_precompile_qt target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        ks_pch_owner(kspch_qt HEADERS ${KS_QT_PCH_HEADERS} LIBS Qt6::Core)
        target_precompile_headers(${target} REUSE_FROM kspch_qt)
    else()
        # clang refuses a precompiled header built with other macro definitions.
        target_precompile_headers(${target} PRIVATE ${KS_QT_PCH_HEADERS})
    endif()
endfunction()
