# The browser build: web/deps builds SDL2, SDL2_mixer and Box2D from
# Debian's source packages into build/web-deps/prefix (the web
# preset looks there). nlohmann-json is headers only: Debian's copy is used.
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_mixer 2.6 REQUIRED CONFIG)
find_package(box2d 2.4.1 EXACT REQUIRED CONFIG)

# The static builds name their targets "-static"; the engine links the plain names.
foreach(lib SDL2 SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The emscripten toolchain searches only its own root: point at Debian's
# header folder for this one library, not at the rest of /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/build/web-deps/prefix/json-include)

# No threads in the browser build; the engine uses none.
add_library(Threads::Threads INTERFACE IMPORTED)

# CMake knows no whole-archive linking for emscripten; its linker has it.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
