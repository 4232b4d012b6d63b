# Sourced by harness.sh, for the Windows executable and installer tests: the protections
# that Windows' loader applies to a program, read from its PE header with MinGW's objdump.
# shellcheck shell=bash

# Fails (through the harness's fail) unless FILE is marked for DEP (NX compatible) and for
# ASLR over the whole 64-bit space, with the relocations that the loader moves it by: a
# base relocation directory that is the .reloc section's (makensis, which moves sections,
# can leave it pointing elsewhere: see scripts/nsis-stubs), holding 64-bit entries alone
# (a 32-bit one cannot take an address above 4 GB).
#   pe_protections FILE NAME
pe_protections() {
    local file=$1 name=$2 header reloc dir_rva dir_size base sec_size sec_vma
    header=$(x86_64-w64-mingw32-objdump -p "$file")
    grep -qw NX_COMPAT <<<"$header" || fail "$name is not marked for DEP (NX_COMPAT)"
    if grep -q 'relocations stripped' <<<"$header"; then
        fail "$name has no relocations: Windows cannot move it (no ASLR)"
        return
    fi
    grep -qw DYNAMIC_BASE <<<"$header" || fail "$name is not marked for ASLR (DYNAMIC_BASE)"
    grep -qw HIGH_ENTROPY_VA <<<"$header" || fail "$name has no high-entropy ASLR (HIGH_ENTROPY_VA)"
    # The directory's address and size, against the .reloc section's (objdump -h gives its
    # address with the image base, its size as it is in memory).
    reloc=$(x86_64-w64-mingw32-objdump -h "$file" | awk '$2 == ".reloc" { print $3, $4 }')
    read -r dir_rva dir_size < <(awk '/^Entry 5 .*Base Relocation Directory/ { print $3, $4 }' <<<"$header")
    read -r base < <(awk '$1 == "ImageBase" { print $2 }' <<<"$header")
    read -r sec_size sec_vma <<<"${reloc:-0 0}"
    if [ -z "$reloc" ] || ((16#${dir_size:-0} == 0)); then
        fail "$name has an empty base relocation table"
    elif ((16#$dir_rva != 16#$sec_vma - 16#$base || 16#$dir_size > 16#$sec_size)); then
        fail "$(printf "%s's base relocation directory (at %x, %d bytes) is not its .reloc section (at %x, %d bytes)" \
            "$name" $((16#$dir_rva)) $((16#$dir_size)) $((16#$sec_vma - 16#$base)) $((16#$sec_size)))"
    fi
    # objdump reads the table from the section; each entry's type is its line's last word.
    if sed -n '/^PE File Base Relocations/,$p' <<<"$header" | grep -E '^[[:space:]]+reloc ' |
        grep -vqE ' (DIR64|ABSOLUTE)$'; then
        fail "$name has base relocations other than 64-bit ones"
    fi
}
