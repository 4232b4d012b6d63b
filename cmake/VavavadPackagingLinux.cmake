# Vavavad on Linux, from cmake/VavavadPackaging.cmake: `cmake --install` puts the binary, the
# desktop entry, the AppStream metainfo and the icon (as SVG and as a 32 x 32 PNG) where
# desktops and software centres look for them, the help page in the program's data folder,
# the manual page in English and French, and the copyright and changelog; `cpack -G DEB`
# (scripts/package) makes a Debian package of all that.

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
