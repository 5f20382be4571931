#!/bin/sh
# Runs a command with a printing system of its own: a CUPS daemon whose configuration, spool,
# logs and socket lie in a temporary folder, with one queue, "zt-pdf", the default, printing
# through cups-pdf into a folder there. cups-pdf reads its settings from a fixed file of the
# machine's; the daemon runs in a mount namespace of its own where a file of the temporary folder
# stands in for it, so the machine's printing and settings stay as they are. The daemon is
# stopped when the command ends.
#
# The command gets CUPS_SERVER (the daemon's socket), ZT_CUPS_QUEUE and ZT_CUPS_OUT (where
# cups-pdf writes each job as a PDF file). When the daemon cannot start, the command runs
# without them and ZT_CUPS_ERROR says why, so that the checks needing it fail saying so.
root=$(mktemp -d "${TMPDIR:-/tmp}/zt-cups.XXXXXX") || exit 1
pid=
stop() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$root"
}
trap stop EXIT
trap 'exit 130' INT TERM

# cupsd runs filters as its own user, which must reach the spool.
chmod 755 "$root"
mkdir -p "$root/conf" "$root/spool" "$root/cache" "$root/state" "$root/log" "$root/out" "$root/pdf-spool" "$root/tmp"
chmod 1777 "$root/tmp" "$root/out"
cat >"$root/conf/cupsd.conf" <<EOF
Listen $root/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$root/conf/cups-files.conf" <<EOF
ServerRoot $root/conf
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
EOF
cat >"$root/cups-pdf.conf" <<EOF
Out $root/out
AnonDirName $root/out
Spool $root/pdf-spool
UserUMask 0022
EOF

fail() {
  ZT_CUPS_ERROR="$1"
  export ZT_CUPS_ERROR
  echo "run_with_cups: $1" >&2
}

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/lib/cups/backend/cups-pdf ] || [ ! -f "$ppd" ]; then
  fail "CUPS or cups-pdf is not installed (scripts/setup_tests installs cups-daemon, cups-client and printer-driver-cups-pdf)"
elif ! command -v unshare >/dev/null 2>&1; then
  fail "unshare is not installed"
else
  unshare -m sh -c 'mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf &&
    exec /usr/sbin/cupsd -f -c "$1/conf/cupsd.conf" -s "$1/conf/cups-files.conf"' sh "$root" \
    >"$root/log/daemon" 2>&1 &
  pid=$!
  CUPS_SERVER="$root/cups.sock"
  export CUPS_SERVER
  tries=0
  until [ -S "$root/cups.sock" ] && lpstat -r >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if ! lpstat -r >/dev/null 2>&1; then
    fail "the CUPS daemon did not start: $(cat "$root/log/daemon" "$root/log/error_log" 2>/dev/null)"
  elif ! lpadmin -p zt-pdf -v cups-pdf:/ -P "$ppd" -E 2>"$root/log/lpadmin" || ! lpadmin -d zt-pdf; then
    fail "the cups-pdf queue could not be made: $(cat "$root/log/lpadmin")"
  else
    ZT_CUPS_QUEUE=zt-pdf
    ZT_CUPS_OUT="$root/out"
    export ZT_CUPS_QUEUE ZT_CUPS_OUT
  fi
fi

"$@"
status=$?
exit "$status"
