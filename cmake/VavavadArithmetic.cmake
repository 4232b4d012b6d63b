# The compiler's rules for arithmetic, for every build of Vavavad's code: the application
# (root CMakeLists.txt, the Windows cross build included) and the fuzzer (fuzz/), which must
# exercise the arithmetic that ships.
#
# The value engine must be exact to the last bit: every product is rounded to double before
# it is compared, so no contraction into fused multiply-adds, no fast-math, and SSE2 doubles
# rather than the x87 extended registers.
set(VAVAVAD_ARITHMETIC_OPTIONS -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86|i[3-6]86|AMD64|amd64")
    list(APPEND VAVAVAD_ARITHMETIC_OPTIONS -msse2 -mfpmath=sse)
endif()
