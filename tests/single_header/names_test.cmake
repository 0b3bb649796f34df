# The single header's writer on a small tree of its own: names that two files give internal
# linkage stop it, each clash named once, where the files meet in one build of the header (not
# two protocols' own files, nor the two platforms' files, nor operators, nor files of builds that
# never meet); without such names it writes the header: each header once, after those it
# includes, before the sources; a .inc wherever it is included; a source two builds take once,
# for both.
#   cmake -DWRITER=<checksupportWriteHeader.cmake> -DWORK=<scratch folder> -P names_test.cmake
cmake_policy(VERSION 3.25)

set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${tree}/support/a.h "#pragma once\nint A();\n")
file(WRITE ${tree}/support/b.h "#pragma once\n#include \"support/a.h\"\nint B();\n")
file(WRITE ${tree}/support/twice.inc "inline int Twice(int x) { return 2 * x; }\n")
string(CONCAT a_cpp "#include \"support/b.h\"\n\nnamespace {\n\n"
       "[[nodiscard]] int Twice(int x) { return 2 * x; }\nconstexpr int kShared = 1;\n"
       "bool operator==(A, A);\n\n}  // namespace\n\n"
       "static int Half(int x) { return x / 2; }\nint A() { return Half(kShared); }\n")
string(CONCAT b_cpp "#include \"support/a.h\"\n\nnamespace {\n\nlong Twice(long x) { return 2 * x; }\n"
       "bool operator==(B, B);\n\n}  // namespace\n\nstatic int Half(int x) { return x; }\n"
       "namespace variant {\n#include \"support/twice.inc\"\n}  // namespace variant\n"
       "namespace other {\n#include \"support/twice.inc\"\n}  // namespace other\n")
set(kattis_cpp "namespace {\n\nconst char* const kShared = \"\";\nint kExit = 43;\n\n}  // namespace\n")
set(original_cpp "namespace {\n\nint kExit = 1;\n\n}  // namespace\n")
# A source of the third build alone, which also takes kattis.cpp: its kExit meets kattis.cpp's
# there, and never original.cpp's.
set(c_cpp "namespace {\n\nint kExit = 2;\n\n}  // namespace\n")
set(posix_cpp "namespace {\n\nint Handle() { return 1; }\n\n}  // namespace\n")
set(windows_cpp "namespace {\n\nvoid* Handle() { return nullptr; }\n\n}  // namespace\n")
# write_tree(CLASHING): the sources, with or without the clashing names.
function(write_tree clashing)
  if(clashing)
    file(WRITE ${tree}/support/a.cpp "${a_cpp}")
    file(WRITE ${tree}/support/b.cpp "${b_cpp}")
    file(WRITE ${tree}/support/protocols/kattis.cpp "${kattis_cpp}")
  else()
    file(WRITE ${tree}/support/a.cpp "#include \"support/a.h\"\nint A() { return 1; }\n")
    string(REPLACE "static int Half" "static int Third" b_cpp "${b_cpp}")
    string(REPLACE "long Twice" "long Double" b_cpp "${b_cpp}")
    file(WRITE ${tree}/support/b.cpp "${b_cpp}")
    file(WRITE ${tree}/support/protocols/kattis.cpp "int Kattis();\n")
  endif()
  file(WRITE ${tree}/support/c.cpp "${c_cpp}")
  file(WRITE ${tree}/support/protocols/original.cpp "${original_cpp}")
  file(WRITE ${tree}/support/platform/posix_x.cpp "${posix_cpp}")
  file(WRITE ${tree}/support/platform/windows_x.cpp "${windows_cpp}")
endfunction()
file(WRITE ${WORK}/lists.cmake
"set(CHECKSUPPORT_ROOT ${tree})
set(CHECKSUPPORT_VERSION 0)
set(CHECKSUPPORT_PUBLIC_HEADERS support/b.h support/a.h)
set(CHECKSUPPORT_SOURCES a.cpp b.cpp)
set(CHECKSUPPORT_POSIX_SOURCES platform/posix_x.cpp)
set(CHECKSUPPORT_WINDOWS_SOURCES platform/windows_x.cpp)
set(CHECKSUPPORT_PROTOCOLS original kattis both)
set(CHECKSUPPORT_FILES_both protocols/kattis.cpp c.cpp)
")

write_tree(ON)
execute_process(COMMAND ${CMAKE_COMMAND} -DLISTS=${WORK}/lists.cmake -DOUTPUT=${WORK}/clashing.h
                        -P ${WRITER}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
string(REGEX MATCHALL "support/[a-z/_]+\\.cpp and support/[a-z/_]+\\.cpp: [A-Za-z_]+" clashes
       "${errors}")
list(SORT clashes)
set(expected "support/a.cpp and support/b.cpp: Half" "support/a.cpp and support/b.cpp: Twice"
             "support/a.cpp and support/protocols/kattis.cpp: kShared"
             "support/protocols/kattis.cpp and support/c.cpp: kExit")
if(status EQUAL 0 OR NOT clashes STREQUAL expected OR EXISTS ${WORK}/clashing.h)
  message(FATAL_ERROR "names_test: exit status ${status}, clashes [${clashes}], expected "
                      "[${expected}]:\n${errors}")
endif()

write_tree(OFF)
execute_process(COMMAND ${CMAKE_COMMAND} -DLISTS=${WORK}/lists.cmake -DOUTPUT=${WORK}/clean.h
                        -P ${WRITER}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "names_test: without clashes, exit status ${status}:\n${errors}")
endif()
# The files in the order they are in, each by its marker, after the choice of the protocol.
file(READ ${WORK}/clean.h text)
string(FIND "${text}" "\n// ---- " start)
string(SUBSTRING "${text}" ${start} -1 text)
string(REGEX MATCHALL "\n(// ---- |#if|#else|#endif)[^\n]*" markers "${text}")
list(TRANSFORM markers STRIP)
set(expected
  "// ---- support/a.h ----" "// ---- support/b.h ----"
  "// ---- support/a.cpp ----" "// ---- support/b.cpp ----"
  "// ---- support/twice.inc ----" "// ---- support/twice.inc ----"
  "#if CHECKSUPPORT_CHOSEN_PROTOCOL == 1" "// ---- support/protocols/original.cpp ----"
  "#endif  // support/protocols/original.cpp"
  "#if CHECKSUPPORT_CHOSEN_PROTOCOL == 2 || CHECKSUPPORT_CHOSEN_PROTOCOL == 3"
  "// ---- support/protocols/kattis.cpp ----" "#endif  // support/protocols/kattis.cpp"
  "#if CHECKSUPPORT_CHOSEN_PROTOCOL == 3" "// ---- support/c.cpp ----"
  "#endif  // support/c.cpp"
  "#ifdef _WIN32" "// ---- support/platform/windows_x.cpp ----"
  "#else  // POSIX" "// ---- support/platform/posix_x.cpp ----" "#endif  // _WIN32")
if(NOT markers STREQUAL expected)
  list(JOIN markers "\n  " markers)
  message(FATAL_ERROR "names_test: the header's files are, in order:\n  ${markers}")
endif()
