# The pictures' build facts and the functions that turn the vector pictures into what the
# program carries. Needs VavavadTools.cmake and the tools of tools/.

# Windows' usual display scales besides 100 %, for which the build without Qt Svg (the
# Windows one) draws every picture's pixels; the program picks them by the screen's density.
# The code gets them as VAVAVAD_SCALE_PERCENTS (platform/CMakeLists.txt).
set(VAVAVAD_SCALE_PERCENTS 125 150 175 200)
# The side, in pixels at density 1, of the glyph on a flat button (24 x 24, with a pixel of
# margin all round). The code gets it as VAVAVAD_GLYPH_SIZE.
set(VAVAVAD_GLYPH_SIZE 22)

# vavavad_scale_text(OUTPUT PERCENT): "1.25" for 125, "2" for 200, how a scale is written in
# the names of the pixel files.
function(vavavad_scale_text output percent)
    math(EXPR whole "${percent} / 100")
    math(EXPR hundredths "${percent} % 100")
    if(hundredths EQUAL 0)
        set(text ${whole})
    elseif(hundredths MATCHES "0$")
        string(REGEX REPLACE "0$" "" tenths ${hundredths})
        set(text ${whole}.${tenths})
    else()
        set(text ${whole}.${hundredths})
    endif()
    set(${output} ${text} PARENT_SCOPE)
endfunction()

# vavavad_scaled_sizes(OUTPUTS SIZE): the sizes in device pixels of a glyph or icon of SIZE
# pixels at density 1 on density 1 and on each of the scales above, rounded as the toolkit
# rounds them.
function(vavavad_scaled_sizes outputs size)
    set(result ${size})
    foreach(percent IN LISTS VAVAVAD_SCALE_PERCENTS)
        math(EXPR pixels "(${size} * ${percent} + 50) / 100")
        list(APPEND result ${pixels})
    endforeach()
    set(${outputs} ${result} PARENT_SCOPE)
endfunction()

# vavavad_outline_pictures(OUTPUTS DEST_DIR SOURCE...): each SOURCE (relative to the current
# source folder) with its texts turned into outlines (tools/outline-text.cpp), into DEST_DIR
# under the same relative name; OUTPUTS gets the paths.
function(vavavad_outline_pictures outputs dest_dir)
    set(result)
    foreach(source IN LISTS ARGN)
        set(output ${dest_dir}/${source})
        get_filename_component(output_dir ${output} DIRECTORY)
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
            COMMAND ${VAVAVAD_RUN_TOOL} $<TARGET_FILE:vavavad_outline_text>
                ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${output}
            DEPENDS vavavad_outline_text ${CMAKE_CURRENT_SOURCE_DIR}/${source}
            COMMENT "Outlining the texts of ${source}"
            VERBATIM)
        list(APPEND result ${output})
    endforeach()
    set(${outputs} ${result} PARENT_SCOPE)
endfunction()

# vavavad_raster(OUTPUTS SVG OUTPUT [SCALE [WIDTH HEIGHT]]): the pixels of SVG into OUTPUT
# (tools/picture-raster.cpp), at SCALE times WIDTH x HEIGHT (the picture's own size by
# default); OUTPUTS gets the path appended.
function(vavavad_raster outputs svg output)
    get_filename_component(output_dir ${output} DIRECTORY)
    get_filename_component(name ${output} NAME)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
        COMMAND ${VAVAVAD_RUN_TOOL} $<TARGET_FILE:vavavad_picture_raster> ${svg} ${output} ${ARGN}
        DEPENDS vavavad_picture_raster ${svg}
        COMMENT "Drawing the pixels of ${name}"
        VERBATIM)
    set(${outputs} ${${outputs}} ${output} PARENT_SCOPE)
endfunction()
