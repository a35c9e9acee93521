# Test programs. Test names are <lib>.<area> so `ctest -R '^<lib>'` runs one library's tests.

# Qt defines each test program's own source and build folder for QFINDTESTDATA, which these
# tests do not use (they read KS_TEST_SOURCE_DIR); with them no two test folders could share
# a precompiled header.
if(TARGET Qt6::Test)
    get_target_property(_ks_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER _ks_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS "${_ks_test_definitions}")
endif()

# ks_test_scenegraph_lsan(<test>): the shared leak suppressions plus those of Qt's scene graph,
# for a test whose program (or a client it starts) shows a Qt Quick window.
file(READ ${CMAKE_SOURCE_DIR}/tests/lsan.supp _ks_lsan_shared)
file(READ ${CMAKE_SOURCE_DIR}/tests/qml/lsan-scenegraph.supp _ks_lsan_scenegraph)
set(KS_SCENEGRAPH_LSAN ${CMAKE_BINARY_DIR}/tests/lsan-scenegraph.supp)
file(WRITE ${KS_SCENEGRAPH_LSAN} "${_ks_lsan_shared}${_ks_lsan_scenegraph}")
function(ks_test_scenegraph_lsan test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${KS_SCENEGRAPH_LSAN}")
endfunction()

function(_ks_register_test name target)
    cmake_parse_arguments(R "" "TIMEOUT" "ARGS;ENVIRONMENT" ${ARGN})
    add_test(NAME ${name} COMMAND ${target} ${R_ARGS})
    if(NOT R_TIMEOUT)
        set(R_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${R_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KS_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};KS_BINARY_DIR=${CMAKE_BINARY_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;${R_ENVIRONMENT}")
    set_property(GLOBAL PROPERTY KS_TEST_TARGET_${name} ${target})
    set_property(GLOBAL PROPERTY KS_TEST_ARGS_${name} "${R_ARGS}")
    string(REGEX REPLACE "\\..*$" "" lib ${name})
    set_property(GLOBAL APPEND PROPERTY KS_TESTS_OF_${lib} ${name})
endfunction()

function(_ks_test_program target)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE Qt6::Test kstestsupport)
    # Fixtures of one library's tests are shared with others as <folder>/<file>.h.
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# ks_add_test(NAME <lib>.<area> SOURCES ... [LIBS ...] [ENVIRONMENT ...] [TIMEOUT s])
# Builds one Qt Test program of its own and registers it with CTest under NAME.
function(ks_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    string(REPLACE "." "_" target "tst_${T_NAME}")
    _ks_test_program(${target} ${T_SOURCES})
    target_link_libraries(${target} PRIVATE ${T_LIBS})
    # Qt's core headers only: the combined programs' header also redefines QTEST_MAIN.
    ks_precompile_qt(${target})
    _ks_register_test(${T_NAME} ${target} TIMEOUT ${T_TIMEOUT} ENVIRONMENT ${T_ENVIRONMENT})
endfunction()

# QtTest's headers read QT_WIDGETS_LIB, so the combined test programs share one of two
# precompiled headers: with or without Qt Widgets among their usage requirements.
function(_ks_uses_widgets out)
    set(pending ${ARGN})
    set(seen "")
    set(found OFF)
    while(pending)
        list(POP_FRONT pending lib)
        if(lib IN_LIST seen OR lib MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET ${lib})
            continue()
        endif()
        list(APPEND seen ${lib})
        if(lib STREQUAL "Qt6::Widgets")
            set(found ON)
            break()
        endif()
        get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
        if(deps)
            list(APPEND pending ${deps})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_ks_precompile_test program)
    set(headers ${CMAKE_SOURCE_DIR}/tests/support/testentry.h ${KS_QT_PCH_HEADERS}
        <QtCore/QDir> <QtCore/QFile>)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_precompile_headers(${program} PRIVATE ${headers})
        return()
    endif()
    _ks_uses_widgets(widgets ${ARGN})
    if(widgets)
        ks_pch_owner(kspch_test_widgets HEADERS ${headers} LIBS kstestsupport Qt6::Widgets)
        target_precompile_headers(${program} REUSE_FROM kspch_test_widgets)
    else()
        ks_pch_owner(kspch_test HEADERS ${headers} LIBS kstestsupport)
        target_precompile_headers(${program} REUSE_FROM kspch_test)
    endif()
endfunction()

# ks_add_test_folder(<lib> LIBS ... [STANDALONE <area>...])
# Every tst_<area>.cpp in the calling folder becomes the test <lib>.<area>. The sources
# that use QTest's QTEST_MAIN family are built into one program, tst_<lib>, over one
# precompiled header (with KS_UNITY_BUILD, in batches of several sources per translation
# unit), and each test runs it with its area as the first argument (parsing
# Qt's headers and linking once per folder instead of once per area). A source with a
# main() of its own, or an area listed in STANDALONE, is a program tst_<lib>_<area> of its
# own. Every sub-folder <area>/ holding tst_*.cpp becomes one program <lib>.<area> made of
# all the sources in that sub-folder. ks_test_target() names the program behind a test.
function(ks_add_test_folder lib)
    cmake_parse_arguments(F "" "" "LIBS;STANDALONE" ${ARGN})
    file(GLOB singles CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    set(combined_sources "")
    set(combined_areas "")
    foreach(src IN LISTS singles)
        get_filename_component(stem ${src} NAME_WE)
        string(REGEX REPLACE "^tst_" "" area ${stem})
        file(READ ${src} content)
        if(area IN_LIST F_STANDALONE OR NOT content MATCHES "QTEST_(GUILESS_|APPLESS_)?MAIN\\(")
            ks_add_test(NAME ${lib}.${area} SOURCES ${src} LIBS ${F_LIBS})
        else()
            list(APPEND combined_sources ${src})
            list(APPEND combined_areas ${area})
        endif()
    endforeach()
    if(combined_sources)
        string(REPLACE "." "_" program "tst_${lib}")
        # The folder's own fixtures, so that moc sees their classes.
        file(GLOB fixtures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        _ks_test_program(${program} ${combined_sources} ${fixtures} $<TARGET_OBJECTS:kstestmain>)
        target_link_libraries(${program} PRIVATE ${F_LIBS})
        # Several sources per translation unit: the templates they share (QTest's
        # comparisons, containers, signal spies) are instantiated and compiled once.
        if(KS_UNITY_BUILD)
            set_target_properties(${program} PROPERTIES UNITY_BUILD_BATCH_SIZE 24)
        endif()
        _ks_precompile_test(${program} ${F_LIBS})
        foreach(area IN LISTS combined_areas)
            _ks_register_test(${lib}.${area} ${program} ARGS ${area})
        endforeach()
    endif()
    file(GLOB subdirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(dir IN LISTS subdirs)
        # A sub-folder with a CMakeLists.txt of its own is a test folder of its own
        # (ks_add_test_folder(<lib>.<folder> ...) there gives <lib>.<folder>.<area>).
        if(IS_DIRECTORY ${dir} AND NOT EXISTS ${dir}/CMakeLists.txt)
            file(GLOB_RECURSE mains CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
            if(mains)
                get_filename_component(area ${dir} NAME)
                file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
                ks_add_test(NAME ${lib}.${area} SOURCES ${sources} LIBS ${F_LIBS})
            endif()
        endif()
    endforeach()
endfunction()

# ks_test_target(<out-var> <lib>.<area>): the program target that runs that test, for
# target properties a test needs (resources, compile definitions, dependencies).
function(ks_test_target out name)
    get_property(target GLOBAL PROPERTY KS_TEST_TARGET_${name})
    if(NOT target)
        message(FATAL_ERROR "No test ${name}")
    endif()
    set(${out} ${target} PARENT_SCOPE)
endfunction()

# ks_add_test_variants(<lib> SUFFIX <suffix> ENVIRONMENT ... [EXCEPT <area>...])
# Registers every test of <lib> registered so far a second time, as <lib>.<area>.<suffix>,
# running the same program with the extra environment (e.g. another back end behind the
# same suite).
function(ks_add_test_variants lib)
    cmake_parse_arguments(V "" "SUFFIX;TIMEOUT" "ENVIRONMENT;EXCEPT" ${ARGN})
    get_property(tests GLOBAL PROPERTY KS_TESTS_OF_${lib})
    foreach(name IN LISTS tests)
        string(REGEX REPLACE "^[^.]*\\." "" area ${name})
        if(area IN_LIST V_EXCEPT OR area MATCHES "\\.")
            continue()
        endif()
        get_property(target GLOBAL PROPERTY KS_TEST_TARGET_${name})
        get_property(args GLOBAL PROPERTY KS_TEST_ARGS_${name})
        _ks_register_test(${name}.${V_SUFFIX} ${target} ARGS ${args} TIMEOUT ${V_TIMEOUT}
            ENVIRONMENT ${V_ENVIRONMENT})
    endforeach()
endfunction()

# ks_tests_share_instance_markers(<test>...): the programs of these tests take or watch the
# user's single-instance markers (the client's, the watchdog's, the installer's, the
# updater's), which are one per user: run side by side they would see each other's, so CTest
# runs them one at a time.
function(ks_tests_share_instance_markers)
    set_property(TEST ${ARGN} APPEND PROPERTY RESOURCE_LOCK ks-instance-markers)
endfunction()
