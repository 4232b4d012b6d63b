# Run by CPack once the zip is made: app/windows/zip-in-order.py writes it again with its
# members in name order, the commit's time (SOURCE_DATE_EPOCH, from scripts/windows) and no
# builder's user or group, so that two builds of a commit give the same bytes.
if(NOT CPACK_GENERATOR STREQUAL "ZIP" OR NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    execute_process(
        COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/zip-in-order.py ${zip} $ENV{SOURCE_DATE_EPOCH}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not write ${zip} again in name order")
    endif()
endforeach()
