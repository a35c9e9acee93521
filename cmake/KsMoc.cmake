# AUTOMOC set-up shared by every target.
#
# moc follows every #include it can resolve, and AUTOMOC hands it the compiler's own include
# paths too, so each run also re-reads the standard library's headers behind Qt's: three
# quarters of its time. Nothing in them concerns moc (Qt's headers, which declare meta-types
# and moc includes, stay on the path), so every target's moc runs through a launcher that
# drops exactly the compiler's implicit include folders.

function(_ks_moc_launcher out)
    get_target_property(moc Qt6::moc LOCATION)
    set(dir ${CMAKE_BINARY_DIR}/ks_moc)
    set(cases "")
    foreach(implicit IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        string(APPEND cases "    '-I${implicit}') continue ;;\n")
    endforeach()
    file(WRITE ${dir}/moc.in "#!/bin/sh
# moc without the compiler's implicit include paths (see cmake/KsMoc.cmake).
for arg do
    shift
    case \$arg in
${cases}    esac
    set -- \"\$@\" \"\$arg\"
done
exec '${moc}' \"\$@\"
")
    file(COPY_FILE ${dir}/moc.in ${dir}/moc ONLY_IF_DIFFERENT)
    file(CHMOD ${dir}/moc PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(${out} ${dir}/moc PARENT_SCOPE)
endfunction()

# AUTOMOC compiles the moc code of a target's headers in one source of its own, even when no
# header needs moc and the source is empty; then the precompiled header is all it would read.
function(_ks_moc_skip_empty_pch target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(h|hh|hpp|hxx)$" OR source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
        if(NOT EXISTS ${source})
            return() # generated: it may need moc
        endif()
        file(STRINGS ${source} moc_lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(moc_lines)
            return()
        endif()
    endforeach()
    get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
    if(NOT autogen_dir)
        get_target_property(binary_dir ${target} BINARY_DIR)
        set(autogen_dir ${binary_dir}/${target}_autogen)
    endif()
    set_source_files_properties(${autogen_dir}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(_ks_moc_targets_in dir launcher)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        # The object libraries Qt makes for a module's compiled QML and resources hold
        # generated code only, which never needs moc: no scan, no empty moc source to build.
        if(target MATCHES "_(qmlcache|resources_[0-9]+)$")
            set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
            continue()
        endif()
        get_target_property(automoc ${target} AUTOMOC)
        get_target_property(own ${target} AUTOMOC_EXECUTABLE)
        if(automoc AND NOT own AND launcher)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${launcher})
        endif()
        if(automoc)
            _ks_moc_skip_empty_pch(${target})
        endif()
    endforeach()
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        _ks_moc_targets_in(${child} "${launcher}")
    endforeach()
endfunction()

# Runs once every folder is read (deferred from the top-level folder).
function(ks_moc_finalize)
    set(launcher "")
    if(KS_FAST_MOC AND TARGET Qt6::moc AND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        _ks_moc_launcher(launcher)
    endif()
    _ks_moc_targets_in(${CMAKE_SOURCE_DIR} "${launcher}")
endfunction()

option(KS_FAST_MOC "Run moc without the compiler's implicit include paths (faster)" ON)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ks_moc_finalize)
