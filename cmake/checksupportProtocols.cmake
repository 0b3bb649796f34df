# The judging protocols a check is built for and its case folders are run in: one entry per
# protocol, everything that differs between them in this one table (checksupport_add_check,
# checksupport_add_cases and the case runner read it). A new protocol is a new entry here, its
# library (support/) and its message in checksupportRunCase.cmake; the single header takes it
# with no change (a second file of a protocol's own is one line in checksupportSingleHeader.cmake).
#
# For each protocol <p> of CHECKSUPPORT_PROTOCOLS:
#   CHECKSUPPORT_<p>_SUFFIX     the executable's suffix after the check's name
#   CHECKSUPPORT_<p>_LIBRARY    the library built for it (-en appended for English, where it
#                               speaks both languages)
#   CHECKSUPPORT_<p>_LANGUAGES  the languages it speaks, the default first
#   CHECKSUPPORT_<p>_EXITS      its exit codes for an accepted answer, a wrong answer, a
#                               presentation error, partial credit and a failure of the check
#                               ("code": the verdict's own code, as the original protocol has it)
#   CHECKSUPPORT_<p>_FILE_EXITS the same in the way "file", where they differ from those
#   CHECKSUPPORT_<p>_SCORE_EXIT its exit code for partial credit with a score, where it differs
#   CHECKSUPPORT_<p>_WAYS       the ways the case runner runs it: "console" (the message on
#                               standard error), "file" (the message in a file named last on the
#                               command line), "feedback" (standard input the output, the message
#                               in a feedback directory), "comparator" (the answer before the
#                               output, the score on standard output, the message on standard
#                               error)
#   CHECKSUPPORT_<p>_FILE       the name of that file in the way "file"
# Only variables: each function that reads the table includes this file itself, so that it holds
# in whatever scope the function is called from.

set(CHECKSUPPORT_PROTOCOLS original kattis polygon ejudge cms)

set(CHECKSUPPORT_original_SUFFIX "")
set(CHECKSUPPORT_original_LIBRARY checksupport)
set(CHECKSUPPORT_original_LANGUAGES russian)
set(CHECKSUPPORT_original_EXITS code code code code 5)
set(CHECKSUPPORT_original_FILE_EXITS 0 0 0 0 5)
set(CHECKSUPPORT_original_WAYS console file)
set(CHECKSUPPORT_original_FILE result.txt)

set(CHECKSUPPORT_kattis_SUFFIX -kattis)
set(CHECKSUPPORT_kattis_LIBRARY checksupport-kattis)
set(CHECKSUPPORT_kattis_LANGUAGES english russian)
set(CHECKSUPPORT_kattis_EXITS 42 43 43 43 1)
set(CHECKSUPPORT_kattis_WAYS feedback)

set(CHECKSUPPORT_polygon_SUFFIX -polygon)
set(CHECKSUPPORT_polygon_LIBRARY checksupport-polygon)
set(CHECKSUPPORT_polygon_LANGUAGES english russian)
set(CHECKSUPPORT_polygon_EXITS 0 1 2 1 3)
set(CHECKSUPPORT_polygon_SCORE_EXIT 7)
set(CHECKSUPPORT_polygon_WAYS console file)
set(CHECKSUPPORT_polygon_FILE report.txt)

set(CHECKSUPPORT_ejudge_SUFFIX -ejudge)
set(CHECKSUPPORT_ejudge_LIBRARY checksupport-ejudge)
set(CHECKSUPPORT_ejudge_LANGUAGES english russian)
set(CHECKSUPPORT_ejudge_EXITS 0 5 4 5 6)
set(CHECKSUPPORT_ejudge_SCORE_EXIT 7)
set(CHECKSUPPORT_ejudge_WAYS console)

set(CHECKSUPPORT_cms_SUFFIX -cms)
set(CHECKSUPPORT_cms_LIBRARY checksupport-cms)
set(CHECKSUPPORT_cms_LANGUAGES english)
set(CHECKSUPPORT_cms_EXITS 0 0 0 0 1)
set(CHECKSUPPORT_cms_WAYS comparator)

# The protocols that speak both languages, whose builds the checker's own tests make in the
# language they are not installed in.
set(CHECKSUPPORT_BILINGUAL_PROTOCOLS)
foreach(protocol IN LISTS CHECKSUPPORT_PROTOCOLS)
  if("english" IN_LIST CHECKSUPPORT_${protocol}_LANGUAGES AND
     "russian" IN_LIST CHECKSUPPORT_${protocol}_LANGUAGES)
    list(APPEND CHECKSUPPORT_BILINGUAL_PROTOCOLS ${protocol})
  endif()
endforeach()
