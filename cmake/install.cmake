# The desktop install (cmake --install BUILD [--prefix P], DESTDIR honoured): the game in bin/, its assets
# in share/dollhouse/ (where the binary looks from its own folder), and what the desktop's menus and software
# centres read: the entry, the icon at the theme's sizes, the metainfo.
set(dh_app_id com.morvane.dollhouse)
set(dh_icon_art ${CMAKE_SOURCE_DIR}/assets/resources/MenuItems/ikone/btnM01_01.svg)
set(dh_desktop_out ${CMAKE_BINARY_DIR}/desktop)

install(TARGETS dollhouse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dollhouse
        PATTERN "*.md" EXCLUDE)

# The launcher icon's art, rasterised as the Android icon is.
set(dh_icon_sizes 16 24 32 48 64 128 256 512)
set(dh_icons)
foreach(size IN LISTS dh_icon_sizes)
  list(APPEND dh_icons ${dh_desktop_out}/icons/${size}x${size}/apps/${dh_app_id}.png)
endforeach()
add_custom_command(OUTPUT ${dh_icons}
                   COMMAND app_icon hicolor ${dh_icon_art} ${dh_desktop_out}/icons ${dh_app_id}
                   DEPENDS app_icon ${dh_icon_art}
                   COMMENT "Rasterising the desktop icon")
add_custom_target(desktop_icons ALL DEPENDS ${dh_icons})
install(DIRECTORY ${dh_desktop_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${dh_icon_art} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${dh_app_id}.svg)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/${dh_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/desktop/${dh_app_id}.metainfo.xml.in ${dh_desktop_out}/${dh_app_id}.metainfo.xml
               @ONLY)
install(FILES ${dh_desktop_out}/${dh_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
