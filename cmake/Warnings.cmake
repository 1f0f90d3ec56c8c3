# Warning flags for every target of the project; the core adds -Wconversion, where a
# silent truncation to a byte is a real bug.
function(riveruz_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
  # GCC 12 reports -Wrestrict inside std::string concatenation at -O2 and above (GCC bug
  # 105651, fixed in 13); it is about the library's inlined code, not ours.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(RIVERUZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(riveruz_core_warnings target)
  riveruz_warnings(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()
