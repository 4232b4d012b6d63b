# What goes around the Vavavad executable so that a desktop knows it, and what is handed out.
# Included by app/CMakeLists.txt once the Vavavad target exists: relative paths are app/'s.
#
# Windows: the icon MAINICON, the version information and the manifest are compiled into
# the .exe from Vavavad.rc; VavavadPackagingWindows.cmake makes the folder handed out, its
# installer and its zip.
# Linux: VavavadPackagingLinux.cmake installs the program where desktops look for it and
# makes the Debian package.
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
set(vavavad_desktop_in ${CMAKE_CURRENT_SOURCE_DIR}/desktop/org.vavavad.Vavavad.desktop.in)
set(vavavad_desktop ${CMAKE_CURRENT_BINARY_DIR}/${VAVAVAD_APP_ID}.desktop)
set(vavavad_metainfo ${CMAKE_CURRENT_BINARY_DIR}/${VAVAVAD_APP_ID}.metainfo.xml)
# The help button looks for Vavavad.html in the working folder: the desktop entry starts the
# program in the folder where the page is installed.
set(VAVAVAD_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/vavavad)
set(VAVAVAD_PUBLISHER Zidedizirev)

# The .rc names its icon and manifest without a folder: all three lie side by side here.
configure_file(Vavavad.rc.in ${vavavad_rc} @ONLY)
configure_file(Vavavad.manifest ${vavavad_manifest} @ONLY)
configure_file(${vavavad_desktop_in} ${vavavad_desktop} @ONLY)
configure_file(desktop/org.vavavad.Vavavad.metainfo.xml.in ${vavavad_metainfo} @ONLY)

# Where the tests find what was configured here.
set_target_properties(Vavavad PROPERTIES
    VAVAVAD_ICON_SVG ${vavavad_icon_svg}
    VAVAVAD_RC_FILE ${vavavad_rc}
    VAVAVAD_DESKTOP_FILE ${vavavad_desktop}
    VAVAVAD_METAINFO_FILE ${vavavad_metainfo})

if(WIN32)
    include(VavavadPackagingWindows)
elseif(UNIX AND NOT APPLE)
    include(VavavadPackagingLinux)
endif()
