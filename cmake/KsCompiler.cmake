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
endif()

# Qt's headers are the bulk of every translation unit; share them.
function(ks_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
        <QtCore/QSharedPointer> <QtCore/QTextStream> <QtCore/QDateTime>)
endfunction()
