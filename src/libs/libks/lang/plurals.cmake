# Gathers the client's texts with a count ("%n участников") from the sources into its catalogue
# of Russian plural forms, keeping the forms already written:
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DTS=<catalogue> -P plurals.cmake
# With -DCHECK=<file> the catalogue is gathered into that copy instead and the run fails when
# the copy differs: a count text without its forms, or forms of a text that is gone.
set(target "${TS}")
if(CHECK)
    configure_file("${TS}" "${CHECK}" COPYONLY)
    set(target "${CHECK}")
endif()
execute_process(
    COMMAND "${LUPDATE}" -silent -pluralonly -locations none -no-obsolete
        -source-language ru_RU -target-language ru_RU -extensions cpp,h,qml,js
        "${SOURCE_DIR}/src/libs" "${SOURCE_DIR}/src/apps/client" -ts "${target}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result})")
endif()
if(CHECK)
    file(READ "${TS}" wanted)
    file(READ "${CHECK}" found)
    if(NOT wanted STREQUAL found)
        message(FATAL_ERROR "The plural catalogue ${TS} is not that of the sources: build the "
            "target update_plurals and write the forms of the texts marked unfinished.")
    endif()
endif()
