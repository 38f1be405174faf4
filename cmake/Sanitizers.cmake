# AddressSanitizer and UndefinedBehaviorSanitizer for every target of the build;
# any finding ends the program.
option(QUIZMELT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUIZMELT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Tests that limit a process's address space cannot run under AddressSanitizer.
  add_compile_definitions(QUIZMELT_SANITIZED)
endif()
# A fuzzing build instruments the layers once, for the tests and for libFuzzer
# alike, rather than building the engine a second time for the fuzz target.
if(QUIZMELT_SANITIZE AND QUIZMELT_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
