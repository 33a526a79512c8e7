"""run_ctest.py BUILD_DIR JOBS [CTEST_ARGS...]: ctest in BUILD_DIR, then each skipped test with its reason.

ctest prints only "***Skipped" for a skipped test; its reason is in the
test's output, which ctest keeps in its JUnit file. The exit status is
ctest's."""
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

REPORT = "ctest-results.xml"
MAX_LINES = 12


def reason(output):
    """The lines that say why: from our "skipped:" line, or googletest's
    "file:line: Skipped" line, to the end; else the output's last line."""
    lines = [line.rstrip() for line in output.splitlines() if line.strip()]
    for i, line in enumerate(lines):
        if line.startswith("skipped:"):
            return lines[i:i + MAX_LINES]
        if line.endswith(": Skipped"):
            # googletest's message, up to its next "[ ... ]" line.
            said = []
            for more in lines[i + 1:i + 1 + MAX_LINES]:
                if more.startswith("["):
                    break
                said.append(more)
            return said or [line]
    return lines[-1:] or ["(it printed nothing)"]


def skipped(report):
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        mark = case.find("skipped")
        # Not run for a failed fixture counts among ctest's failures already.
        if mark is None or mark.get("message", "") in ("Disabled", "Fixture dependency failed"):
            continue
        out = case.find("system-out")
        yield case.get("name"), reason(out.text if out is not None and out.text else "")


def main(build, jobs, *ctest_args):
    report = os.path.join(build, REPORT)
    if os.path.exists(report):
        os.remove(report)
    status = subprocess.call(["ctest", "--output-on-failure", "-j", jobs,
                              "--output-junit", REPORT, *ctest_args], cwd=build)
    if os.path.exists(report):
        cases = list(skipped(report))
        if cases:
            print("\nSkipped tests, and why (%s):" % build)
            for name, why in cases:
                print("  %s: %s" % (name, why[0]))
                for line in why[1:]:
                    print("      " + line)
    return status


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
