# One function for each kind of thing that the suite is made of.
#
# build/bin is a complete installation directory: programs, modules and data lie side by side and find each other
# through $ORIGIN, so it can be moved. `cmake --install` makes the same directory under lib/glancer.

include(GoogleTest)

set(GLANCER_HOME ${PROJECT_BINARY_DIR}/bin)
set(GLANCER_INSTALL_HOME lib/glancer)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH $ORIGIN)

# glancer_library(NAME [SHARED] SOURCES ... [LINK ...])
#
# Code that several modules need. SHARED is only for what must exist once in a process.
function(glancer_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "" "SOURCES;LINK")
    if(arg_SHARED)
        add_library(${name} SHARED ${arg_SOURCES})
        set_target_properties(${name} PROPERTIES OUTPUT_NAME glancer_${name} LIBRARY_OUTPUT_DIRECTORY ${GLANCER_HOME})
        install(TARGETS ${name} LIBRARY DESTINATION ${GLANCER_INSTALL_HOME})
    else()
        add_library(${name} STATIC ${arg_SOURCES})
    endif()
    target_link_libraries(${name} PUBLIC ${arg_LINK})
endfunction()

# glancer_module(NAME [TEST_ONLY] SOURCES ... [LINK ...] [LOADS ...] [EXPORTS [ORDINAL=]ENTRY ...])
#
# NAME.so, which exports its extern "C" entries and their ordinal table, and nothing else. LOADS names the targets that
# it needs at run time. A TEST_ONLY module is a double: it goes to build/tests and is not installed.
function(glancer_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "TEST_ONLY" "" "SOURCES;LINK;LOADS;EXPORTS")
    foreach(export IN LISTS arg_EXPORTS)
        string(REGEX MATCH "^(([0-9]+)=)?(.+)$" export ${export})
        set(ordinal 0)
        if(CMAKE_MATCH_2)
            set(ordinal ${CMAKE_MATCH_2})
        endif()
        string(APPEND rows "{${ordinal}, \"${CMAKE_MATCH_3}\"}, ")
        string(APPEND symbols "${CMAKE_MATCH_3}; ")
    endforeach()
    set(table ${CMAKE_CURRENT_BINARY_DIR}/${name}_exports.cpp)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    file(CONFIGURE OUTPUT ${table} CONTENT
         "#include \"include/module_exports.h\"\nconst ModuleExport glancerExports[] = {${rows}{0, nullptr}};\n")
    file(CONFIGURE OUTPUT ${script} CONTENT "{ global: glancerExports; ${symbols}local: *; };\n")
    if(GLANCER_FUZZ) # clang's ASan would take all the modules' tables for one variable
        set_source_files_properties(${table} PROPERTIES COMPILE_OPTIONS -fno-sanitize=address)
    endif()

    add_library(${name} SHARED ${arg_SOURCES} ${table})
    set_target_properties(${name} PROPERTIES PREFIX "" LINK_DEPENDS ${script})
    target_link_options(${name} PRIVATE LINKER:--version-script=${script},--no-undefined-version)
    _glancer_place(${name} LIBRARY)
endfunction()

# glancer_program(NAME [TEST_ONLY] [FILE_NAME FILE] SOURCES ... [LINK ...] [LOADS ...])
#
# FILE_NAME is for a program that shares its name with a module.
function(glancer_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "TEST_ONLY" "FILE_NAME" "SOURCES;LINK;LOADS")
    add_executable(${name} ${arg_SOURCES})
    _glancer_place(${name} RUNTIME)
    if(arg_FILE_NAME)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_FILE_NAME})
        set(name ${arg_FILE_NAME})
    endif()
    if(NOT arg_TEST_ONLY)
        file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/links)
        file(CREATE_LINK ../${GLANCER_INSTALL_HOME}/${name} ${PROJECT_BINARY_DIR}/links/${name} SYMBOLIC)
        install(FILES ${PROJECT_BINARY_DIR}/links/${name} DESTINATION bin)
    endif()
endfunction()

# glancer_test(NAME [UI | ALONE] SOURCES ... [LINK ...] [LOADS ...])
#
# A GoogleTest program. Each of its tests runs in a process of its own, with empty settings; a UI test has an offscreen
# application as well. An ALONE test has GoogleTest's own main, and needs nothing else of the suite.
function(glancer_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "UI;ALONE" "" "SOURCES;LINK;LOADS")
    if(GLANCER_FUZZ)
        return()
    endif()
    add_executable(${name} ${arg_SOURCES})
    set(arg_TEST_ONLY ON)
    _glancer_place(${name} RUNTIME)
    if(arg_ALONE)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    else()
        target_link_libraries(${name} PRIVATE $<IF:$<BOOL:${arg_UI}>,test_main_ui,test_main>)
    endif()
    target_compile_options(${name} PRIVATE -O0)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX ${name}. NO_PRETTY_VALUES)
endfunction()

macro(_glancer_place name kind)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    if(arg_LOADS)
        add_dependencies(${name} ${arg_LOADS})
    endif()
    if(arg_TEST_ONLY)
        set_target_properties(${name} PROPERTIES ${kind}_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    else()
        set_target_properties(${name} PROPERTIES ${kind}_OUTPUT_DIRECTORY ${GLANCER_HOME})
        install(TARGETS ${name} ${kind} DESTINATION ${GLANCER_INSTALL_HOME})
    endif()
endmacro()
