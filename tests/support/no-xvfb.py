"""Runs two of the build tree's tests that start X servers, a fault test and an end-to-end case, as
ctest would run them but where no Xvfb can be found: each must end with the status ctest counts as
skipped and say why. The tests' commands and properties come from ctest itself; running them here
rather than through a second ctest leaves the running ctest's own records alone."""
import json
import os
import subprocess
import sys
import tempfile

REASON = "SKIP: no X server can be started here: Xvfb is not installed"
CASES = ("tst_display", "e2e.test_title.Title")


def main(build):
    listing = json.loads(subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                                        check=True, capture_output=True, text=True).stdout)
    tests = {test["name"]: test for test in listing["tests"]}
    with tempfile.TemporaryDirectory() as scratch:
        # Every program of the system's PATH but Xvfb.
        for folder in ("/usr/local/bin", "/usr/bin", "/bin", "/usr/sbin", "/sbin"):
            for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else ():
                program, link = os.path.join(folder, name), os.path.join(scratch, name)
                if name != "Xvfb" and not os.path.lexists(link) and os.access(program, os.X_OK):
                    os.symlink(program, link)
        failures = []
        for name in CASES:
            test = tests.get(name)
            if test is None:
                failures.append("%s: no such test" % name)
                continue
            props = {p["name"]: p["value"] for p in test.get("properties", [])}
            env = dict(os.environ, PATH=scratch)
            env.update(item.split("=", 1) for item in props.get("ENVIRONMENT", []))
            run = subprocess.run(test["command"], cwd=props.get("WORKING_DIRECTORY", build), env=env,
                                 capture_output=True, text=True, timeout=60)
            print("%s: status %d\n%s%s" % (name, run.returncode, run.stdout, run.stderr))
            if props.get("SKIP_RETURN_CODE") is None or run.returncode != props["SKIP_RETURN_CODE"]:
                failures.append("%s: status %d, not ctest's skip status %s" %
                                (name, run.returncode, props.get("SKIP_RETURN_CODE")))
            elif REASON not in run.stdout:
                failures.append("%s: skipped without the reason" % name)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
