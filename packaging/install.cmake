# What `cmake --install` puts where, and the Debian package CPack builds from it:
#   games/nailspa                                    the game (Debian keeps games there)
#   share/nailspa/content, share/nailspa/*.html      its content and privacy policy
#   share/applications, share/icons/hicolor, share/metainfo   desktop entry, icons, AppStream
#   share/man/man6/nailspa.6.gz                      the manual page
#   share/doc/nailspa/{copyright,changelog.gz}       licence and release history
# The installed game finds share/nailspa from its own location (src/app/paths.cpp).
# Everything installed is made by the game's own target, so any build of it installs.

set(NAILSPA_APP_ID org.tovrin.nailspa)
set(NAILSPA_HOMEPAGE "https://nailspa.tovrin.invalid/")
set(NAILSPA_INSTALL_GAMESDIR games)
set(pkg ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS nailspa RUNTIME DESTINATION ${NAILSPA_INSTALL_GAMESDIR})
# A stripped install (cpack, `cmake --install --strip`) also drops the compiler's version
# notes, as Debian's own packaging does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${NAILSPA_INSTALL_GAMESDIR}/nailspa\")
  endif()")

# The store and promotion addresses are placeholders (content/placeholder-addresses.json):
# an installed game goes without them, and so hides the buttons that would open them,
# unless test addresses are asked for. Runs from the build tree always have them.
option(NAILSPA_TEST_ADDRESSES "Install the placeholder store and promotion addresses (their buttons show)" OFF)
set(address_rule)
if(NOT NAILSPA_TEST_ADDRESSES)
  set(address_rule PATTERN placeholder-addresses.json EXCLUDE)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nailspa/content
        PATTERN "*.md" EXCLUDE ${address_rule})
# The privacy policy in every language (privacy-policy.html, privacy-policy.de.html, …) and
# the stylesheet they share.
file(GLOB privacy_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/privacy-policy*.html
     ${PROJECT_SOURCE_DIR}/data/privacy-policy.css)
install(FILES ${privacy_pages} DESTINATION ${CMAKE_INSTALL_DATADIR}/nailspa)
# The AppStream data names the homepage, and the screenshots in packaging/screenshots/
# (made by tools/screenshots) as they are published under it.
set(untranslated ${CMAKE_CURRENT_BINARY_DIR}/lang-packaging)
configure_file(${pkg}/${NAILSPA_APP_ID}.metainfo.xml.in ${untranslated}/${NAILSPA_APP_ID}.metainfo.xml @ONLY)
# The desktop entry's and the AppStream data's names, summaries and keywords in every
# language, from the game's catalogues (content/lang/*.po, where tools/lang/extract puts
# them): gettext's msgfmt merges them in as Name[de]=… and <name xml:lang="de">. It reads a
# folder with the PO files and a LINGUAS list of them.
file(GLOB po_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/lang/*.po)
set(linguas)
foreach(po IN LISTS po_files)
  get_filename_component(lang ${po} NAME_WE)
  string(APPEND linguas "${lang}\n")
endforeach()
file(CONFIGURE OUTPUT ${untranslated}/po/LINGUAS CONTENT "${linguas}")
set(desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/install/${NAILSPA_APP_ID}.desktop.translated)
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/install/${NAILSPA_APP_ID}.metainfo.xml)
if(NOT EMSCRIPTEN)
  find_program(NAILSPA_MSGFMT msgfmt REQUIRED)
  add_custom_command(OUTPUT ${desktop_entry} ${metainfo}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/install
                     COMMAND ${CMAKE_COMMAND} -E copy ${po_files} ${untranslated}/po/
                     COMMAND ${NAILSPA_MSGFMT} --desktop --template=${pkg}/${NAILSPA_APP_ID}.desktop -d ${untranslated}/po -o ${desktop_entry}
                     COMMAND ${NAILSPA_MSGFMT} --xml --template=${untranslated}/${NAILSPA_APP_ID}.metainfo.xml -d ${untranslated}/po -o ${metainfo}
                     DEPENDS ${po_files} ${pkg}/${NAILSPA_APP_ID}.desktop ${untranslated}/${NAILSPA_APP_ID}.metainfo.xml
                             ${untranslated}/po/LINGUAS
                     COMMENT "Translating the desktop entry and the AppStream data" VERBATIM)
endif()
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The desktop entry starts the game by its full installed path: games/ is on the search
# path of a Debian system, not of every prefix (~/.local/games).
install(CODE "
  file(READ \"${desktop_entry}\" entry)
  string(REPLACE \"Exec=nailspa\" \"Exec=\${CMAKE_INSTALL_PREFIX}/${NAILSPA_INSTALL_GAMESDIR}/nailspa\" entry \"\${entry}\")
  file(WRITE \"${CMAKE_CURRENT_BINARY_DIR}/install/${NAILSPA_APP_ID}.desktop\" \"\${entry}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
       FILES \"${CMAKE_CURRENT_BINARY_DIR}/install/${NAILSPA_APP_ID}.desktop\")")

# PNG icons at the usual sizes, rendered from the SVG with the game's own SVG rasteriser
# when the game is built; the SVG itself goes in as the scalable icon. The window takes its
# icon from the 128-pixel one.
add_executable(nailspa-render-icon ${pkg}/render_icon.cpp)
target_link_libraries(nailspa-render-icon PRIVATE engine_services SDL2::SDL2 SDL2_image::SDL2_image)
set(package_files)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${NAILSPA_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
                     COMMAND nailspa-render-icon ${pkg}/nailspa.svg ${size} ${png}
                     DEPENDS nailspa-render-icon ${pkg}/nailspa.svg VERBATIM)
  list(APPEND package_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${pkg}/nailspa.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${NAILSPA_APP_ID}.svg)

# The manual page and the changelog, compressed the way Debian installs them (no name or
# time stamp in the gzip header, so the package builds the same twice).
foreach(f nailspa.6 changelog)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/install/${f}.gz)
  add_custom_command(OUTPUT ${gz}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/install
                     COMMAND gzip -9nc ${pkg}/${f} > ${gz}
                     DEPENDS ${pkg}/${f})
  list(APPEND package_files ${gz})
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/install/nailspa.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/install/changelog.gz ${pkg}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nailspa)

if(NOT EMSCRIPTEN)
  list(APPEND package_files ${desktop_entry} ${metainfo})
endif()
add_custom_target(nailspa_package_files ALL DEPENDS ${package_files})
if(NOT EMSCRIPTEN)
  add_dependencies(nailspa nailspa_package_files)
endif()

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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NAILSPA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa")
# The GPU drivers and the browser opener are the desktop's; a headless run needs neither.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0, xdg-utils")
# Only the game itself goes into the package (not the icon renderer, tests or benchmarks).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
