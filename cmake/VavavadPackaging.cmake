# What goes around the Vavavad executable so that a desktop knows it. Included by
# app/CMakeLists.txt once the Vavavad target exists.
#
# Windows: the icon MAINICON, the version information and the manifest are compiled into
# the .exe from Vavavad.rc.
# Linux: `cmake --install` puts the binary, the desktop entry, the AppStream metainfo and
# the icon (as SVG and as a 32 x 32 PNG) where desktops and software centres look for them,
# the help page in the program's data folder, the manual page in English and French, and
# the copyright and changelog; `cpack -G DEB` (scripts/package) makes a Debian package of
# all that.
#
# The .rc, the manifest, the desktop entry and the metainfo are configured on every platform:
# the tests in tests/packaging check all of them on the Linux build machine.

include(GNUInstallDirs)

# The Windows version information needs all four numbers: a missing one would leave a
# dangling comma in FILEVERSION.
if(PROJECT_VERSION_TWEAK STREQUAL "")
    message(FATAL_ERROR "project(VERSION) must have four numbers, such as 1.0.0.0")
endif()

set(vavavad_icon_svg ${vavavad_icon_outlined})
set(vavavad_rc ${CMAKE_CURRENT_BINARY_DIR}/Vavavad.rc)
set(vavavad_manifest ${CMAKE_CURRENT_BINARY_DIR}/Vavavad.manifest)
set(vavavad_desktop ${CMAKE_CURRENT_BINARY_DIR}/${VAVAVAD_APP_ID}.desktop)
set(vavavad_metainfo ${CMAKE_CURRENT_BINARY_DIR}/${VAVAVAD_APP_ID}.metainfo.xml)
# The help button looks for Vavavad.html in the working folder: the desktop entry starts the
# program in the folder where the page is installed.
set(VAVAVAD_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/vavavad)
set(VAVAVAD_MAINTAINER "Zidedizirev <zidedizirev@vavavad.org>" CACHE STRING
    "Who answers for the package: name and e-mail address")
set(VAVAVAD_PUBLISHER Zidedizirev)

# The .rc names its icon and manifest without a folder: all three lie side by side here.
configure_file(Vavavad.rc.in ${vavavad_rc} @ONLY)
configure_file(Vavavad.manifest ${vavavad_manifest} @ONLY)
configure_file(desktop/org.vavavad.Vavavad.desktop.in ${vavavad_desktop} @ONLY)
configure_file(desktop/org.vavavad.Vavavad.metainfo.xml.in ${vavavad_metainfo} @ONLY)

# Where the tests find what was configured here.
set_target_properties(Vavavad PROPERTIES
    VAVAVAD_ICON_SVG ${vavavad_icon_svg}
    VAVAVAD_RC_FILE ${vavavad_rc}
    VAVAVAD_DESKTOP_FILE ${vavavad_desktop}
    VAVAVAD_METAINFO_FILE ${vavavad_metainfo})

if(WIN32)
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
    # The installer's script, for scripts/windows, which makes the installer with makensis.
    configure_file(windows/installer.nsi.in ${PROJECT_BINARY_DIR}/installer/Vavavad.nsi @ONLY)
elseif(UNIX AND NOT APPLE)
    set(vavavad_png ${CMAKE_CURRENT_BINARY_DIR}/${VAVAVAD_APP_ID}.png)
    add_custom_command(OUTPUT ${vavavad_png}
        COMMAND ${VAVAVAD_RUN_TOOL} $<TARGET_FILE:vavavad_make_ico> ${vavavad_icon_svg} ${vavavad_png}
        DEPENDS vavavad_make_ico ${vavavad_icon_svg}
        COMMENT "Rendering the 32 x 32 application icon"
        VERBATIM)
    # Listed as a source only so that building Vavavad renders it: an install right after
    # `cmake --build --target Vavavad` then finds it.
    target_sources(Vavavad PRIVATE ${vavavad_png})

    install(TARGETS Vavavad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${vavavad_desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${vavavad_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${vavavad_icon_svg}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VAVAVAD_APP_ID}.svg)
    install(FILES ${vavavad_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
    install(FILES help/Vavavad.html DESTINATION ${CMAKE_INSTALL_DATADIR}/vavavad)
    # Why the help page lies beside the program's data and not under /usr/share/doc.
    install(FILES package/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME vavavad)

    # The manual page in English and French, the changelog and the copyright, compressed the
    # way Debian wants them: at the highest level, without the name and time of the source.
    set(vavavad_docs)
    function(vavavad_gzip source output)
        get_filename_component(name ${output} NAME_WLE)
        get_filename_component(dir ${output} DIRECTORY)
        configure_file(${source} ${dir}/${name} @ONLY)
        add_custom_command(OUTPUT ${output}
            COMMAND gzip -9nfk ${dir}/${name}
            DEPENDS ${dir}/${name}
            COMMENT "Compressing ${name}"
            VERBATIM)
        set(vavavad_docs ${vavavad_docs} ${output} PARENT_SCOPE)
    endfunction()
    set(docs ${CMAKE_CURRENT_BINARY_DIR}/docs)
    vavavad_gzip(man/Vavavad.1 ${docs}/man/Vavavad.1.gz)
    vavavad_gzip(man/fr/Vavavad.1 ${docs}/man/fr/Vavavad.1.gz)
    vavavad_gzip(package/changelog.in ${docs}/changelog.gz)
    configure_file(package/copyright.in ${docs}/copyright @ONLY)
    add_custom_target(vavavad_docs ALL DEPENDS ${vavavad_docs})

    install(FILES ${docs}/man/Vavavad.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${docs}/man/fr/Vavavad.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
    install(FILES ${docs}/changelog.gz ${docs}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vavavad)

    # The Debian package. Its dependencies on libraries come from dpkg-shlibdeps; what the
    # program reads at run time without linking it is named here: a face with Arial's
    # metrics for the layout, and Qt's French texts. The binary is stripped, its debugging
    # information goes into a -dbgsym package beside it.
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME vavavad)
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_VENDOR ${VAVAVAD_PUBLISHER})
    set(CPACK_PACKAGE_CONTACT ${VAVAVAD_MAINTAINER})
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour code of a resistor in the E12 and E24 series")
    set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_SOURCE_DIR}/package/description.txt)
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VAVAVAD_SITE_ADDRESS})
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "fonts-liberation2 | fonts-liberation | fonts-croscore, qt6-translations-l10n")
    # The links open through xdg-open; qt6-wayland lets the window appear on a Wayland
    # desktop without going through XWayland.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
    set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
    # The compilers' version notes (.comment) are of no use in the installed binary.
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/package/drop-comment.cmake)
    set(CPACK_VAVAVAD_OBJCOPY ${CMAKE_OBJCOPY})
    include(CPack)
endif()
