# Warnings every target of ours gets.
function(brivo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# While several people edit one checkout, a list may name a file that is still being
# written. With BRIVO_DEV_TOLERANT=1 in the environment such files are left out with a
# warning instead of stopping the configure step; CI never sets it.
function(brivo_existing_sources out)
  set(kept)
  foreach(src ${ARGN})
    if(NOT "$ENV{BRIVO_DEV_TOLERANT}" STREQUAL "1" OR IS_ABSOLUTE "${src}" OR EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
      list(APPEND kept ${src})
    else()
      message(WARNING "Left out (not written yet): ${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# A library of ours: sources, warnings, include root at the repository top.
function(brivo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  brivo_existing_sources(ARG_SOURCES ${ARG_SOURCES})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  brivo_warnings(${name})
endfunction()
