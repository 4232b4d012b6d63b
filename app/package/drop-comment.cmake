# Run by CPack on the staged tree, before the package is made and before the debugging
# information is split off: drops the compilers' version notes from the executable.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT staged)
    message(FATAL_ERROR "no executable staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(file IN LISTS staged)
    execute_process(COMMAND ${CPACK_VAVAVAD_OBJCOPY} --remove-section=.comment ${file}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not drop .comment from ${file}")
    endif()
endforeach()
