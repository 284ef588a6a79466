# `cmake --install` lays out the same shape as the build tree: the programs find their data in
# ../share/tamblor, seen from the folder they are in, so the prefix can be anywhere.
foreach(program IN ITEMS tamblor tamblor-mapeditor)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/tamblor)
install(DIRECTORY ${TAMBLOR_DATA_DIR}/typefaces DESTINATION share/tamblor)

install(FILES ${PROJECT_SOURCE_DIR}/dist/tamblor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME tamblor.png)
install(FILES ${PROJECT_SOURCE_DIR}/dist/tamblor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
