# AddressSanitizer and UndefinedBehaviorSanitizer, with no recovery, for the
# whole build when QUEUE_SANITIZE is on; and libFuzzer targets, which need
# the sanitizers and clang, when QUEUE_BUILD_FUZZERS is on as well.
option(QUEUE_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUEUE_BUILD_FUZZERS "Build the libFuzzer targets (clang, with QUEUE_SANITIZE)" OFF)

# The standard library's own checks go with them: an index out of a
# std::array's bounds aborts, even where the write stays inside the object
# and AddressSanitizer cannot see it; and so do the project's own asserts
# (each REQUIRES: of a comment has one), which the optimised build types
# otherwise leave out with NDEBUG.
if(QUEUE_SANITIZE)
    set(queue_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${queue_sanitizer_flags} -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS _LIBCPP_ENABLE_ASSERTIONS=1)
    add_compile_options(-UNDEBUG)
    add_link_options(${queue_sanitizer_flags})
endif()

if(QUEUE_BUILD_FUZZERS AND NOT QUEUE_SANITIZE)
    message(FATAL_ERROR "QUEUE_BUILD_FUZZERS needs QUEUE_SANITIZE: a fuzz run without the sanitizers finds only crashes")
endif()

# Adds a libFuzzer program NAME built from SOURCES that drives the libraries
# given after LIBRARIES. Those libraries get libFuzzer's coverage
# instrumentation too, so that the fuzzer is guided by their branches.
function(queue_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 fuzzer "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${fuzzer_SOURCES})
    target_link_libraries(${name} PRIVATE ${fuzzer_LIBRARIES} project::warnings)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    foreach(library IN LISTS fuzzer_LIBRARIES)
        get_target_property(real ${library} ALIASED_TARGET)
        target_compile_options(${real} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
endfunction()
