# Fuzz build: the whole tree configured with clang and -DKS_FUZZ=ON. Every
# tests/<lib>/fuzz folder declares its targets with ks_add_fuzzer; the target
# ks_fuzzers builds them all and scripts/fuzz.sh runs each for a bounded time.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KS_FUZZ needs clang++ (libFuzzer)")
endif()

# Coverage for every object a fuzzer reaches; the libFuzzer main only for the fuzzers.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# Line tables are all a report's stack needs; full debug information only slows the build.
# -O1, as fuzzing services build their targets: the inputs run nearly as fast as at -O2 and
# the tree builds in less time.
add_compile_options(-gline-tables-only -O1)

add_custom_target(ks_fuzzers)
set_property(GLOBAL PROPERTY KS_FUZZ_MANIFEST "")

# ks_add_fuzzer(NAME <name> SOURCES ... [LIBS ...] [DICT <file>] [CORPUS <folder>])
# Builds fuzz/fuzz_<name>; DICT and CORPUS are relative to the calling folder.
function(ks_add_fuzzer)
    cmake_parse_arguments(F "" "NAME;DICT;CORPUS" "SOURCES;LIBS" ${ARGN})
    set(target fuzz_${F_NAME})
    add_executable(${target} ${F_SOURCES})
    target_link_libraries(${target} PRIVATE ${F_LIBS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(ks_fuzzers ${target})
    set(dict "")
    if(F_DICT)
        set(dict ${CMAKE_CURRENT_SOURCE_DIR}/${F_DICT})
    endif()
    set(corpus "")
    if(F_CORPUS)
        set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
    endif()
    set_property(GLOBAL APPEND_STRING PROPERTY KS_FUZZ_MANIFEST "${target}|${dict}|${corpus}\n")
endfunction()

macro(ks_add_fuzz_folders)
    file(GLOB ks_fuzz_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/tests/*/fuzz)
    foreach(dir IN LISTS ks_fuzz_dirs)
        if(EXISTS ${dir}/CMakeLists.txt)
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
            add_subdirectory(${dir} fuzzers/${rel})
        endif()
    endforeach()
    get_property(manifest GLOBAL PROPERTY KS_FUZZ_MANIFEST)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/fuzzers.txt "${manifest}")
endmacro()
