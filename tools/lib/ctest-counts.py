#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a ctest run found, from the JUnit file it wrote (ctest --output-junit, or a test
preset's outputJUnitFile): a first line "PASSED FAILED SKIPPED", then a line for each test
that did not pass, "failed NAME" or "skipped NAME: REASON". A skipped test's reason is
what it printed about skipping, else ctest's own."""
import re
import sys
import xml.etree.ElementTree as ET


def reason(case):
    out = case.findtext('system-out') or ''
    said = [line.strip() for line in out.splitlines() if re.search(r'skip', line, re.I)]
    if said:
        return '; '.join(dict.fromkeys(said))
    skipped = case.find('skipped')
    message = skipped.get('message') if skipped is not None else ''
    return message or 'not run'


def main(path):
    passed, failed, skipped = 0, [], []
    for case in ET.parse(path).getroot().iter('testcase'):
        status = case.get('status')
        if status == 'run':
            passed += 1
        elif status in ('notrun', 'disabled'):
            skipped.append(f"skipped {case.get('name')}: {reason(case)}")
        else:
            failed.append(f"failed {case.get('name')}")
    print(passed, len(failed), len(skipped))
    for line in failed + skipped:
        print(line)


if __name__ == '__main__':
    main(sys.argv[1])
