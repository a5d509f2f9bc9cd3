# A Windows build made on Linux tests itself under Wine.

# Debian's GoogleTest libraries are built for the host: this build compiles its own from the
# sources that come with them, and find_package(GTest) then finds those.
include(FetchContent)
FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(GTest)

# A Wine prefix takes seconds to make, longer than test discovery waits for a program to list
# its tests: the build makes it, once, for the tests run through the emulator.
# The emulator is the Wine wrapper followed by the prefix it runs in.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 wine_prefix)
add_custom_command(
  OUTPUT "${wine_prefix}/system.reg"
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
  COMMENT "Making the Wine prefix that the tests run in"
  VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS "${wine_prefix}/system.reg")
