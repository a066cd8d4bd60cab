#!/usr/bin/env bash
# A print server of its own for the printing tests and the benchmark: a private cupsd with its own
# configuration, spool and socket in FOLDER, so that it neither needs nor disturbs the system's,
# and a raw queue "Capture" whose backend writes each job as it receives it into FOLDER/out.
#
#   print-server.sh start FOLDER [SPOOL_BYTES]   starts it; prints CUPS_SERVER=<socket>
#   print-server.sh stop FOLDER                   stops it by its process id
#
# SPOOL_BYTES gives the server a spool that fills up: a tmpfs of that size where one can be
# mounted, else a bound on what the server takes of one request (the server answers both alike).
# Each received job leaves out/job-<id>.pdf and out/job-<id>.args (copies, then the options).
# Needs root (the server runs backends as its own user) and Debian's cups package; says SKIP and
# fails when either is missing.
set -euo pipefail

command=${1:-}
folder=${2:-}
[ -n "$command" ] && [ -n "$folder" ] || { echo "usage: $0 start|stop FOLDER [SPOOL_BYTES]" >&2; exit 2; }

stop() {
  if [ -f "$folder/pid" ]; then
    local pid
    pid=$(cat "$folder/pid")
    rm -f "$folder/pid"
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  fi
  if [ -f "$folder/spool.mounted" ]; then
    umount "$folder/spool" 2>/dev/null || true
    rm -f "$folder/spool.mounted"
  fi
}

if [ "$command" = stop ]; then stop; exit 0; fi
[ "$command" = start ] || { echo "unknown command $command" >&2; exit 2; }

[ "$(id -u)" -eq 0 ] || { echo "SKIP: the print server needs root"; exit 77; }
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/lib/cups/daemon/cups-exec; do
  [ -x "$tool" ] || { echo "SKIP: $tool is missing (package cups)"; exit 77; }
done

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
stop
# The server's user reaches the backend and the output through these folders.
chmod 755 "$folder"
mkdir -p "$folder"/{conf,spool,cache,state,log,bin/backend}
mkdir -p -m 777 "$folder/out"
chmod 755 "$folder"/{conf,cache,state,log,bin,bin/backend}
# The server's own programs, and the capture backend beside them.
for part in daemon filter notifier cgi-bin monitor; do
  [ -e "/usr/lib/cups/$part" ] && ln -sfn "/usr/lib/cups/$part" "$folder/bin/$part"
done
cat >"$folder/bin/backend/capture" <<'BACKEND'
#!/bin/sh
# capture:FOLDER - writes the job's document into FOLDER/job-ID.pdf, its copies and options beside.
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
out=${DEVICE_URI#capture:}
[ -d "$out" ] || exit 1
printf '%s\n%s\n' "$4" "$5" >"$out/job-$1.args"
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$out/job-$1.part" || exit 1
mv "$out/job-$1.part" "$out/job-$1.pdf"
BACKEND
chmod 755 "$folder/bin/backend/capture"

limit=""
if [ -n "${3:-}" ]; then
  if mount -t tmpfs -o "size=$3,mode=0710" tmpfs "$folder/spool" 2>/dev/null; then
    touch "$folder/spool.mounted"
  else
    limit=$3
  fi
fi

socket="$folder/state/cups.sock"
{
  echo "Listen $socket"
  echo "LogLevel info"
  echo "Browsing Off"
  echo "MaxJobs 0"
  echo "PreserveJobHistory Yes"
  [ -n "$limit" ] && echo "MaxRequestSize $limit"
  printf '<Location />\n  Order allow,deny\n  Allow all\n</Location>\n'
  printf '<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n'
} >"$folder/conf/cupsd.conf"
cat >"$folder/conf/cups-files.conf" <<FILES
ServerRoot $folder/conf
ServerBin $folder/bin
RequestRoot $folder/spool
CacheDir $folder/cache
StateDir $folder/state
TempDir $folder/spool
ErrorLog $folder/log/error_log
AccessLog $folder/log/access_log
PageLog $folder/log/page_log
FileDevice Yes
FILES

rm -f "$socket"
/usr/sbin/cupsd -f -c "$folder/conf/cupsd.conf" -s "$folder/conf/cups-files.conf" </dev/null >>"$folder/log/cupsd.out" 2>&1 &
echo $! >"$folder/pid"
for _ in $(seq 200); do [ -S "$socket" ] && break; sleep 0.05; done
[ -S "$socket" ] || { echo "the print server did not start: $(tail -5 "$folder/log/error_log" 2>/dev/null)" >&2; stop; exit 1; }

export CUPS_SERVER=$socket
lpadmin -p Capture -E -v "capture:$folder/out" -m raw 2>/dev/null
echo "CUPS_SERVER=$socket"
