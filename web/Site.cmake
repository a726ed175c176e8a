# Puts the page's own files beside the built module and writes the service
# worker with the list of what it serves and a cache name made from their
# contents. Run by the web build: cmake -DSHELL=... -DSITE=... -DVERSION=... -P Site.cmake
file(GLOB files RELATIVE ${SHELL} ${SHELL}/*)
set(served "./")
foreach(f IN LISTS files)
  if(NOT f MATCHES "\\.in$")
    configure_file(${SHELL}/${f} ${SITE}/${f} COPYONLY)
    list(APPEND served ${f})
  endif()
endforeach()
# The page shows the download's progress against the module's own sizes
# (a gzipped response does not say how long it is unpacked).
file(SIZE ${SITE}/warpling.wasm WASM_BYTES)
file(SIZE ${SITE}/warpling.data DATA_BYTES)
configure_file(${SHELL}/page.js.in ${SITE}/page.js @ONLY)
# What the page fetches itself and the icons: the worker keeps them for an
# offline start. The install screenshots stay out (only an install dialog
# shows them).
list(APPEND served page.js warpling.js warpling.wasm warpling.data icon-192.png icon-512.png icon-maskable-512.png
     apple-touch-icon.png)
set(digest "")
foreach(f IN LISTS served)
  if(NOT f STREQUAL "./")
    if(NOT EXISTS ${SITE}/${f})
      message(FATAL_ERROR "the page needs ${f}, which the build did not make")
    endif()
    file(SHA256 ${SITE}/${f} h)
    string(APPEND digest "${f}:${h}\n")
  endif()
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 12 digest)
set(CACHE_NAME "warpling-${VERSION}-${digest}")
list(TRANSFORM served PREPEND "  '" )
list(TRANSFORM served APPEND "'")
list(JOIN served ",\n" FILES)
configure_file(${SHELL}/sw.js.in ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/version.txt "${CACHE_NAME}\n")
