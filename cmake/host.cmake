# The host build: the product as a Linux library under sanitizers.

set(SANITIZERS "address,undefined" CACHE STRING "What -fsanitize checks; empty for benchmarks")

# Neither build has run-time type information, which the vptr check would need.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
if(SANITIZERS)
  add_compile_options(-fsanitize=${SANITIZERS} -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${SANITIZERS})
endif()
add_link_options(-fuse-ld=mold)
