# Sourced by the tests that judge the window's colours under a desktop's colour scheme
# (qt6ct's on Linux, the Windows colour settings under Wine).
readable_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Judges the picture of the window $1 (a binary PPM at 100 %): every text stands out from
# its ground, the window keeps its own light surfaces, and the gold band is one light
# colour. Prints what it measured; sets failed=1 on a fault.
judge_readable() {
    # Regions in window pixels (the panel's origin is 10,85), each holding one text, or a fill.
    local measured
    measured=$(python3 "$readable_here/contrast.py" "$1" \
        series-caption:32,141,73,13 \
        resistance-caption:291,117,122,13 \
        chosen-caption:133,164,161,13 \
        equivalences:458,145,248,26 \
        first-digit:122,224,8,13 \
        multiplier-text:219,224,28,13 \
        band-names:107,234,150,16 \
        tolerance:270,224,89,26 \
        table:440,195,370,60 \
        value-box:302,163,80,18 \
        gold-band:225,257,17,83:fill \
        value-box-back:302,163,80,18:fill)
    echo "$measured"
    local name kind rest ratio surface least lum off
    while read -r name kind rest; do
        if [ "$kind" = text ]; then
            read -r _ _ _ _ ratio _ surface <<<"$rest"
            # The window keeps its own light surfaces under any scheme.
            python3 -c "import sys; sys.exit(0 if $surface >= 0.6 else 1)" ||
                { echo "FAIL: $name is painted on a dark surface"; failed=1; }
            # The red standard value on the pale yellow box is the layout's own choice of two
            # fixed colours: 3.9:1, as on the classic desktop.
            least=4.5
            [ "$name" != value-box ] || least=3.9
            python3 -c "import sys; sys.exit(0 if $ratio >= $least else 1)" ||
                { echo "FAIL: $name reaches only $ratio:1"; failed=1; }
        else
            read -r _ _ lum _ off <<<"$rest"
            python3 -c "import sys; sys.exit(0 if $lum >= 0.6 else 1)" ||
                { echo "FAIL: $name is dark (luminance $lum)"; failed=1; }
            [ "$name" != gold-band ] || [ "$off" = 0 ] ||
                { echo "FAIL: $name is not one colour ($off pixels off)"; failed=1; }
        fi
    done <<<"$measured"
}
