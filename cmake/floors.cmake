# Collects the files under `root` that match `patterns` and belong to `floor`. A folder nested in
# one of the floor's belongs to whichever floor named it first, so `game` does not take `game/map`.
function(tamblor_floor_files out floor root)
    get_property(folders GLOBAL PROPERTY TAMBLOR_FOLDERS_${floor})
    get_property(below GLOBAL PROPERTY TAMBLOR_BELOW_${floor})
    set(globs)
    foreach(folder IN LISTS folders)
        list(TRANSFORM ARGN PREPEND ${root}/${folder}/ OUTPUT_VARIABLE folder_globs)
        list(APPEND globs ${folder_globs})
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${root} ${globs})
    foreach(folder IN LISTS below)
        list(FILTER files EXCLUDE REGEX "^${folder}/")
    endforeach()
    list(TRANSFORM files PREPEND ${root}/)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# tamblor_floor(<name> [ON <floor>] FOLDERS <folder under src>...)
# A static library whose build fails when one of its files includes a header from above.
function(tamblor_floor name)
    cmake_parse_arguments(ARG "" "ON" "FOLDERS" ${ARGN})
    set(below)
    if(ARG_ON)
        get_property(below GLOBAL PROPERTY TAMBLOR_BELOW_${ARG_ON})
        get_property(next GLOBAL PROPERTY TAMBLOR_FOLDERS_${ARG_ON})
        list(APPEND below ${next})
    endif()
    set_property(GLOBAL PROPERTY TAMBLOR_FOLDERS_${name} ${ARG_FOLDERS})
    set_property(GLOBAL PROPERTY TAMBLOR_BELOW_${name} ${below})
    set_property(GLOBAL APPEND PROPERTY TAMBLOR_FLOORS ${name})

    tamblor_floor_files(files ${name} ${PROJECT_SOURCE_DIR}/src *.cpp *.hpp)
    set(allowed ${below} ${ARG_FOLDERS})
    set(stamp ${PROJECT_BINARY_DIR}/${name}.includes-checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DFLOOR=${name}" "-DALLOWED=${allowed}" "-DFILES=${files}"
                -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMENT "Checking the includes of ${name}"
        VERBATIM)

    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${files} ${stamp})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX OPTIMIZE_DEPENDENCIES ON)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_ON})
endfunction()

# tamblor_program(<name> <main file> <library>...)
function(tamblor_program name main)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${main})
        file(GLOB watch CONFIGURE_DEPENDS ${main})
        return()
    endif()
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
