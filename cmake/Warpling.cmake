# Shared compile settings for every Warpling target.
add_library(warpling_options INTERFACE)
target_compile_options(warpling_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
# GCC 12 reports impossible overlaps inside std::string's operator+ at -O3
# (a known false positive of -Wrestrict); keep the release build quiet.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(warpling_options INTERFACE -Wno-restrict)
endif()
if(WARPLING_WERROR)
  target_compile_options(warpling_options INTERFACE -Werror)
endif()
if(WARPLING_SANITIZE)
  target_compile_options(warpling_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(warpling_options INTERFACE -fsanitize=address,undefined)
endif()
if(WARPLING_FUZZ)
  # Coverage for libFuzzer everywhere; the sanitizers stop at the first fault.
  # clang 14 cannot assemble coroutines with coverage and the "function"
  # check together ("Cannot represent a difference across sections"), so
  # that one check (calls through mistyped function pointers) is left out.
  target_compile_options(warpling_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                    -fno-sanitize=function
                                                    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(warpling_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # Its libc++ keeps coroutines under std::experimental: web/include/coroutine.
  target_include_directories(warpling_options INTERFACE ${PROJECT_SOURCE_DIR}/web/include)
  target_compile_options(warpling_options INTERFACE -Wno-deprecated-experimental-coroutine)
  # Emscripten leaves out catching by default; bad files are reported by exceptions.
  target_compile_options(warpling_options INTERFACE -fexceptions)
  target_link_options(warpling_options INTERFACE -fexceptions)
endif()
target_compile_definitions(warpling_options INTERFACE WARPLING_VERSION="${PROJECT_VERSION}")

# Components and modules register themselves from static initialisers, so
# the libraries that hold them are linked whole.
function(warpling_link_game target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,warpling_game>")
endfunction()
function(warpling_link_engine target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,warpling_engine>")
endfunction()

# A program in the build tree finds the source tree's assets beside itself,
# as an installed one finds them in ../share/warpling/assets.
function(warpling_assets_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/assets $<TARGET_FILE_DIR:${target}>/assets
    VERBATIM)
endfunction()
