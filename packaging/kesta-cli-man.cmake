# Writes the kesta-cli manual page from the program's own --help texts, so the
# page never drifts from what the program accepts.
#   -DCLI=path/to/kesta-cli -DOUT=kesta-cli.1 -DVERSION=x.y
function(roff_lines text out_var)
    string(REPLACE "\\" "\\e" text "${text}")
    # A line starting with a dot or quote would be read as a request.
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE overview RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR overview STREQUAL "")
    message(FATAL_ERROR "kesta-cli --help failed (${rc})")
endif()

# Command names: the indented words under "Commands:".
set(commands)
string(REGEX MATCH "Commands:\n.*" listing "${overview}")
string(REGEX MATCHALL "\n  [a-z][a-z-]*" names "${listing}")
foreach(n ${names})
    string(STRIP "${n}" n)
    list(APPEND commands ${n})
endforeach()
list(REMOVE_DUPLICATES commands)

roff_lines("${overview}" overview_roff)
set(page ".TH KESTA\\-CLI 1 \"\" \"Kesta ${VERSION}\" \"User Commands\"
.SH NAME
kesta\\-cli \\- command\\-line companion of Kesta, the cold store accounts program
.SH SYNOPSIS
.B kesta\\-cli
.I COMMAND
.RI [ options ]
.SH DESCRIPTION
.nf
${overview_roff}
.fi
")
if(commands)
    string(APPEND page ".SH COMMANDS\n")
    foreach(c ${commands})
        execute_process(COMMAND ${CLI} ${c} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "kesta-cli ${c} --help failed (${rc})")
        endif()
        # The exit codes are the same for every command and stand once above.
        string(REGEX REPLACE "\nExit codes:\n.*" "\n" help "${help}")
        roff_lines("${help}" help_roff)
        string(APPEND page ".SS ${c}\n.nf\n${help_roff}\n.fi\n")
    endforeach()
endif()
string(APPEND page ".SH FILES
The database is found as
.BR kesta (1)
finds it:
.I DataBase/KestaData.db
beside the program when that folder exists, otherwise
.IR $XDG_DATA_HOME/Kesta/DataBase/KestaData.db .
.SH SEE ALSO
.BR kesta (1)
")
file(WRITE ${OUT} "${page}")
