# Adds every .cpp file in the current folder and below to a target. A main.cpp belongs to its program instead.
function(zuviva_add_sources target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    target_sources(${target} PRIVATE ${sources})
endfunction()
