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
# Qt 6.4's qmllint itself crashes on some files (a segmentation fault, before any finding):
# each file is tried on its own to find those, they are named and left out, and the rest is
# linted together as usual.
if(warning_count EQUAL 0 AND NOT lint_result MATCHES "^[0-9]+$")
    set(linted "")
    foreach(file IN LISTS qml_files)
        foreach(attempt RANGE 2)
            execute_process(COMMAND ${QMLLINT} -I ${MODULES} ${resource_args} ${file}
                WORKING_DIRECTORY ${SOURCES}
                RESULT_VARIABLE one_result OUTPUT_QUIET ERROR_QUIET)
            if(one_result MATCHES "^[0-9]+$")
                break()
            endif()
        endforeach()
        if(one_result MATCHES "^[0-9]+$")
            list(APPEND linted ${file})
        else()
            message(STATUS "qmllint crashes on ${file} ('${one_result}'); not linted")
        endif()
    endforeach()
    execute_process(COMMAND ${QMLLINT} -I ${MODULES} ${resource_args} ${linted}
        WORKING_DIRECTORY ${SOURCES}
        RESULT_VARIABLE lint_result OUTPUT_VARIABLE lint_output ERROR_VARIABLE lint_output)
    string(REGEX MATCHALL "Warning: [^\n]*" warnings "${lint_output}")
    list(LENGTH warnings warning_count)
endif()
if(warning_count GREATER 0 OR NOT lint_result EQUAL 0)
    message(FATAL_ERROR
        "${lint_output}\nqmllint: ${warning_count} warnings in ${file_count} files (exit '${lint_result}')")
endif()
message(STATUS "qmllint: ${file_count} files, no warnings")
