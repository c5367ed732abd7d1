# The browser build: the same engine, game and scenes, the desktop's renderers, UI drawing, sound
# synthesis and input routing, and the thin platform part in src/app/web, as one WebAssembly
# module with its page. One configuration (-O2), the game module only: no tests or benchmarks
# are compiled here; the page's tests drive the module in a browser.
#
# Needs Debian's emscripten (NODE_PATH pointing at Debian's node modules, which the preset sets)
# and `npm ci` in web/ (expat's C sources and the navigation port).

set(WEB_NODE_MODULES ${CMAKE_SOURCE_DIR}/web/node_modules)
set(EXPAT_DIR ${WEB_NODE_MODULES}/node-expat/deps/libexpat/lib)
if(NOT EXISTS ${EXPAT_DIR}/xmlparse.c)
  message(FATAL_ERROR "expat's sources are missing: run `npm ci` in web/ (bash scripts/install-deps.sh --web does)")
endif()

# The host's include folder would bring the host's C library with it: the header-only libraries
# come in through a folder of links to them instead.
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(lib glm stb)
  if(NOT EXISTS ${WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# libc++ 13 has only <experimental/coroutine>, whose traits clang 14 calls deprecated.
add_compile_options(-Wall -Wextra $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

add_library(expat STATIC ${EXPAT_DIR}/xmlparse.c ${EXPAT_DIR}/xmlrole.c ${EXPAT_DIR}/xmltok.c)
target_include_directories(expat SYSTEM PUBLIC ${EXPAT_DIR})
target_compile_definitions(expat PRIVATE XML_DTD XML_NS XML_CONTEXT_BYTES=1024 HAVE_MEMMOVE BYTEORDER=1234)
# Third-party C: its warnings are its own.
target_compile_options(expat PRIVATE -w)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
# Navigation goes through the Recast/Detour port here (NavDetourPort.cpp), not the linked library.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/NavDetour\\.cpp$")
set(GAME_DIRS core progress raft player enemy weapons spawning assembly meta monetization tutorial scenes)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
# The front end: the desktop's drawing, sound and input routing without its window, and the page's
# own platform part.
set(SHARED_FRONT_END DesktopSettings FontAtlas GameMeshes GameScreen GlFunctions GlProgram GlRenderer HapticFeedback InputRouter
                     Letterbox MeshCatalog MeshData MeshShapes ServiceScreens SoundMixer SoundSynth SpriteShape
                     StbImplementation UiLayout UiRenderer)
# The program's own parts (command line, headless runner, autopilot...), all but the desktop's main.
file(GLOB FRONT_END_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER FRONT_END_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
foreach(name ${SHARED_FRONT_END})
  list(APPEND FRONT_END_SOURCES src/app/desktop/${name}.cpp)
endforeach()
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)

add_executable(skiffmelee ${ENGINE_SOURCES} ${GAME_SOURCES} ${FRONT_END_SOURCES} ${WEB_SOURCES})
target_include_directories(skiffmelee PRIVATE src)
target_include_directories(skiffmelee SYSTEM PRIVATE ${WEB_INCLUDE} ${WEB_INCLUDE}/stb)
# The data folder and the font are packed at /data, wherever the program thinks it is.
target_compile_definitions(skiffmelee PRIVATE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
                                              SKIFF_VERSION="${PROJECT_VERSION}" SKIFF_EXPERIMENTAL_COROUTINE
                                              SKIFF_INSTALLED_DATA="/data" SKIFF_FONT_FILE="/data/DejaVuSans.ttf")
target_link_libraries(skiffmelee PRIVATE expat)

# The module: a factory (createSkiffMelee) that a page or node calls; the data files and the font
# packed beside it; saves in IndexedDB through the file system layer; WebGL 2 only.
set(SKIFF_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(skiffmelee PRIVATE
  -O2
  -sMODULARIZE=1 -sEXPORT_NAME=createSkiffMelee
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${SKIFF_FONT_FILE}@/data/DejaVuSans.ttf")
set_target_properties(skiffmelee PROPERTIES SUFFIX ".js")

# The page: the module, the navigation port and the page's own files in build/web/site, with the
# service worker's cache named by the contents it keeps.
set(SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB SITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/web/Site.cmake
  DEPENDS skiffmelee ${SITE_FILES} ${CMAKE_SOURCE_DIR}/web/NavPort.mjs
  COMMENT "Assembling the page in ${SITE}")
