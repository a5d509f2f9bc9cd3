# Sourced by the benchmarks: the figures they print of a series of measurements.

# min median max of the numbers on standard input.
summary() { sort -g | awk '{ v[NR] = $1 } END { printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
# The median of the numbers on standard input.
median() { summary | awk '{ print $2 }'; }
# $1 / $2, to two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
