# A player's progress file as the game writes it (little-endian fields): the level index (32
# bits), the location (8), the level score and the total score (32 each), the misclick warning
# shown and the expert round (8 each), the medal total (32). Sourced by the scripts that start
# the game at a location, as a player who got there continues.
# Usage: write_progress <file> <location> <level index>
write_progress() {
  local level
  level=$(printf '%08x' "$3" | sed 's/\(..\)\(..\)\(..\)\(..\)/\\x\4\\x\3\\x\2\\x\1/')
  printf "$level\\x$(printf '%02x' "$2")\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x01\\x00\\x00\\x00\\x00\\x00" >"$1"
}
