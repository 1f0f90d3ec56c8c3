# Warning flags for every target of the project; the core adds -Wconversion, where a
# silent truncation to a byte is a real bug.
function(riveruz_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
  if(RIVERUZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(riveruz_core_warnings target)
  riveruz_warnings(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()
