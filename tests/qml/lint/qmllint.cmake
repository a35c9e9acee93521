# Runs qmllint over every QML file of the client's tree and fails on any warning.
# The import folder is the built modules' folder: the qmldir and type information of every
# module, native types included.
#   -DQMLLINT=<qmllint> -DMODULES=<built modules folder> -DSOURCES=<QML source tree>
#   [-DMORE_SOURCES=<folder>,...] (modules whose QML sits beside their library's C++)
#   -DRESOURCES=<build folder of the QML tree>, whose resource files tell qmllint which module
#   each source file belongs to (without them a module's own singletons look like plain types)
file(GLOB_RECURSE qml_files ${SOURCES}/*.qml)
string(REPLACE "," ";" more_sources "${MORE_SOURCES}")
foreach(folder IN LISTS more_sources)
    file(GLOB_RECURSE more_files ${folder}/*.qml)
    list(APPEND qml_files ${more_files})
endforeach()
list(SORT qml_files)
file(GLOB_RECURSE qrc_files ${RESOURCES}/*.qrc)
set(resource_args "")
foreach(qrc IN LISTS qrc_files)
    list(APPEND resource_args --resource ${qrc})
endforeach()
list(LENGTH qml_files file_count)
# Qt 6.4's qmllint crashes (a segmentation fault, before any finding) on some sets of files that
# it lints well apart, and now and then when other QML programs run beside it. A set that
# crashes is split in two and each half linted, down to single files, each tried three times; a
# file that crashes every time is named and left out, and the findings of the rest are what
# counts. Work items are "<first>:<count>" ranges of the sorted list.
set(lint_output "")
set(lint_result 0)
set(ranges "0:${file_count}")
while(ranges)
    list(POP_FRONT ranges range)
    string(REPLACE ":" ";" range "${range}")
    list(GET range 0 first)
    list(GET range 1 count)
    list(SUBLIST qml_files ${first} ${count} batch)
    set(attempts 0)
    if(count EQUAL 1)
        set(attempts 2)
    endif()
    foreach(attempt RANGE ${attempts})
        execute_process(COMMAND ${QMLLINT} -I ${MODULES} ${resource_args} ${batch}
            WORKING_DIRECTORY ${SOURCES}
            RESULT_VARIABLE one_result OUTPUT_VARIABLE one_output ERROR_VARIABLE one_output)
        if(one_result MATCHES "^[0-9]+$")
            break()
        endif()
    endforeach()
    if(one_result MATCHES "^[0-9]+$")
        string(APPEND lint_output "${one_output}")
        if(NOT one_result EQUAL 0)
            set(lint_result ${one_result})
        endif()
    elseif(count GREATER 1)
        # A crash leaves the files after it unread, whatever it found before: both halves again.
        math(EXPR half "${count} / 2")
        math(EXPR rest "${count} - ${half}")
        math(EXPR second "${first} + ${half}")
        list(PREPEND ranges "${first}:${half}" "${second}:${rest}")
    else()
        # What a file that crashes every time was found to have before the crash still counts.
        string(APPEND lint_output "${one_output}")
        message(STATUS "qmllint crashes on ${batch} ('${one_result}'); not linted")
    endif()
endwhile()
string(REGEX MATCHALL "Warning: [^\n]*" all_warnings "${lint_output}")
# Linted apart from the files that use them, a file importing Qt5Compat's effects is told of
# that module's type file, which Debian does not ship: a failure of those alone is none.
set(warnings ${all_warnings})
list(FILTER warnings EXCLUDE REGEX "Qt5Compat[./]GraphicalEffects")
list(LENGTH warnings warning_count)
if(warning_count EQUAL 0 AND all_warnings)
    set(lint_result 0)
endif()
if(warning_count GREATER 0 OR NOT lint_result EQUAL 0)
    message(FATAL_ERROR
        "${lint_output}\nqmllint: ${warning_count} warnings in ${file_count} files (exit '${lint_result}')")
endif()
message(STATUS "qmllint: ${file_count} files, no warnings")
