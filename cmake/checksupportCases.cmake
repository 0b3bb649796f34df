# checksupport_add_cases: a check's tests, written as folders of files, added to CTest.
#
#   checksupport_add_cases(<check> <cases folder> [PREFIX <name>])
#
# <check> is an executable target (or the full path of a check). Every folder directly inside
# <cases folder> that holds an expected.txt is one case, added as the test <name>.<folder>
# (<name> defaults to the check's name). The case runs the check in a copy of its folder, as
#   <check> input.txt output.txt answer.txt
# and passes when the exit code and the console text are the ones expected.txt gives. A file the
# case leaves out is simply missing for the check (a case without output.txt tests a missing
# output file).
#
# expected.txt is UTF-8 text, one "key: value" a line; blank lines and lines starting with "#"
# are ignored:
#   exit: 1
#   verdict: WA Неверный ответ
#   comment: Позиция 3: ожидалось 3, получено 4
# The console text expected is the verdict, a blank, the comment, a blank and a line end, in code
# page 866 (iconv converts it; a comment cut at 255 bytes is written as it is shown). "exit" and
# "verdict" are required, "comment" defaults to none. Any other key is an error, so that a case
# written for a later kind of expectation never passes unread.
#
# A build that gathers several suites of tests may set CHECKSUPPORT_CASES_SUITE: every case's
# test name then starts with it (the checker's own build sets "cases.", so that its cases run as
# ctest -R '^cases[.]').
function(checksupport_add_cases check folder)
  cmake_parse_arguments(PARSE_ARGV 2 cases "" "PREFIX" "")
  if(TARGET ${check})
    set(program $<TARGET_FILE:${check}>)
  else()
    set(program ${check})
  endif()
  if(NOT cases_PREFIX)
    get_filename_component(cases_PREFIX ${check} NAME)
  endif()
  get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(TARGET ${check})
    # A target's case folders, for the single header's tests (tests/single_header/).
    set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_CASES_OF_${check} ${folder})
  endif()
  file(GLOB expectations CONFIGURE_DEPENDS ${folder}/*/expected.txt)
  if(NOT expectations)
    message(FATAL_ERROR "checksupport_add_cases(${check}): no case in ${folder}")
  endif()
  # A cross build runs the check through its emulator (CMAKE_CROSSCOMPILING_EMULATOR).
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  foreach(expected IN LISTS expectations)
    get_filename_component(case ${expected} DIRECTORY)
    get_filename_component(name ${case} NAME)
    add_test(NAME ${CHECKSUPPORT_CASES_SUITE}${cases_PREFIX}.${name}
             COMMAND ${CMAKE_COMMAND} -DCHECK=${program} -DCASE=${case} "-DEMULATOR=${emulator}"
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/cases/${cases_PREFIX}/${name}
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportRunCase.cmake)
  endforeach()
endfunction()
