# The web build of the game: link options and the packed content. The page is
# platform/web/index.html, which tools/web puts beside nailspa.js. Included by
# the top-level CMakeLists.txt when the toolchain is emscripten (platform/web/toolchain.cmake).
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set(web_content ${CMAKE_BINARY_DIR}/web-content)
set(web_first ${CMAKE_BINARY_DIR}/web-content-first)

# The content as the page loads it: sounds as OGG Vorbis, everything else as it is; then in
# two parts: what the first screens need (packed into nailspa.data, there before the game
# starts) and the rest (nailspa-more.data, which the page fetches behind the title).
set(NAILSPA_WEB_FIRST_SCENES TitleScene LoadingScene GoodbyeScene)
# For the page, which starts a game opened in another scene with all of the content.
list(JOIN NAILSPA_WEB_FIRST_SCENES "\", \"" first_scenes)
file(WRITE ${CMAKE_BINARY_DIR}/web-first-scenes.json "[\"${first_scenes}\"]\n")
add_custom_target(web_content
  COMMAND ${web_dir}/pack-content.sh ${PROJECT_SOURCE_DIR}/content ${web_content}
  COMMAND python3 ${web_dir}/split-content.py ${web_content} ${web_first} ${CMAKE_BINARY_DIR}/nailspa-more.data
          ${NAILSPA_WEB_FIRST_SCENES}
  BYPRODUCTS ${web_content}/.stamp ${CMAKE_BINARY_DIR}/nailspa-more.data
  COMMENT "Packing content for the web (sounds to OGG, in two parts)")
add_dependencies(nailspa web_content)

set_target_properties(nailspa PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS "${web_dir}/library-funcs.json;${web_dir}/runtime-methods.json;${web_content}/.stamp")
target_link_options(nailspa PRIVATE
  -pthread -fexceptions
  # Loaded before the game starts: its main thread waits for its workers at times, and a
  # worker still loading then would never be let run (PTHREAD_POOL_DELAY_LOAD hangs it).
  -sPTHREAD_POOL_SIZE=4
  -sINITIAL_MEMORY=128MB -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The page makes the WebGL2 context while the code downloads (index.html).
  -sGL_PREINITIALIZED_CONTEXT=1
  -lidbfs.js
  # A self-built SDL2 needs these two, or the page stops at start.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-funcs.json
  -sEXPORTED_RUNTIME_METHODS=@${web_dir}/runtime-methods.json
  # SHELL: keeps CMake from folding the repeated option into one.
  "SHELL:--preload-file ${web_first}@/content"
  "SHELL:--preload-file ${NAILSPA_FONT}@${NAILSPA_FONT}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@${PROJECT_SOURCE_DIR}/data")

# The page's icons (manifest, favicon), drawn from the packaged SVG by the same icon tool as
# the desktop's, built for the web and run under Node: it reads and writes the real files.
set(web_icons)
foreach(size 32 192 512)
  set(png ${CMAKE_BINARY_DIR}/web-icons/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-icons
                     COMMAND nailspa-render-icon ${PROJECT_SOURCE_DIR}/packaging/nailspa.svg ${size} ${png}
                     DEPENDS nailspa-render-icon ${PROJECT_SOURCE_DIR}/packaging/nailspa.svg VERBATIM)
  list(APPEND web_icons ${png})
endforeach()
add_custom_target(web_icons DEPENDS ${web_icons})
add_dependencies(nailspa web_icons)
# The icon tool is defined after this file (packaging/install.cmake).
function(nailspa_web_icon_tool)
  target_link_options(nailspa-render-icon PRIVATE -sNODERAWFS=1)
endfunction()
cmake_language(DEFER CALL nailspa_web_icon_tool)
