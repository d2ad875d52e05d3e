# The host build: the product as a Linux library under sanitizers, over Debian's binary libraries.

set(SANITIZERS "address,undefined" CACHE STRING "What -fsanitize checks; empty for benchmarks")

# Neither build has run-time type information, which the vptr check would need.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
if(SANITIZERS)
  add_compile_options(-fsanitize=${SANITIZERS} -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${SANITIZERS})
endif()
add_link_options(-fuse-ld=mold)

find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)

function(add_third_party name)
  add_library(third_party::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(third_party::${name} INTERFACE ${ARGN})
endfunction()

add_third_party(freetype Freetype::Freetype)
add_third_party(png PNG::PNG)
add_third_party(zlib ZLIB::ZLIB)
add_third_party(lzma LibLZMA::LibLZMA)
add_third_party(mbedcrypto ${MBEDCRYPTO_LIBRARY})
add_third_party(uthash)
