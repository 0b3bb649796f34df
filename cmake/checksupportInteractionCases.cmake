# checksupport_add_interaction_cases: an interactor's tests, written as folders of files, added to
# CTest and run through the local runner (checksupport-interact) in each judging protocol the
# interactor is built for, wired as that judge wires it.
#
#   checksupport_add_interaction_cases(<interactor> <cases folder> [PREFIX <name>]
#                                      [PROTOCOLS <protocol>...] [RUNNER <runner>])
#
# <interactor> is the name given to checksupport_add_check (then every build it made, or those of
# PROTOCOLS) or one executable target it made. A build for a protocol the runner does not wire
# is a configure error, as are a protocol the interactor was not built for and any other target
# or name. <runner> is the runner's target or full path; without it the target
# checksupport-interact (the checker's own build) or the program of that name installed beside
# the package, or else on the PATH.
#
# Every folder directly inside <cases folder> that holds an expected.txt is one case, added as
# the test <name>-<protocol>.<folder> (<name> defaults to the interactor's name). It holds
#   input.txt                  the test's input, given to the interactor
#   answer.txt                 the jury's answer (optional; the original protocol and the
#                              problem package always name one, which a case without it leaves
#                              missing)
#   expected-output.txt        the bytes of the output file the interactor writes for the checker
#                              (the original protocol, the Polygon family, ejudge): optional;
#                              without it that file's bytes are not compared
#   solution.c, solution.cpp   the solution, built as an executable of the project, or
#   solution                   a program or a script (with its #! line) run as it is
#   expected.txt               what the runner must report
# and runs in a fresh copy of its folder: checksupport-interact --protocol <protocol>
# --time-limit <seconds> --keep <scratch> <interactor> input.txt [answer.txt] -- <solution>.
#
# expected.txt is UTF-8 text, one "key: value" a line (blank lines and lines starting with "#"
# ignored), with the keys of checksupport_add_cases where they mean the same:
#   verdict: accepted | wrong | presentation | partial <n> | fail | time-limit | run-time-error
#   comment: <the Russian comment>        comment-en: <the English comment>
#   solution: <the solution's status as the runner reports it, e.g. exited with 0>
#   time-limit: <the runner's time limit in seconds, default 10>
#   passes: <the passes of a multi-pass problem that run, each asked for by the one before
#           (the problem package's nextpass.in); the runner's limit too; default 1>
# The test passes when the runner exits 0 with nothing on standard error and its report is the
# one the protocol gives: the verdict as that judge sees it (a presentation error is a wrong
# answer where the protocol has no such verdict), the interactor's exit code of the protocol, the
# solution's status when given, and the message line the protocol writes (its words and the
# comment in the build's language, checksupport_add_cases' forms; code page 866 in the original
# protocol); the files the interactor wrote (the feedback directory, the message on standard
# error, the output file, the score) hold exactly those bytes, no other file is written (nor the
# output file after a failure or at a time limit), and the case's own folder is left as it was.
# A time limit kills both sides and has no message. Where the folder gives only the other
# language's comment, the message is not compared; where it gives neither, the comment is empty.
# Any other key is an error.
function(checksupport_add_interaction_cases interactor folder)
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportProtocols.cmake)
  cmake_parse_arguments(PARSE_ARGV 2 cases "" "PREFIX;RUNNER" "PROTOCOLS")
  set(where "checksupport_add_interaction_cases(${interactor})")
  get_property(built GLOBAL PROPERTY CHECKSUPPORT_CHECK_${interactor})
  set(targets)
  if(built)
    if(NOT cases_PREFIX)
      set(cases_PREFIX ${interactor})
    endif()
    set(chosen ${cases_PROTOCOLS})
    foreach(target IN LISTS built)
      get_target_property(protocol ${target} CHECKSUPPORT_PROTOCOL)
      if(NOT cases_PROTOCOLS OR protocol IN_LIST cases_PROTOCOLS)
        list(APPEND targets ${target})
        list(REMOVE_ITEM chosen ${protocol})
      endif()
    endforeach()
    if(chosen)
      message(FATAL_ERROR "${where}: the interactor is not built for ${chosen}")
    endif()
  elseif(TARGET ${interactor})
    get_target_property(protocol ${interactor} CHECKSUPPORT_PROTOCOL)
    if(NOT protocol)
      message(FATAL_ERROR "${where}: ${interactor} is not made by checksupport_add_check, so its "
                          "protocol is unknown")
    endif()
    if(NOT cases_PREFIX)
      set(cases_PREFIX ${interactor})
      set(suffix ${CHECKSUPPORT_${protocol}_SUFFIX})
      if(suffix AND cases_PREFIX MATCHES "(.*)${suffix}$")
        set(cases_PREFIX ${CMAKE_MATCH_1})
      endif()
    endif()
    list(APPEND targets ${interactor})
  else()
    message(FATAL_ERROR "${where}: neither an interactor of checksupport_add_check nor its target")
  endif()

  foreach(target IN LISTS targets)
    get_target_property(protocol ${target} CHECKSUPPORT_PROTOCOL)
    if(NOT protocol MATCHES "^(original|kattis|polygon|ejudge|cms)$")
      message(FATAL_ERROR "${where}: the runner does not wire the ${protocol} protocol")
    endif()
  endforeach()

  # The runner: its target, or its program.
  if(NOT cases_RUNNER)
    if(TARGET checksupport-interact)
      set(cases_RUNNER checksupport-interact)
    else()
      # Installed, this file is in <prefix>/lib/cmake/checksupport, beside the package's config.
      set(hints)
      if(EXISTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportConfig.cmake)
        set(hints HINTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../../bin)
      endif()
      find_program(CHECKSUPPORT_INTERACT checksupport-interact ${hints})
      if(NOT CHECKSUPPORT_INTERACT)
        message(FATAL_ERROR "${where}: no runner: checksupport-interact is neither a target nor "
                            "installed (give RUNNER)")
      endif()
      set(cases_RUNNER ${CHECKSUPPORT_INTERACT})
    endif()
  endif()
  if(TARGET ${cases_RUNNER})
    set(runner $<TARGET_FILE:${cases_RUNNER}>)
  else()
    set(runner ${cases_RUNNER})
  endif()

  get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB expectations CONFIGURE_DEPENDS ${folder}/*/expected.txt)
  if(NOT expectations)
    message(FATAL_ERROR "${where}: no case in ${folder}")
  endif()
  foreach(expected IN LISTS expectations)
    get_filename_component(case ${expected} DIRECTORY)
    get_filename_component(name ${case} NAME)
    # The solution: a source built once for every protocol, or the folder's program.
    set(solution "")
    foreach(language c cpp)
      if(EXISTS ${case}/solution.${language})
        set(solution_target ${cases_PREFIX}-case-${name}-solution)
        if(NOT TARGET ${solution_target})
          add_executable(${solution_target} ${case}/solution.${language})
        endif()
        set(solution $<TARGET_FILE:${solution_target}>)
      endif()
    endforeach()
    if(NOT solution AND NOT EXISTS ${case}/solution)
      message(FATAL_ERROR "${where}: the case ${name} has no solution, solution.c or "
                          "solution.cpp")
    endif()
    foreach(target IN LISTS targets)
      get_target_property(protocol ${target} CHECKSUPPORT_PROTOCOL)
      get_target_property(language ${target} CHECKSUPPORT_LANGUAGE)
      set(run_name ${cases_PREFIX}${CHECKSUPPORT_${protocol}_SUFFIX})
      add_test(NAME ${CHECKSUPPORT_CASES_SUITE}${run_name}.${name}
               COMMAND ${CMAKE_COMMAND} -DRUNNER=${runner} -DINTERACTOR=$<TARGET_FILE:${target}>
                       -DCASE=${case} -DSOLUTION=${solution} -DPROTOCOL=${protocol}
                       -DLANGUAGE=${language}
                       -DWORK=${CMAKE_CURRENT_BINARY_DIR}/interaction-cases/${run_name}/${name}
                       -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportRunInteractionCase.cmake)
    endforeach()
  endforeach()
endfunction()
