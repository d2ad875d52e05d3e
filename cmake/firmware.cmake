# How code is compiled to run inside the firmware.

enable_language(ASM)

add_compile_options(
  -O2 -g1 -fpie -fvisibility=hidden -ffunction-sections -fdata-sections
  -mno-red-zone # Interrupts run on the interrupted stack.
  -fno-stack-protector -U_FORTIFY_SOURCE -fcf-protection=none -fno-asynchronous-unwind-tables -fno-math-errno
  -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/= # Equal sources give equal images, wherever they lie.
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-fno-threadsafe-statics>")

# For code that runs once a boot or at the pace of a person: the platform unpacks every byte of the drivers at each
# power-on, before anything else can start. Drawing, decoding pictures and rendering fonts stay compiled for speed.
function(compile_for_size)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -Os)
  endforeach()
endfunction()
