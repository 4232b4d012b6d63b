# Run by CPack on the staged folder, before the installer or the zip is made of it: every
# file and folder takes the time that SOURCE_DATE_EPOCH gives (scripts/windows sets it to
# the commit's). NSIS stores each file's time in the installer, and the zip each member's;
# both would otherwise be the time of the build, and no two builds would give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
execute_process(
    COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not set the staged files' times in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
