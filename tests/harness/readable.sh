# shellcheck shell=bash
# Sourced by harness.sh, for the tests that judge the window's colours under a desktop's
# colour scheme (qt6ct's on Linux, the Windows colour settings under Wine).

# The texts that judge_readable measures, each a region of window-geometry.txt.
readable_texts=(series-caption resistance-caption chosen-caption equivalences first-digit
    multiplier-text band-names tolerance table value-box)

# The fills that show which palette the window has taken: the gold band and the value box's
# ground, as contrast.py's arguments.
readable_fills() {
    echo "gold-band:$(region multiplier-band):fill value-box-back:$(region value-box):fill"
}

# Judges the picture of the window $1 (a binary PPM at 100 %): every text stands out from
# its ground, the window keeps its own light surfaces, and the gold band is one light
# colour. Prints what it measured; each fault is a fail.
judge_readable() {
    local measured name fault
    measured=$(python3 "$harness_dir/contrast.py" "$1" \
        $(for name in "${readable_texts[@]}"; do echo "$name:$(region "$name")"; done) \
        $(readable_fills))
    echo "$measured"
    # The window keeps its own light surfaces under any scheme. The red standard value on
    # the pale yellow box is the layout's own choice of two fixed colours: 3.9:1, as on the
    # classic desktop; every other text 4.5:1.
    while read -r fault; do
        fail "$fault"
    done < <(awk '
        $2 == "text" {
            if ($9 < 0.6) print $1 " is painted on a dark surface"
            least = $1 == "value-box" ? 3.9 : 4.5
            if ($7 < least) print $1 " reaches only " $7 ":1"
            next
        }
        {
            if ($5 < 0.6) print $1 " is dark (luminance " $5 ")"
            if ($1 == "gold-band" && $7 != 0) print $1 " is not one colour (" $7 " pixels off)"
        }' <<<"$measured")
}
