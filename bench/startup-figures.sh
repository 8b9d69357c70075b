# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the start-up benchmarks of Qt and of Windows: each has run the bare window,
# the window with one control of each kind, the same window by hand and setclass in
# turn, and left one "milliseconds KiB" line a run in FOLDER/PROGRAM.runs, and, counted
# by callgrind, one count of instructions a run in FOLDER/PROGRAM.instructions.

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { if (r > t) print "  MISSED" }'; }

# The median of one column of a program's runs: 1 the time, 2 the memory.
startup_median() {
    awk -v column="$3" '{ print $column }' "$1/$2.runs" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The spread of setclass's ratio to a floor over the runs taken in turn, run by run:
# "lowest to highest" of one column (1 the time, 2 the memory, 1 the instructions).
#   pair_spread FILE FLOOR-FILE COLUMN
pair_spread() {
    paste -d ' ' <(awk -v c="$3" '{ print $c }' "$1") <(awk -v c="$3" '{ print $c }' "$2") |
        awk '{ print $1 / $2 }' | sort -g |
        awk '{ v[NR] = $1 } END { printf "%.3f to %.3f", v[1], v[NR] }'
}

# Prints each program's median count of instructions and setclass's against each
# floor, with the lowest and highest ratio of the runs taken in turn.
#   instruction_figures FOLDER
instruction_figures() {
    local folder=$1 program r
    local -A count
    for program in startup_bare startup_controls startup_handwritten startup_setclass; do
        count[$program]=$(awk '{ print $1 }' "$folder/$program.instructions" | sort -n |
            awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    done
    printf 'bare window:             %7.1f M instructions\n' "$(ratio "${count[startup_bare]}" 1e6)"
    printf 'window with controls:    %7.1f M instructions\n' "$(ratio "${count[startup_controls]}" 1e6)"
    printf 'same window, by hand:    %7.1f M instructions\n' "$(ratio "${count[startup_handwritten]}" 1e6)"
    printf 'setclass:                %7.1f M instructions\n' "$(ratio "${count[startup_setclass]}" 1e6)"
    r=$(awk -v a="${count[startup_setclass]}" -v b="${count[startup_handwritten]}" 'BEGIN { printf "%.3f", a / b }')
    echo "instructions against the same window by hand:  $r x   (runs $(pair_spread \
        "$folder/startup_setclass.instructions" "$folder/startup_handwritten.instructions" 1); target at most 1.05)$(verdict "$r" 1.05)"
    echo "instructions against the bare window:          $(ratio "${count[startup_setclass]}" "${count[startup_bare]}") x"
    echo "instructions against the window with controls: $(ratio "${count[startup_setclass]}" "${count[startup_controls]}") x"
}

# Prints each program's medians and setclass's against each floor, with the lowest and
# highest ratio of the runs taken in turn.
#   startup_figures FOLDER
startup_figures() {
    local folder=$1 program r
    local -A time memory
    for program in startup_bare startup_controls startup_handwritten startup_setclass; do
        time[$program]=$(startup_median "$folder" "$program" 1)
        memory[$program]=$(startup_median "$folder" "$program" 2)
    done
    printf 'bare window:             %6.1f ms  %6d KiB\n' "${time[startup_bare]}" "${memory[startup_bare]}"
    printf 'window with controls:    %6.1f ms  %6d KiB\n' "${time[startup_controls]}" "${memory[startup_controls]}"
    printf 'same window, by hand:    %6.1f ms  %6d KiB\n' "${time[startup_handwritten]}" "${memory[startup_handwritten]}"
    printf 'setclass:                %6.1f ms  %6d KiB\n' "${time[startup_setclass]}" "${memory[startup_setclass]}"
    local runs="$folder/startup_setclass.runs" floor="$folder/startup_handwritten.runs"
    r=$(ratio "${time[startup_setclass]}" "${time[startup_handwritten]}")
    echo "start-up against the same window by hand:     $r x   (runs $(pair_spread "$runs" "$floor" 1); target at most 1.05)$(verdict "$r" 1.05)"
    r=$(ratio "${memory[startup_setclass]}" "${memory[startup_handwritten]}")
    echo "peak memory against the same window by hand:  $r x   (runs $(pair_spread "$runs" "$floor" 2); target at most 1.05)$(verdict "$r" 1.05)"
    echo "start-up against the bare window:             $(ratio "${time[startup_setclass]}" "${time[startup_bare]}") x"
    echo "peak memory against the bare window:          $(ratio "${memory[startup_setclass]}" "${memory[startup_bare]}") x"
    echo "start-up against the window with controls:    $(ratio "${time[startup_setclass]}" "${time[startup_controls]}") x"
    echo "peak memory against the window with controls: $(ratio "${memory[startup_setclass]}" "${memory[startup_controls]}") x"
}
