# Compiler warnings shared by every target of the project (never applied to system headers).
function(hatchling_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-missing-field-initializers)
  if(HATCHLING_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
