# Warnings shared by every target of the project.
function(duvuzev_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(DUVUZEV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
