"""scripts/count-results.py: what a ctest JUnit report counts as passed, failed and skipped."""

import importlib.util
import tempfile
import unittest
from pathlib import Path
from xml.sax.saxutils import escape

SCRIPT = Path(__file__).resolve().parents[2] / "scripts/count-results.py"
module_found = importlib.util.spec_from_file_location("count_results", SCRIPT)
count_results = importlib.util.module_from_spec(module_found)
module_found.loader.exec_module(count_results)

GTEST_RUN = """[==========] Running 3 tests from 1 test suite.\r
[ RUN      ] Panel.Shows\r
[       OK ] Panel.Shows (12 ms)\r
[ RUN      ] Panel.NeedsAFont\r
[  SKIPPED ] Panel.NeedsAFont (0 ms)\r
[ RUN      ] Panel.Hides\r
[       OK ] Panel.Hides (3 ms)\r
[==========] 3 tests from 1 test suite ran. (15 ms total)\r
[  PASSED  ] 2 tests.\r
[  SKIPPED ] 1 test, listed below:\r
[  SKIPPED ] Panel.NeedsAFont\r
"""

GTEST_FAILED = """[ RUN      ] Tools.Memo\r
[       OK ] Tools.Memo (1 ms)\r
[ RUN      ] Tools.Hosts\r
ToolsTest.cpp(12): error: Value of: saved\r
[  FAILED  ] Tools.Hosts (2 ms)\r
[  FAILED  ] 1 test, listed below:\r
[  FAILED  ] Tools.Hosts\r
"""

GTEST_CRASHED = """[ RUN      ] Start.Plain\r
[       OK ] Start.Plain (400 ms)\r
[ RUN      ] Start.Crashes\r
"""

UNITTEST_RUN = """test_a (__main__.Menus.test_a) ... ok
test_b (__main__.Menus.test_b) ... skipped 'no tray here'
test_c (__main__.Menus.test_c) ... FAIL

----------------------------------------------------------------------
Ran 3 tests in 12.5s

FAILED (failures=1, skipped=1)
"""

UNITTEST_ALL_SKIPPED = """----------------------------------------------------------------------
Ran 2 tests in 0.0s

OK (skipped=2)
"""


def case(name, output, status="run", child=""):
    return (f'<testcase name="{name}" classname="{name}" time="1" status="{status}">{child}'
            f"<system-out>{escape(output)}</system-out></testcase>")


class CountResults(unittest.TestCase):
    def count(self, *cases):
        with tempfile.TemporaryDirectory() as folder:
            report = Path(folder) / "report.xml"
            report.write_text(f'<?xml version="1.0" encoding="UTF-8"?><testsuite>{"".join(cases)}</testsuite>',
                              encoding="utf-8")
            counts = count_results.count_report(report)
        return (counts.passed, counts.failed, counts.skipped), counts.failures

    def test_each_case_inside_a_test_program_counts_once(self):
        cases = [
            ("a GoogleTest case skipped in a program that passed", case("win.panel", GTEST_RUN), (2, 0, 1), []),
            ("a failed GoogleTest case", case("win.tools", GTEST_FAILED, "fail", '<failure message=""/>'),
             (1, 1, 0), ["win.tools: Tools.Hosts"]),
            ("a program that crashed in a case", case("win.start", GTEST_CRASHED, "fail", '<failure message=""/>'),
             (1, 1, 0), ["win.start: ended badly after its cases"]),
            ("an end-to-end file with a skip and a failure", case("e2e.menus", UNITTEST_RUN, "fail",
                                                                   '<failure message=""/>'),
             (1, 1, 1), ["e2e.menus: 1 of 3 cases (failures=1, skipped=1)"]),
            ("an end-to-end file that skipped every case", case("e2e.tray", UNITTEST_ALL_SKIPPED, "notrun",
                                                                 '<skipped message="SKIP_RETURN_CODE=77"/>'),
             (0, 0, 2), []),
            ("a test without cases that passed", case("core.one", "fine\n"), (1, 0, 0), []),
            ("a test without cases that ctest skipped", case("e2e.nodisplay", "skipped: DISPLAY is not set\n",
                                                              "notrun", '<skipped message="SKIP_RETURN_CODE=77"/>'),
             (0, 0, 1), []),
            ("a test program that is missing", case("win.gone", "Unable to find executable: gone.exe", "notrun",
                                                    '<skipped message="Unable to find executable"/>'),
             (0, 1, 0), ["win.gone"]),
        ]
        for what, xml, counts, failures in cases:
            with self.subTest(what):
                self.assertEqual(self.count(xml), (counts, failures))


if __name__ == "__main__":
    unittest.main()
