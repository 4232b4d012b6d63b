# Vavavad on Linux, from cmake/VavavadPackaging.cmake: `cmake --install` puts the binary, the
# desktop entry, the AppStream metainfo and the icon (as SVG and as a 32 x 32 PNG) where
# desktops and software centres look for them, the help page in the program's data folder,
# the manual page in English and French. The Debian package of all that is debian/'s
# (scripts/package builds it with dpkg-buildpackage), with its copyright, changelog and
# lintian overrides.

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

# The manual page in English and French, compressed the way Debian wants them: at the
# highest level, without the name and time of the source.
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
add_custom_target(vavavad_docs ALL DEPENDS ${vavavad_docs})

install(FILES ${docs}/man/Vavavad.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs}/man/fr/Vavavad.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
