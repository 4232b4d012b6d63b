# Vavavad on Windows, from cmake/VavavadPackaging.cmake: the icon compiled into Vavavad.exe,
# and what is handed to users, all from the install rules below:
#   cmake --install BUILD --prefix FOLDER   the folder: Vavavad.exe, its help page beside it
#                                           and the licences of what the program is made of
#   cpack -G NSIS                           Vavavad-<version>-setup.exe, which installs that
#                                           folder into Program Files
#   cpack -G ZIP                            Vavavad-<version>-windows-x64.zip, the same folder
#                                           to unpack and run anywhere
# scripts/windows runs all three.

enable_language(RC)
set(vavavad_ico ${CMAKE_CURRENT_BINARY_DIR}/Vavavad.ico)
add_custom_command(OUTPUT ${vavavad_ico}
    COMMAND ${VAVAVAD_RUN_TOOL} $<TARGET_FILE:vavavad_make_ico> ${vavavad_icon_svg} ${vavavad_ico}
    DEPENDS vavavad_make_ico ${vavavad_icon_svg}
    COMMENT "Rendering the application icon Vavavad.ico"
    VERBATIM)
# The resource compiler reads the icon and the manifest itself, so the build does not
# see them as inputs of the .rc unless told.
set_source_files_properties(${vavavad_rc} PROPERTIES
    OBJECT_DEPENDS "${vavavad_ico};${vavavad_manifest}"
    INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR})
target_sources(Vavavad PRIVATE ${vavavad_rc} ${vavavad_ico})
# The linker's map beside the program (not handed out): it says which of libssp's checked
# functions _FORTIFY_SOURCE brought in, which the stripped program no longer names.
target_link_options(Vavavad PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:Vavavad>/Vavavad.map)

# Qt is linked in statically, built by scripts/windows from a Debian source package into a
# cache that also keeps Qt's licences. The script tells which package and version it built,
# as it knows them: they are what its cache is keyed by.
set(VAVAVAD_QT_LICENCES "" CACHE PATH
    "Qt's licences, handed out with the program (scripts/windows: <Qt cache>/licences)")
set(VAVAVAD_QT_SOURCE_PACKAGE "" CACHE STRING "The Debian source package that Qt was built from")
set(VAVAVAD_QT_SOURCE_VERSION "" CACHE STRING "The version of that source package")

# The version of an installed Debian package. The compiler's run-time libraries are linked
# in from the build machine's packages: their versions are read here, where the build knows
# its tool chain whoever configures it.
function(vavavad_package_version package out)
    execute_process(COMMAND dpkg-query --showformat=\${Version} -W ${package}
        OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR version STREQUAL "")
        message(FATAL_ERROR "dpkg-query knows no version of ${package}, which the licences name")
    endif()
    set(${out} ${version} PARENT_SCOPE)
endfunction()

# The account of what Vavavad.exe holds and where the sources are. The names it fills in
# are the file's own; set here, in a function, they hide nothing of the same name outside.
function(vavavad_licences_readme output)
    set(QT_PACKAGE ${VAVAVAD_QT_SOURCE_PACKAGE})
    set(QT_VERSION ${VAVAVAD_QT_SOURCE_VERSION})
    vavavad_package_version(mingw-w64-x86-64-dev MINGW_VERSION)
    vavavad_package_version(g++-mingw-w64-x86-64-posix GCC_VERSION)
    configure_file(windows/licences.txt ${output} @ONLY)
endfunction()
set(vavavad_licences_readme ${CMAKE_CURRENT_BINARY_DIR}/licences/README.txt)
vavavad_licences_readme(${vavavad_licences_readme})
# Any package upgrade configures the build again, so that the versions named stay those of
# the tool chain that built it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/status)

# The folder handed out. Without Qt's licences it would be incomplete: the install stops at
# once, though the program still builds and its tests still run.
if(NOT IS_DIRECTORY "${VAVAVAD_QT_LICENCES}")
    install(CODE "message(FATAL_ERROR
        \"VAVAVAD_QT_LICENCES names no folder of Qt's licences: scripts/windows sets it\")")
endif()
install(TARGETS Vavavad RUNTIME DESTINATION .)
install(FILES help/Vavavad.html DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
if(IS_DIRECTORY "${VAVAVAD_QT_LICENCES}")
    install(DIRECTORY ${VAVAVAD_QT_LICENCES}/ DESTINATION licences/qt)
endif()
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright
    DESTINATION licences RENAME mingw-w64-runtime.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
    DESTINATION licences RENAME gcc-runtime.txt)
install(FILES ${vavavad_licences_readme} DESTINATION licences)

# The installer and the zip. Each package's name, set for each generator as cpack runs it.
# The zip holds one folder, named as the zip itself: unpacked where another version was, it
# stays apart from it, and the folder says which version it is.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Vavavad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${VAVAVAD_PUBLISHER})
set(vavavad_setup_name Vavavad-${PROJECT_VERSION}-setup)
set(vavavad_zip_name Vavavad-${PROJECT_VERSION}-windows-x64)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/VavavadCPackFileNames.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME @vavavad_setup_name@)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME @vavavad_zip_name@)
endif()
]] @ONLY)

# The installer is made from app/windows/NSIS.template.in, which CPack takes instead of its
# own from the folder named here: why is written at its head. From CPack come the staged
# folder it installs whole and the lines that remove each of its files by name and then each
# of its folders if empty; the values below fill in the rest.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
# makensis takes its stubs from NSIS's folder, NSISDIR: scripts/nsis-stubs makes one whose
# stub keeps its relocations, so that Windows can move the installer and its uninstaller
# (ASLR), where Debian's cannot be moved. CPack runs makensis through a line that names it.
set(VAVAVAD_NSIS_DIR "" CACHE PATH
    "NSIS's folder with the installer's stub built with relocations (scripts/windows: scripts/nsis-stubs)")
if(VAVAVAD_NSIS_DIR)
    set(CPACK_NSIS_EXECUTABLE ${PROJECT_BINARY_DIR}/makensis-vavavad)
    file(CONFIGURE OUTPUT ${CPACK_NSIS_EXECUTABLE} CONTENT
        "#!/bin/sh\nNSISDIR='@VAVAVAD_NSIS_DIR@' exec makensis \"$@\"\n" @ONLY)
    file(CHMOD ${CPACK_NSIS_EXECUTABLE} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
set(CPACK_NSIS_PACKAGE_NAME Vavavad)
set(CPACK_NSIS_DISPLAY_NAME Vavavad)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vavavad)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Vavavad)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_UNINSTALL_NAME uninstall)
set(CPACK_NSIS_MUI_ICON ${vavavad_ico})
set(CPACK_NSIS_MUI_UNIICON ${vavavad_ico})
set(CPACK_NSIS_INSTALLED_ICON_NAME Vavavad.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${VAVAVAD_SITE_ADDRESS})
# The Start menu entry's description: the desktop entry's French comment.
file(STRINGS ${vavavad_desktop_in} vavavad_comment_fr REGEX "^Comment\\[fr\\]=" ENCODING UTF-8)
string(REGEX REPLACE "^Comment\\[fr\\]=" "" CPACK_VAVAVAD_SHORTCUT_DESCRIPTION
    "${vavavad_comment_fr}")
# Two builds of a commit give the same bytes: the staged files take the commit's time and
# the uninstaller names them in name order (staged-files.cmake), and the zip is written
# again in name order, without the builder's user and group (zip-in-order.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/windows/staged-files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip-in-order.cmake)
include(CPack)
