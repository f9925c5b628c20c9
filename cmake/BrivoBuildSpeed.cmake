# Build speed on a small machine. Parsing the Qt and standard headers is most of the cost of a
# file, so the files of a target are compiled in groups (unity builds); the lld linker links
# the large test programs in a fraction of the time; test code keeps only line tables.
#
# A file-local name (anonymous namespace, static) must therefore be unique within its target:
# two files of one target that each define a helper `dist` no longer build. Give such helpers a
# name saying what they are for, or share one in a header.

option(BRIVO_UNITY_BUILD "Compile the files of each target in groups (faster clean builds)" ON)
set(BRIVO_UNITY_BATCH_SIZE 8 CACHE STRING "Files per group of a unity build")
if(BRIVO_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BRIVO_UNITY_BATCH_SIZE})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld BRIVO_HAVE_LLD)
if(BRIVO_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  message(STATUS "lld not found (scripts/setup.sh installs it): linking with the default linker")
endif()

# Test code keeps line tables (backtraces, breakpoints by line) but no variable locations;
# the libraries under test keep full debug information.
set(BRIVO_TEST_DEBUG_OPTIONS $<$<CONFIG:RelWithDebInfo>:-g1>)
