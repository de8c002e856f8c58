#!/usr/bin/env python3
"""Counts the cases in a ctest JUnit report (ctest --output-junit), for scripts/test.sh.

One ctest test may hold many cases: a Windows test program runs every GoogleTest case it
has, an end-to-end file every unittest case. Each case counts once, as passed, failed or
skipped, from what the test printed; a test that printed no cases counts once by its ctest
result. A test that ctest failed although none of its cases did (a crash, a time-out, a
leak found at exit) counts one failure more. ctest reports a test it could not start as
skipped ("Unable to find executable"): that is a failure too.

Prints "passed failed skipped" on the first line, then one line per failure.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

# "[       OK ] Suite.Case (12 ms)": the line that ends a case; the lists in the summary have no time.
GTEST_CASE = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (.+) \(\d+ ms\)$", re.MULTILINE)
UNITTEST_RAN = re.compile(r"^Ran (\d+) tests? in ", re.MULTILINE)
UNITTEST_RESULT = re.compile(r"^(OK|FAILED)(?: \((.*)\))?$", re.MULTILINE)
# The reasons ctest gives a skip it was told about: the test's own skip code or skip text.
SKIP_REASONS = ("SKIP_RETURN_CODE", "SKIP_REGULAR_EXPRESSION_MATCHED")


class Counts:
    def __init__(self):
        self.passed = self.failed = self.skipped = 0
        self.failures = []

    def fail(self, name):
        self.failed += 1
        self.failures.append(name)


def count_gtest(output, test, counts):
    """Counts the GoogleTest cases in output; False if there are none."""
    cases = GTEST_CASE.findall(output)
    for result, case in cases:
        if result == "OK":
            counts.passed += 1
        elif result == "SKIPPED":
            counts.skipped += 1
        else:
            counts.fail(f"{test}: {case}")
    return bool(cases)


def count_unittest(output, test, counts):
    """Counts the unittest cases from the summary in output; False if there is none."""
    ran = UNITTEST_RAN.search(output)
    result = UNITTEST_RESULT.search(output, ran.end()) if ran else None
    if not result:
        return False
    details = dict(part.split("=", 1) for part in (result[2] or "").split(", ") if "=" in part)
    bad = sum(int(details.get(key, 0)) for key in ("failures", "errors", "unexpected successes"))
    skipped = int(details.get("skipped", 0))
    counts.passed += int(ran[1]) - bad - skipped
    counts.skipped += skipped
    if bad:
        counts.failed += bad
        counts.failures.append(f"{test}: {bad} of {ran[1]} cases ({result[2]})")
    return True


def count_report(path):
    counts = Counts()
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        test = case.get("name")
        output = (case.findtext("system-out") or "").replace("\r", "")
        skip = case.find("skipped")
        ctest_failed = case.get("status") == "fail" or (
            skip is not None and not skip.get("message", "").startswith(SKIP_REASONS))
        failed_before = counts.failed
        if count_gtest(output, test, counts) or count_unittest(output, test, counts):
            if ctest_failed and counts.failed == failed_before:
                counts.fail(f"{test}: ended badly after its cases")
        elif ctest_failed:
            counts.fail(test)
        elif skip is not None or case.get("status") == "disabled":
            counts.skipped += 1
        else:
            counts.passed += 1
    return counts


def main():
    counts = count_report(sys.argv[1])
    print(counts.passed, counts.failed, counts.skipped)
    for name in counts.failures:
        print(name)


if __name__ == "__main__":
    main()
