# How our own code is compiled, in either build.

# Headers that the build's tools write are included from here.
set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR})

# Every step that writes such a header is a dependency of this target, so that it runs before any compile.
add_custom_target(generated_headers)

add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR} ${GENERATED_DIR})
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wimplicit-fallthrough -Wvla -Wno-missing-field-initializers -Werror)
if(FIRMWARE OR NOT SANITIZERS)
  # At -O2, g++ 12 raises these on correct uses of optionals, strings and vectors.
  target_compile_options(project_options INTERFACE
    -Wno-array-bounds -Wno-free-nonheap-object -Wno-maybe-uninitialized -Wno-restrict -Wno-stringop-overflow
    -Wno-stringop-overread)
endif()

# add_layer(<name> [FOLDERS <folder>...] [USES <library>...])
# A static library of all sources under the folders, by default the one named like the library.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES")
  if(NOT arg_FOLDERS)
    set(arg_FOLDERS ${name})
  endif()
  list(TRANSFORM arg_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/empty.cpp CONTENT "")
    set(sources ${GENERATED_DIR}/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-threadsafe-statics)
  target_link_libraries(${name} PUBLIC project_options ${arg_USES})
  add_dependencies(${name} generated_headers)
endfunction()
