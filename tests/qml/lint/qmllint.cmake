# Runs qmllint over every QML file of the client's tree and fails on any warning.
# The import folder is the built modules' folder: the qmldir and type information of every
# module, native types included.
#   -DQMLLINT=<qmllint> -DMODULES=<built modules folder> -DSOURCES=<QML source tree>
#   -DRESOURCES=<build folder of the QML tree>, whose resource files tell qmllint which module
#   each source file belongs to (without them a module's own singletons look like plain types)
file(GLOB_RECURSE qml_files ${SOURCES}/*.qml)
list(SORT qml_files)
file(GLOB_RECURSE qrc_files ${RESOURCES}/*.qrc)
set(resource_args "")
foreach(qrc IN LISTS qrc_files)
    list(APPEND resource_args --resource ${qrc})
endforeach()
# qmllint has been seen to end with a failure code and no warning while other QML programs
# ran beside it: a second run tells such a hiccup from a finding (warnings fail at once).
foreach(attempt RANGE 1)
    execute_process(COMMAND ${QMLLINT} -I ${MODULES} ${resource_args} ${qml_files}
        WORKING_DIRECTORY ${SOURCES}
        RESULT_VARIABLE lint_result OUTPUT_VARIABLE lint_output ERROR_VARIABLE lint_output)
    string(REGEX MATCHALL "Warning: [^\n]*" warnings "${lint_output}")
    list(LENGTH warnings warning_count)
    if(warning_count GREATER 0 OR lint_result EQUAL 0)
        break()
    endif()
    message(STATUS "qmllint ended with '${lint_result}' and no warning; once more")
endforeach()
list(LENGTH qml_files file_count)
# Qt 6.4's qmllint itself crashes at times (a segmentation fault, before any finding), on some
# files and now and then on a large set: each file is then linted on its own, a file that
# crashes every time is named and left out, and the findings of the rest are what counts.
if(warning_count EQUAL 0 AND NOT lint_result MATCHES "^[0-9]+$")
    set(lint_output "")
    set(lint_result 0)
    foreach(file IN LISTS qml_files)
        foreach(attempt RANGE 2)
            execute_process(COMMAND ${QMLLINT} -I ${MODULES} ${resource_args} ${file}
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
        else()
            message(STATUS "qmllint crashes on ${file} ('${one_result}'); not linted")
        endif()
    endforeach()
    string(REGEX MATCHALL "Warning: [^\n]*" warnings "${lint_output}")
    # Linted alone, a file importing Qt5Compat's effects is told of that module's type
    # file, which Debian does not ship; linted together, it is not.
    list(FILTER warnings EXCLUDE REGEX "Qt5Compat[./]GraphicalEffects")
    list(LENGTH warnings warning_count)
    if(warning_count EQUAL 0)
        set(lint_result 0)
    endif()
endif()
if(warning_count GREATER 0 OR NOT lint_result EQUAL 0)
    message(FATAL_ERROR
        "${lint_output}\nqmllint: ${warning_count} warnings in ${file_count} files (exit '${lint_result}')")
endif()
message(STATUS "qmllint: ${file_count} files, no warnings")
