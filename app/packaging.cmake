# What goes around the Vavavad executable so that a desktop knows it. Included by
# app/CMakeLists.txt once the Vavavad target exists.
#
# Windows: the icon MAINICON, the version information and the manifest are compiled into
# the .exe from Vavavad.rc.
# Linux: `cmake --install` puts the binary, the desktop entry, the AppStream metainfo and
# the icon (as SVG and as a 32 x 32 PNG) where desktops and software centres look for them.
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

# The .rc names its icon and manifest without a folder: all three lie side by side here.
configure_file(Vavavad.rc.in ${vavavad_rc} @ONLY)
configure_file(Vavavad.manifest ${vavavad_manifest} @ONLY)
configure_file(desktop/org.vavavad.Vavavad.desktop.in ${vavavad_desktop} @ONLY)
configure_file(desktop/org.vavavad.Vavavad.metainfo.xml.in ${vavavad_metainfo} @ONLY)

# Renders the SVG icon to the 24-bit .ico of the Windows resources and to the PNG of the
# Linux icon theme. It runs on the build machine while building.
add_executable(vavavad_make_ico ${PROJECT_SOURCE_DIR}/scripts/make-ico.cpp)
target_link_libraries(vavavad_make_ico PRIVATE Qt6::Gui Qt6::Svg)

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
        COMMAND vavavad_make_ico ${vavavad_icon_svg} ${vavavad_ico}
        DEPENDS vavavad_make_ico ${vavavad_icon_svg}
        COMMENT "Rendering the application icon Vavavad.ico"
        VERBATIM)
    # The resource compiler reads the icon and the manifest itself, so the build does not
    # see them as inputs of the .rc unless told.
    set_source_files_properties(${vavavad_rc} PROPERTIES
        OBJECT_DEPENDS "${vavavad_ico};${vavavad_manifest}"
        INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR})
    target_sources(Vavavad PRIVATE ${vavavad_rc} ${vavavad_ico})
elseif(UNIX AND NOT APPLE)
    set(vavavad_png ${CMAKE_CURRENT_BINARY_DIR}/${VAVAVAD_APP_ID}.png)
    add_custom_command(OUTPUT ${vavavad_png}
        COMMAND vavavad_make_ico ${vavavad_icon_svg} ${vavavad_png}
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
endif()
