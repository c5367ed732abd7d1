# Puts the page together (run by the build after the module links): SITE, BUILD, SOURCE given.
file(MAKE_DIRECTORY ${SITE})
file(GLOB page ${SOURCE}/web/site/*)
list(FILTER page EXCLUDE REGEX ".*/sw\\.js$")
set(module ${BUILD}/skiffmelee.js ${BUILD}/skiffmelee.wasm ${BUILD}/skiffmelee.data
           ${SOURCE}/web/NavPort.mjs
           ${SOURCE}/web/node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm-compat.js)
file(COPY ${page} ${module} DESTINATION ${SITE})
set(stamp "")
foreach(f ${page} ${module})
  file(SHA256 ${f} sum)
  string(APPEND stamp ${sum})
endforeach()
string(SHA256 build "${stamp}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${SOURCE}/web/site/sw.js worker)
string(REPLACE "SKIFF_CACHE_STAMP" ${build} worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
