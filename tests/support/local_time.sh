# Sourced by the shell tests that start a program at a local time of their
# choosing. Wine takes a program's time zone from the TZ it is started with,
# and a POSIX TZ may carry minutes and seconds.

# A zone whose local time at the Unix time $2 is the second of the day $1.
zone_at() {
  local offset=$(( ($1 - $2 % 86400 + 86400) % 86400 ))
  printf 'XYZ-%d:%02d:%02d' $((offset / 3600)) $((offset / 60 % 60)) $((offset % 60))
}
