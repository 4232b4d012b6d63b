# The programs of ours that the build runs on the build machine (tools/), and how it runs
# them.

# vavavad_add_tool(TARGET SOURCE LIBRARY...): a program that the build runs on the build
# machine. A cross build cannot run what it builds: it takes the tools from a native build
# of this project, in the folder VAVAVAD_HOST_TOOLS (scripts/windows makes it).
set(VAVAVAD_HOST_TOOLS "" CACHE PATH "Folder of the build tools built for the build machine")
function(vavavad_add_tool target source)
    if(CMAKE_CROSSCOMPILING)
        if(NOT EXISTS "${VAVAVAD_HOST_TOOLS}/${target}")
            message(FATAL_ERROR "A cross build runs ${target} from VAVAVAD_HOST_TOOLS, "
                "which has none: \"${VAVAVAD_HOST_TOOLS}\"")
        endif()
        add_executable(${target} IMPORTED GLOBAL)
        set_target_properties(${target} PROPERTIES
            IMPORTED_LOCATION "${VAVAVAD_HOST_TOOLS}/${target}")
    else()
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# How the build runs its own Qt tools: with no display, and with a runtime folder of their
# own, so that where the build runs outside a desktop session Qt does not warn for every
# picture that XDG_RUNTIME_DIR is not set. Qt wants the folder private to its user; it makes
# it so itself if the folder is removed.
set(vavavad_tool_runtime ${PROJECT_BINARY_DIR}/tool-runtime)
file(MAKE_DIRECTORY ${vavavad_tool_runtime})
file(CHMOD ${vavavad_tool_runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# The prefix of those commands, for every folder below this one.
set(VAVAVAD_RUN_TOOL ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    XDG_RUNTIME_DIR=${vavavad_tool_runtime})
