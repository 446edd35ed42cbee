# One ctest per scenario script under tests/scenarios (see README.md there): the script runs
# with `qeva --script` on a fresh copy of its data folder, and every NAME.out it dumps is
# compared with the NAME.expected file beside it.
file(GLOB_RECURSE QEVA_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.qs)
foreach(script ${QEVA_SCENARIOS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests/scenarios ${script})
  string(REGEX REPLACE "\\.qs$" "" name "${rel}")
  add_test(NAME scenario/${name}
           COMMAND ${CMAKE_COMMAND}
                   -DQEVA=$<TARGET_FILE:qeva>
                   -DSCRIPT=${script}
                   -DWORK=${CMAKE_BINARY_DIR}/scenario-work/${name}
                   -P ${CMAKE_SOURCE_DIR}/tests/scenarios/run_scenario.cmake)
  set_tests_properties(scenario/${name} PROPERTIES TIMEOUT 60 LABELS scenario)
endforeach()
