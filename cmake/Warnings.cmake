# Warnings shared by every target of the project.
function(duvuzev_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(DUVUZEV_WERROR)
    # GCC 12's flow analysis reports std::variant and std::optional members as maybe
    # uninitialised under optimisation and the sanitizers; it stays a warning, not an error.
    target_compile_options(${target} PRIVATE -Werror -Wno-error=maybe-uninitialized)
  endif()
endfunction()
