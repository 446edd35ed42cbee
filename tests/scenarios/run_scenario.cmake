# Runs one scenario script and checks its dumps. Called by ctest as
#   cmake -DQEVA=... -DSCRIPT=.../x.qs -DWORK=<scratch folder> -P run_scenario.cmake
# Directives in the script's comments:
#   # data: FOLDER          data folder (relative to the script's folder) copied as --dir
#                           (default: x.data beside the script, when it exists; else empty)
#   # args: ARGS...         more arguments for qeva (--display ega, /HF, ...)
#   # expect-error: TEXT    qeva must fail and say TEXT on standard error (its dumps are
#                           still compared)
# Set QEVA_UPDATE_SCENARIOS=1 in the environment to write the expected files from this run.
cmake_minimum_required(VERSION 3.20)

get_filename_component(script_dir "${SCRIPT}" DIRECTORY)
string(REGEX REPLACE "\\.qs$" "" base "${SCRIPT}")
get_filename_component(stem "${base}" NAME)

file(STRINGS "${SCRIPT}" directives REGEX "^# *(data|args|expect-error):")
set(data_dir "")
set(extra_args "")
set(expect_error "")
foreach(d IN LISTS directives)
  if(d MATCHES "^# *data: *(.*)$")
    set(data_dir "${script_dir}/${CMAKE_MATCH_1}")
  elseif(d MATCHES "^# *args: *(.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra_args ${more})
  elseif(d MATCHES "^# *expect-error: *(.*)$")
    set(expect_error "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(data_dir STREQUAL "" AND IS_DIRECTORY "${base}.data")
  set(data_dir "${base}.data")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data" "${WORK}/out")
if(NOT data_dir STREQUAL "")
  if(NOT IS_DIRECTORY "${data_dir}")
    message(FATAL_ERROR "data folder ${data_dir} does not exist")
  endif()
  file(GLOB data_items "${data_dir}/*")
  file(COPY ${data_items} DESTINATION "${WORK}/data")
endif()

execute_process(
  COMMAND "${QEVA}" --script "${SCRIPT}" --dir "${WORK}/data" ${extra_args}
  WORKING_DIRECTORY "${WORK}/out"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(WRITE "${WORK}/out/stdout.out" "${out}")

if(NOT expect_error STREQUAL "")
  if(rc EQUAL 0)
    message(FATAL_ERROR "qeva succeeded; expected an error saying: ${expect_error}")
  endif()
  string(FIND "${err}" "${expect_error}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "qeva failed (${rc}) but its message\n${err}\ndoes not say: ${expect_error}")
  endif()
  # What the program showed before it ended is checked like any other dump.
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "qeva exited with ${rc}:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(STATUS "qeva said on standard error:\n${err}")
endif()

# Every dump is checked; stdout.out only when the scenario has an expected file for it.
file(GLOB outs RELATIVE "${WORK}/out" "${WORK}/out/*.out")
set(failed "")
foreach(o IN LISTS outs)
  string(REGEX REPLACE "\\.out$" "" name "${o}")
  set(expected "${base}.${name}.expected")
  if("$ENV{QEVA_UPDATE_SCENARIOS}" STREQUAL "1")
    if(NOT name STREQUAL "stdout" OR EXISTS "${expected}" OR NOT out STREQUAL "")
      configure_file("${WORK}/out/${o}" "${expected}" COPYONLY)
      message(STATUS "updated ${expected}")
    endif()
    continue()
  endif()
  if(NOT EXISTS "${expected}")
    if(name STREQUAL "stdout")
      continue()
    endif()
    list(APPEND failed "${o} (no ${stem}.${name}.expected)")
    continue()
  endif()
  file(READ "${expected}" want)
  file(READ "${WORK}/out/${o}" got)
  if(NOT want STREQUAL got)
    execute_process(COMMAND diff -u "${expected}" "${WORK}/out/${o}" OUTPUT_VARIABLE d)
    message("--- ${o} differs from ${stem}.${name}.expected:\n${d}")
    list(APPEND failed "${o}")
  endif()
endforeach()

# An expected file whose dump was not written is a failure too.
file(GLOB expecteds "${base}.*.expected")
foreach(e IN LISTS expecteds)
  get_filename_component(en "${e}" NAME)
  string(REGEX REPLACE "^${stem}\\.(.*)\\.expected$" "\\1" name "${en}")
  if(NOT EXISTS "${WORK}/out/${name}.out")
    list(APPEND failed "${name}.out (not written)")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "scenario ${stem}: ${failed}")
endif()
