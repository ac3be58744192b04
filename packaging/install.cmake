# What `cmake --install` puts where, and the Debian package CPack builds from it:
#   bin/nailspa                                      the game
#   share/nailspa/content, share/nailspa/*.html      its content and privacy policy
#   share/applications, share/icons/hicolor, share/metainfo   desktop entry, icons, AppStream
# The installed game finds share/nailspa from its own location (src/app/paths.cpp).

set(NAILSPA_APP_ID org.tovrin.nailspa)
set(pkg ${PROJECT_SOURCE_DIR}/packaging)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nailspa/content
        PATTERN "*.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/privacy-policy.html DESTINATION ${CMAKE_INSTALL_DATADIR}/nailspa)
install(FILES ${pkg}/${NAILSPA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${NAILSPA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# PNG icons at the usual sizes, rendered from the SVG at build time with the game's own
# SVG rasteriser; the SVG itself goes in as the scalable icon.
add_executable(nailspa-render-icon ${pkg}/render_icon.cpp)
target_link_libraries(nailspa-render-icon PRIVATE engine_services SDL2::SDL2 SDL2_image::SDL2_image)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${NAILSPA_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
                     COMMAND nailspa-render-icon ${pkg}/nailspa.svg ${size} ${png}
                     DEPENDS nailspa-render-icon ${pkg}/nailspa.svg VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(nailspa_icons ALL DEPENDS ${icon_pngs})
install(FILES ${pkg}/nailspa.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${NAILSPA_APP_ID}.svg)

# cpack -G DEB: the Debian package. Library dependencies come from dpkg-shlibdeps; the UI
# font is read from Debian's font package at its installed path.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nailspa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "makeover game for young children: hand spa, nail art, dress-up")
set(CPACK_PACKAGE_DESCRIPTION "Tovrin Nail Spa is a touch-screen makeover game for young children: wash, trim
and paint a hand's nails, dress up a character and decorate a room. Its ads are
simulated; it collects no personal data.")
set(CPACK_PACKAGE_CONTACT "Tovrin Nail Spa developers <nailspa@tovrin.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa")
# The GPU drivers and the browser opener are the desktop's; a headless run needs neither.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0, xdg-utils")
# Only the game itself goes into the package (not the icon renderer, tests or benchmarks).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
