# Writes the page's service worker: the list of every file of the build and a cache version made
# from their contents, so that a new build replaces the old cache on the next visit.
#   cmake -DSITE=<build folder> -DTEMPLATE=<sw.js.in> -DICON_SIZES=180,192,512 -P service_worker.cmake
set(files index.html index.js index.wasm index.data manifest.json)
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
foreach(size ${ICON_SIZES})
  list(APPEND files icons/icon-${size}.png)
endforeach()

set(digests "")
set(list "  './',\n")
foreach(f ${files})
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "service_worker.cmake: ${SITE}/${f} is missing")
  endif()
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
  string(APPEND list "  './${f}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 MS_CACHE_VERSION)
set(MS_CACHED_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
