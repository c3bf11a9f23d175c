# The kernel below the game is built in layers, each a library of its own folder under src/. A layer's include root
# lies in the build tree and holds that one folder, linked under its own name, so includes keep their spelling
# ("common/...") while a layer's files find only its own headers and those of the layers it links: an include that
# climbs out of a layer does not compile.
function(zuviva_layer name)
    set(root ${PROJECT_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)

    add_library(${name} STATIC)
    zuviva_add_sources(${name})
    target_include_directories(${name} PUBLIC ${root})

    # A header that no file of its own layer includes would otherwise be compiled only above it, where a climbing
    # include resolves: one generated file includes them all, so each is compiled from the layer's own roots too.
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
    list(SORT headers)
    list(TRANSFORM headers REPLACE "(.+)" "#include \"${name}/\\1\"\n")
    list(JOIN headers "" includes)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/EveryHeader.cpp CONTENT "${includes}")
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/EveryHeader.cpp)
endfunction()

# Adds a test that compiles a file of one line, including HEADER, from the include roots of LAYER, and passes when
# the compiler cannot find it: the proof that the layer's files cannot climb to that header.
function(zuviva_layer_climb_test layer header)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${header})
        message(FATAL_ERROR "The climb test of the ${layer} layer includes ${header}, which does not exist.")
    endif()
    string(REGEX REPLACE "/.*" "" area ${header})
    set(probe ${PROJECT_BINARY_DIR}/layers/climbs/${layer}-${area}.cpp)
    file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${header}\"\n")
    set(roots "$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>")
    add_test(NAME Layers.${layer}.cannot.include.${area}
        COMMAND ${CMAKE_CXX_COMPILER} -fsyntax-only "$<$<BOOL:${roots}>:-I$<JOIN:${roots},;-I>>" ${probe}
        COMMAND_EXPAND_LISTS)
    string(REPLACE "." "\\." expected "'${header}' file not found")
    set_tests_properties(Layers.${layer}.cannot.include.${area} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endfunction()
