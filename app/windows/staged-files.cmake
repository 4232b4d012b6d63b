# Run by CPack on the staged folder, before the installer or the zip is made of it, so that
# two builds of a commit give the same bytes:
# - every file and folder takes the time that SOURCE_DATE_EPOCH gives (scripts/windows sets
#   it to the commit's): NSIS stores each file's time in the installer, and the zip each
#   member's, which would otherwise be the time of the build;
# - the uninstaller's lines name the files, then the folders (deepest first), in name
#   order. CPack writes them in the order the file system lists the folder, which is
#   another on another machine (ext4 lists by a hash of its own, tmpfs by age); it keeps
#   lists set beforehand, as here.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR
            "could not set the staged files' times in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
    endif()
endif()

if(CPACK_GENERATOR STREQUAL "NSIS")
    # file(GLOB) lists in name order. CPack's own list names the folders among the files;
    # Delete passes over a folder, so naming them too keeps its lines as they were.
    file(GLOB_RECURSE staged LIST_DIRECTORIES true RELATIVE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
        ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
    set(deletes "")
    set(folders "")
    foreach(path IN LISTS staged)
        string(REPLACE "/" "\\" name "${path}")
        string(APPEND deletes "  Delete \"$INSTDIR\\${name}\"\n")
        if(IS_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${path})
            list(APPEND folders "${name}")
        endif()
    endforeach()
    # In reverse name order a folder comes after everything inside it.
    list(REVERSE folders)
    set(rmdirs "")
    foreach(name IN LISTS folders)
        string(APPEND rmdirs "  RMDir \"$INSTDIR\\${name}\"\n")
    endforeach()
    set(CPACK_NSIS_DELETE_FILES "${deletes}")
    set(CPACK_NSIS_DELETE_DIRECTORIES "${rmdirs}")
endif()
