# The page: supermarket.js, supermarket.wasm and supermarket.data (the fonts), the page's own files
# from web/, the web app manifest and the icons, published together into build/web/site.

# The font baker runs at build time under node, on the machine's own files.
target_link_options(bake_fonts PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)

# The widgets' fonts are rasterised for the page's own scale at start (the baked atlas is for a
# 720-pixel screen only, and larger than the font files); the world text's baked atlas serves every
# screen. The game looks for baked files in its binary's folder, which is / in the page.
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_data_options "SHELL:--preload-file ${CMAKE_BINARY_DIR}/supermarket-world-text.bin@/supermarket-world-text.bin")
foreach(font ${web_fonts})
    list(APPEND web_data_options "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(supermarket PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -lidbfs.js
    # SDL2's audio starts its AudioContext on the first tap, click or key with these.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    "-sEXPORTED_FUNCTIONS=['_main','_supermarketDataReady','_supermarketHidden','_supermarketQuery','_supermarketCommand','_supermarketWhere','_supermarketPose','_supermarketTyped']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    ${web_data_options})
set_property(TARGET supermarket APPEND PROPERTY LINK_DEPENDS ${web_fonts} ${CMAKE_BINARY_DIR}/supermarket-world-text.bin)

set(web_icons ${CMAKE_BINARY_DIR}/icons/icon-192.png ${CMAKE_BINARY_DIR}/icons/icon-512.png)
add_custom_command(OUTPUT ${web_icons}
                   COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/make-icons.mjs ${CMAKE_BINARY_DIR}/icons
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/make-icons.mjs)
add_custom_target(web_icons ALL DEPENDS ${web_icons})

# The published site, build/web/site: only what a player's browser loads, with hashed names and
# precompressed forms (web/make-site.mjs). It is all that scripts/web.sh serve serves.
set(web_page_sources index.html page.js load.js sw.js manifest.webmanifest)
list(TRANSFORM web_page_sources PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
                   COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/make-site.mjs ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}
                           ${CMAKE_BINARY_DIR}/site
                   DEPENDS ${web_page_sources} ${CMAKE_SOURCE_DIR}/web/make-site.mjs ${web_icons} $<TARGET_FILE:supermarket>
                   COMMENT "Making the published site")
add_custom_target(web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)
add_dependencies(web_site supermarket web_icons)
