# The programs look for their data in ../share/tamblor, seen from the executable. The build tree
# has the same shape as an installation, with links into data/ so that an edit needs no rebuild.
set(TAMBLOR_DATA_DIR ${PROJECT_BINARY_DIR}/share/tamblor)
file(MAKE_DIRECTORY ${TAMBLOR_DATA_DIR}/typefaces)

file(GLOB data_entries CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*)
foreach(entry IN LISTS data_entries)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data/${entry} ${TAMBLOR_DATA_DIR}/${entry} SYMBOLIC)
endforeach()

function(tamblor_typeface role file folder)
    find_file(TAMBLOR_TYPEFACE_${role} ${file} REQUIRED
        PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES ${folder})
    configure_file(${TAMBLOR_TYPEFACE_${role}} ${TAMBLOR_DATA_DIR}/typefaces/${file} COPYONLY)
endfunction()

tamblor_typeface(TITLE LeagueSpartan-ExtraBold.otf opentype/league-spartan)
tamblor_typeface(TEXT Lato-Bold.ttf truetype/lato)
