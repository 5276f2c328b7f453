#!/usr/bin/env bash
# The machine's report on the real backend agrees with what the system itself says: memory from
# /proc/meminfo, the processor from /proc/cpuinfo, the system from uname.
# Usage: system_report.sh <report program> <scratch folder>
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
timeout 30 "$program"

# The lines without their time stamps and line ends.
report=$(sed -e 's/^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]: //' -e 's/\r$//' log.log)
expect() {
  grep -qxF -- "$1" <<<"$report" || { echo "missing line '$1' in:"; printf '%s\n' "$report"; exit 1; }
}

kb=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo)
expect "$(awk -v kb="$kb" 'BEGIN { printf "  Total Physical Memory: %.2f MB", kb / 1024 }')"
grep -qE '^  Available Physical Memory:  [0-9]+\.[0-9]{2} MB$' <<<"$report" || { echo "no available memory"; exit 1; }
swap=$(awk '/^SwapTotal:/ {print $2}' /proc/meminfo)
expect "  Total Virtual Memory: $(( (kb + swap) / 1024 )) MB"

expect "  Type: $(uname -s)"
IFS=.- read -r major minor build _ <<<"$(uname -r)"
expect "  Version: $((10#$major)).$((10#$minor)), build $((10#${build%%[!0-9]*}))"
expect "  Misc: $(uname -v)"

case "$(uname -m)" in
  x86_64 | i?86)
    expect "  Vendor: $(awk -F': ' '/^vendor_id/ {print $2; exit}' /proc/cpuinfo)"
    brand=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo | sed 's/^ *//')
    expect "  Brand: $brand"
    grep -qE '^  Clock: [1-9][0-9]*MHz$' <<<"$report" || { echo "no clock measured"; exit 1; }
    ;;
  *)
    expect "  Vendor: "
    expect "  Clock: 0MHz"
    ;;
esac
echo "system report agrees with the system"
