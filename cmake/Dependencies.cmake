# Every dependency comes from Debian 12 packages (./dev installs them).
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_mixer 2.6 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)   # Debian's version file is broken: ask for none
find_package(box2d 2.4.1 EXACT REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(Threads REQUIRED)
if(WARPLING_TESTS)
  find_package(GTest 1.12 REQUIRED CONFIG)
endif()
if(WARPLING_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
