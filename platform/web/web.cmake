# The web build of the game: link options and the packed content. The page is
# platform/web/index.html, which tools/web puts beside nailspa.js. Included by
# the top-level CMakeLists.txt when the toolchain is emscripten (platform/web/toolchain.cmake).
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set(web_content ${CMAKE_BINARY_DIR}/web-content)

# The content as the page loads it: sounds as OGG Vorbis, everything else as it is.
add_custom_target(web_content
  COMMAND ${web_dir}/pack-content.sh ${PROJECT_SOURCE_DIR}/content ${web_content}
  BYPRODUCTS ${web_content}/.stamp
  COMMENT "Packing content for the web (sounds to OGG)")
add_dependencies(nailspa web_content)

set_target_properties(nailspa PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS "${web_dir}/library-funcs.json;${web_dir}/runtime-methods.json;${web_content}/.stamp")
target_link_options(nailspa PRIVATE
  -pthread -fexceptions
  -sPTHREAD_POOL_SIZE=4
  -sINITIAL_MEMORY=128MB -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lidbfs.js
  # A self-built SDL2 needs these two, or the page stops at start.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-funcs.json
  -sEXPORTED_RUNTIME_METHODS=@${web_dir}/runtime-methods.json
  # SHELL: keeps CMake from folding the repeated option into one.
  "SHELL:--preload-file ${web_content}@/content"
  "SHELL:--preload-file ${NAILSPA_FONT}@${NAILSPA_FONT}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@${PROJECT_SOURCE_DIR}/data")
