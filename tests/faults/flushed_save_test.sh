#!/bin/bash
# A user's save reaches the disk: the picture's temporary file is flushed
# (fsync) before the rename that puts it in place, and its folder after it.
# The working files (the undo steps) are renamed into place unflushed.
# Watched with strace over a headless session: a stroke, then Save as.
set -u
bin=${PCXPAINT_BIN:?}
run=${PCXPAINT_RUN_DIR:?}
command -v strace >/dev/null || { echo "strace is needed"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$run" "$dir/run"
mkdir -p "$dir/run/Pics"
cat > "$dir/script" <<'SCRIPT'
move 400 300
wait 5
drag 150 100 600 400 12
key ctrl+a
text flushed
key enter
wait 20
key alt+x
wait 20
SCRIPT
(cd "$dir/run" && PCXPAINT_SCRIPT="$dir/script" timeout 600 \
   strace -f -qq -o "$dir/trace" -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 \
   "$bin" >/dev/null 2>&1)
[ -f "$dir/run/Pics/flushed.pcx" ] || { echo "the picture was not saved"; exit 1; }
/usr/bin/python3 - "$dir/trace" <<'CHECK'
import re, sys
lines = open(sys.argv[1]).read().splitlines()
fds, synced, problems = {}, set(), []
renames = []  # (source, target, position, source was flushed)
for n, line in enumerate(lines):
    m = re.search(r'openat\(AT_FDCWD, "([^"]+)", ([^)]*)\)\s+= (\d+)', line)
    if m:
        fds[m.group(3)] = m.group(1)
        synced.discard(m.group(1))
        continue
    m = re.search(r'f(?:data)?sync\((\d+)\)\s+= 0', line)
    if m and m.group(1) in fds:
        synced.add(fds[m.group(1)])
        continue
    m = re.search(r'rename(?:at2?)?\((?:AT_FDCWD, )?"([^"]+)", (?:AT_FDCWD, )?"([^"]+)"', line)
    if m:
        renames.append((m.group(1), m.group(2), n, m.group(1) in synced))
picture = [r for r in renames if r[1].endswith("Pics/flushed.pcx")]
undo = [r for r in renames if re.search(r"Undo\d+\.pcx$", r[1])]
if not picture:
    problems.append("no rename into Pics/flushed.pcx")
for source, target, n, flushed in picture:
    if not flushed:
        problems.append("%s renamed before it was flushed" % source)
    after = lines[n + 1:]
    opened = [re.search(r'= (\d+)$', l).group(1) for l in after
              if re.search(r'openat\(AT_FDCWD, "Pics", [^)]*O_DIRECTORY', l) and re.search(r'= \d+$', l)]
    if not any(re.search(r'fsync\(%s\)\s+= 0' % fd, l) for fd in opened for l in after):
        problems.append("the folder Pics was not flushed after the rename")
if not undo:
    problems.append("no undo step was written")
problems += ["%s was flushed: working files stay cheap" % s for s, t, n, f in undo if f]
print("\n".join(problems) if problems else "ok")
sys.exit(1 if problems else 0)
CHECK
