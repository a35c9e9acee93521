# Compiler set-up shared by every target: ccache, warnings, sanitizers, include roots.

include(KsIncludeRoots)

find_program(KS_CCACHE ccache)
if(KS_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${KS_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${KS_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(KS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Line tables are all a sanitizer report needs; full debug information of Qt's
    # templates doubles the size of every object and the time to link it.
    add_compile_options(-g1)
endif()

# mold links the many test programs several times faster than the default linker.
find_program(KS_MOLD mold)
if(KS_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Qt's headers are the bulk of every translation unit; share them.
function(ks_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
        <QtCore/QSharedPointer> <QtCore/QTextStream> <QtCore/QDateTime>)
endfunction()
