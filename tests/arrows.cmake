# Passes when none of HEADERS is within reach of a library whose include path is DIRS: each is
# included alone, and the compiler must not find it. Run by ctest, one test a library (rooms.*).
string(REPLACE "|" ";" dirs "${DIRS}")
list(TRANSFORM dirs PREPEND -I)
string(REPLACE "|" ";" headers "${HEADERS}")
foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" name)
    set(probe ${PROBES}/${name}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${dirs} ${probe}
                    RESULT_VARIABLE result ERROR_VARIABLE said)
    # GCC says "HEADER: No such file", Clang "'HEADER' file not found".
    if(result EQUAL 0 OR NOT said MATCHES "${header}: No such file|'${header}' file not found")
        message(SEND_ERROR "${header} is within reach:\n${said}")
    endif()
endforeach()
