# Sourced by harness.sh, for the Windows executable and installer tests: the protections
# that Windows' loader applies to a program, read from its PE header with MinGW's objdump.
# shellcheck shell=bash

# Fails (through the harness's fail) unless FILE is marked for DEP (NX compatible) and, when
# it can be moved, for ASLR over the whole 64-bit space with its relocations kept. One that
# cannot be moved (relocations stripped) is named, and its ASLR mark, which the loader cannot
# act on, not asked for: NSIS's stubs are linked that way (see the note in the test that
# calls this with "fixed").
#   pe_protections FILE NAME [fixed]
pe_protections() {
    local file=$1 name=$2 header
    header=$(x86_64-w64-mingw32-objdump -p "$file")
    grep -qw NX_COMPAT <<<"$header" || fail "$name is not marked for DEP (NX_COMPAT)"
    if grep -q 'relocations stripped' <<<"$header"; then
        [ "${3:-}" = fixed ] || fail "$name has no relocations: Windows cannot move it (no ASLR)"
        echo "note: $name cannot be moved (relocations stripped): DEP only, no ASLR"
        return
    fi
    grep -qw DYNAMIC_BASE <<<"$header" || fail "$name is not marked for ASLR (DYNAMIC_BASE)"
    grep -qw HIGH_ENTROPY_VA <<<"$header" || fail "$name has no high-entropy ASLR (HIGH_ENTROPY_VA)"
    # The base relocation table: the loader moves the image with it.
    grep -qE '^Entry 5 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Base Relocation Directory' <<<"$header" ||
        fail "$name has an empty base relocation table"
}
