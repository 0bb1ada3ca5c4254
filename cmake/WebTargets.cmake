# What scripts/web builds from the game's objects, compiled once for all three:
#   quiltora          the page's program: quiltora.js + quiltora.wasm (scripts/web packs its data)
#   quiltora_node     node/quiltora.js, the command-line program: headless runs, scripts
#   quiltora_web_tests node/quiltora_web_tests.js: the determinism and portability tests under Node
set(QUILTORA_WEB_OUTPUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page and node/ go (scripts/web: build-web/)")
# The objects are compiled at -O3 (Release); the link's own optimiser over the whole program runs
# at -O2: its -O3 took 59 s a program instead of 35 s, for a .wasm 2 % larger gzipped and about
# 2 % quicker (the 52 playthrough scripts in Node: 27.5 s against 28.0 s).
set(web_common_link -O2 -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
    -sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV)

# Node: the host's files as they are (a script's path, --data-dir), synchronous start, and the
# exit status of main as the process's.
set(web_node_link -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-pre.js")
set_target_properties(quiltora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUILTORA_WEB_OUTPUT})
# SDL's browser audio calls emscripten's helper that resumes sound after the first touch (the
# names start with $, so they go through a file rather than the shell).
file(WRITE ${CMAKE_BINARY_DIR}/page_js_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# The assets come packed apart (quiltora.data and quiltora-data.js, made by scripts/web), and that
# loader needs the file system and these helpers of the program.
target_link_options(quiltora PRIVATE ${web_common_link} -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/page_js_functions.json -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV,FS_createPath,FS_createDataFile,addRunDependency,removeRunDependency)

add_executable(quiltora_node src/app/main.cpp)
target_link_libraries(quiltora_node PRIVATE quiltora_app)
target_link_options(quiltora_node PRIVATE ${web_common_link} ${web_node_link})
set_target_properties(quiltora_node PROPERTIES OUTPUT_NAME quiltora RUNTIME_OUTPUT_DIRECTORY ${QUILTORA_WEB_OUTPUT}/node)

set(web_test_sources tests/app/determinism_test.cpp tests/platform/systems/random_test.cpp
    tests/platform/compat/charconv_test.cpp)
file(GLOB web_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_executable(quiltora_web_tests ${web_test_sources} ${web_support_sources})
target_include_directories(quiltora_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The tests' own code without optimisation, as in the desktop build (what they test keeps the
# build's flags), and linked without the optimiser's passes over the whole program: it is a test
# program, run once.
target_compile_options(quiltora_web_tests PRIVATE ${QUILTORA_WARNINGS} -O0)
target_compile_definitions(quiltora_web_tests PRIVATE QUILTORA_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(quiltora_web_tests PRIVATE quiltora_app GTest::gtest_main)
target_link_options(quiltora_web_tests PRIVATE ${web_common_link} ${web_node_link} -O1)
set_target_properties(quiltora_web_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUILTORA_WEB_OUTPUT}/node)
