# checksupport_add_cases: a check's tests, written as folders of files, added to CTest and run
# against each judging protocol's build of the check.
#
#   checksupport_add_cases(<check> <cases folder> [PREFIX <name>] [PROTOCOLS <protocol>...]
#                          [PROTOCOL <protocol>] [LANGUAGE russian|english])
#
# <check> is the name given to checksupport_add_check (then every build it made, or those of
# PROTOCOLS), one executable target it made (its protocol and language are the target's), or the
# full path of a check built elsewhere, which runs as PROTOCOL (default: original) in LANGUAGE
# (default: that protocol's). Any other target is a configure error, as is a name that is neither,
# a protocol the check was not built for and a protocol that checksupportProtocols.cmake lacks:
# no case is ever counted without having run as asked.
#
# Every folder directly inside <cases folder> that holds an expected.txt is one case. It runs in a
# fresh copy of its folder, in each way of each protocol (checksupportProtocols.cmake):
#   original   check input.txt output.txt answer.txt              (console)
#              check input.txt output.txt answer.txt result.txt   (file)
#   kattis     check input.txt answer.txt feedback/ < output.txt  (feedback)
#   polygon    check input.txt output.txt answer.txt              (console)
#              check input.txt output.txt answer.txt report.txt   (file)
#   ejudge     check input.txt output.txt answer.txt              (console)
#   cms        check input.txt answer.txt output.txt              (comparator)
# added as the test <name>[-<protocol>][.file].<folder> (<name> defaults to the check's name;
# -<protocol> is the executable's suffix, none for the original protocol). It passes when the
# exit code, standard error, standard output (empty but for CMS's score: 1 accepted, 0 rejected,
# partial credit's not compared) and every file the run writes are the ones the protocol gives
# for the expected verdict, and it writes no other file. CMS's message is the comment alone, or
# translate:success or translate:wrong without one (partial credit's word is not compared). A file the
# case leaves out is simply missing for the check; a case without output.txt does not run in the
# problem-package protocol, whose output is standard input.
#
# expected.txt is UTF-8 text, one "key: value" a line; blank lines and lines starting with "#"
# are ignored. The verdict is given once, either as the original protocol shows it:
#   exit: 1
#   verdict: WA Неверный ответ
#   comment: Позиция 3: ожидалось 3, получено 4
# (exit code and verdict text required; the kind of verdict for the other protocols follows from
# the exit code: 0 accepted, 1 wrong answer, 2 presentation error, 5 failure, 6 and up partial
# credit number code − 6), or as a word any protocol maps:
#   verdict: accepted | wrong | presentation | partial <n> | fail
# (then no "exit"). The comment is given per language: "comment" in Russian, "comment-en" in
# English, each optional. A build is shown the comment of its language; where the folder gives
# only the other language's, the run compares the exit code and the files written but not the
# message's text; where it gives neither, the comment is empty in every language. A case written
# in Russian thus tests the verdicts of an English build, and one with both comments its words.
# "score: <value>" is the value of partial credit the check gives it (FinishCheckPartial): the
# Polygon family's points (exit 7), ejudge's partial solution (exit 7, the value on standard
# output) and CMS's score line; without it partial credit is a rejection there (CMS: 0).
# "position: <answer offset> <output offset>" is what the problem-package protocol writes to
# diffposition.txt after a rejecting verdict; without it that file must not be written.
# "score: <real in [0, 1]>" gives partial credit its score, of a test worth 1: the Polygon family
# then expects exit 7 and "points <score>" before the verdict, ejudge exit 7 and the score on
# standard output, CMS the score line; the original protocol and a problem package that asks for
# no score judge it as partial credit without one.
#
# The texts: code page 866 on the original protocol's console (the verdict, a blank, the
# comment, a blank and CR LF, that last piece cut at 255 bytes as the check cuts it) and in its
# three-line result file; UTF-8 everywhere else, the protocol's line as docs/protocols.md gives
# it. A comment must be code page 866 text (iconv converts it). One of 251 bytes or more, which
# the console may have cut, is compared as the start of the comment where nothing cuts it.
# Any other key is an error, so that a case written for a later kind of expectation never passes
# unread.
#
# A build that gathers several suites of tests may set CHECKSUPPORT_CASES_SUITE: every case's
# test name then starts with it (the checker's own build sets "cases.", so that its cases run as
# ctest -R '^cases[.]').
function(checksupport_add_cases check folder)
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportProtocols.cmake)
  cmake_parse_arguments(PARSE_ARGV 2 cases "" "PREFIX;PROTOCOL;LANGUAGE" "PROTOCOLS")
  set(where "checksupport_add_cases(${check})")
  get_property(built GLOBAL PROPERTY CHECKSUPPORT_CHECK_${check})
  # The runs: one "<program>|<protocol>|<language>|<name suffix>" each.
  set(runs)
  if(built)
    if(NOT cases_PREFIX)
      set(cases_PREFIX ${check})
    endif()
    set(chosen ${cases_PROTOCOLS})
    foreach(target IN LISTS built)
      get_target_property(protocol ${target} CHECKSUPPORT_PROTOCOL)
      get_target_property(language ${target} CHECKSUPPORT_LANGUAGE)
      if(NOT cases_PROTOCOLS OR protocol IN_LIST cases_PROTOCOLS)
        list(APPEND runs
             "$<TARGET_FILE:${target}>|${protocol}|${language}|${CHECKSUPPORT_${protocol}_SUFFIX}")
        list(REMOVE_ITEM chosen ${protocol})
      endif()
    endforeach()
    if(chosen)
      message(FATAL_ERROR "${where}: the check is not built for ${chosen}")
    endif()
  elseif(TARGET ${check})
    get_target_property(protocol ${check} CHECKSUPPORT_PROTOCOL)
    get_target_property(language ${check} CHECKSUPPORT_LANGUAGE)
    if(NOT protocol)
      message(FATAL_ERROR "${where}: ${check} is not a check made by checksupport_add_check, "
                          "so its protocol is unknown (give the full path and PROTOCOL)")
    endif()
    if(NOT cases_PREFIX)
      set(cases_PREFIX ${check})
      set(suffix ${CHECKSUPPORT_${protocol}_SUFFIX})
      if(suffix AND cases_PREFIX MATCHES "(.*)${suffix}$")
        set(cases_PREFIX ${CMAKE_MATCH_1})
      endif()
    endif()
    list(APPEND runs
         "$<TARGET_FILE:${check}>|${protocol}|${language}|${CHECKSUPPORT_${protocol}_SUFFIX}")
  elseif(IS_ABSOLUTE "${check}")
    if(NOT cases_PROTOCOL)
      set(cases_PROTOCOL original)
    endif()
    if(NOT cases_PROTOCOL IN_LIST CHECKSUPPORT_PROTOCOLS)
      message(FATAL_ERROR "${where}: no protocol '${cases_PROTOCOL}'")
    endif()
    set(languages ${CHECKSUPPORT_${cases_PROTOCOL}_LANGUAGES})
    if(NOT cases_LANGUAGE)
      list(GET languages 0 cases_LANGUAGE)
    elseif(NOT cases_LANGUAGE IN_LIST languages)
      message(FATAL_ERROR "${where}: the ${cases_PROTOCOL} protocol does not speak "
                          "${cases_LANGUAGE}")
    endif()
    if(NOT cases_PREFIX)
      get_filename_component(cases_PREFIX ${check} NAME)
    endif()
    list(APPEND runs "${check}|${cases_PROTOCOL}|${cases_LANGUAGE}|")
  else()
    message(FATAL_ERROR "${where}: neither a check of checksupport_add_check, nor its target, "
                        "nor the full path of a check")
  endif()
  get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(built OR TARGET ${check})
    # A check's case folders, for the single header's tests (tests/single_header/).
    set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_CASED_CHECKS ${check})
    set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_CASES_OF_${check} ${folder})
  endif()
  file(GLOB expectations CONFIGURE_DEPENDS ${folder}/*/expected.txt)
  if(NOT expectations)
    message(FATAL_ERROR "${where}: no case in ${folder}")
  endif()
  # A cross build runs the check through its emulator (CMAKE_CROSSCOMPILING_EMULATOR).
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  foreach(run IN LISTS runs)
    string(REPLACE "|" ";" run "${run}")
    list(GET run 0 program)
    list(GET run 1 protocol)
    list(GET run 2 language)
    list(LENGTH run fields)
    set(suffix "")
    if(fields GREATER 3)
      list(GET run 3 suffix)
    endif()
    foreach(way IN LISTS CHECKSUPPORT_${protocol}_WAYS)
      set(way_name "")
      if(way STREQUAL "file")
        set(way_name .file)
      endif()
      foreach(expected IN LISTS expectations)
        get_filename_component(case ${expected} DIRECTORY)
        get_filename_component(name ${case} NAME)
        if(way STREQUAL "feedback" AND NOT EXISTS ${case}/output.txt)
          continue()
        endif()
        set(run_name ${cases_PREFIX}${suffix}${way_name})
        add_test(NAME ${CHECKSUPPORT_CASES_SUITE}${run_name}.${name}
                 COMMAND ${CMAKE_COMMAND} -DCHECK=${program} -DCASE=${case}
                         -DPROTOCOL=${protocol} -DLANGUAGE=${language} -DWAY=${way}
                         "-DEMULATOR=${emulator}"
                         -DWORK=${CMAKE_CURRENT_BINARY_DIR}/cases/${run_name}/${name}
                         -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportRunCase.cmake)
      endforeach()
    endforeach()
  endforeach()
endfunction()
