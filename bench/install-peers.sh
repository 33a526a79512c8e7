#!/usr/bin/env bash
# The paint programs make bench measures pcxpaint beside, from Debian. Each
# is installed on its own, so one that cannot be had leaves the other; the
# bench then says which is missing. Not needed to build, run or test.
peers=(grafx2 mtpaint)
missing=()
for p in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "make bench: not root, so not installing ${missing[*]}; the table leaves them out" >&2
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
for p in "${missing[@]}"; do
  apt-get install -y -q --no-install-recommends "$p" >/dev/null 2>&1 ||
    { apt-get update -q >/dev/null 2>&1 && apt-get install -y -q --no-install-recommends "$p" >/dev/null 2>&1; } ||
    echo "make bench: could not install $p; the table leaves it out" >&2
done
exit 0
