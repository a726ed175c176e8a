# Shared compile settings for every Warpling target.
add_library(warpling_options INTERFACE)
target_compile_options(warpling_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(WARPLING_WERROR)
  target_compile_options(warpling_options INTERFACE -Werror)
endif()
if(WARPLING_SANITIZE)
  target_compile_options(warpling_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(warpling_options INTERFACE -fsanitize=address,undefined)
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
