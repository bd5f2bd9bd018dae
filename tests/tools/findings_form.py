#!/usr/bin/env python3
"""Reads check --json output and holds it to its documented form: one JSON array, each
element an object with exactly the keys file, line, column, severity, message and
suggestion; file and suggestion a string or null, line and column a positive whole number
or null, severity "error" or "warning", message a string. Prints each finding as
severity|file|line|column|suggestion|message, null for what is not known; exits 1 on any
departure from the form."""
import json
import sys

KEYS = {"file", "line", "column", "severity", "message", "suggestion"}


def fail(why):
    print(why)
    sys.exit(1)


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        findings = json.load(source)
    if not isinstance(findings, list):
        fail("not an array")
    for finding in findings:
        if not isinstance(finding, dict) or set(finding) != KEYS:
            fail("not an object of the documented keys: %r" % (finding,))
        for key in ("file", "suggestion"):
            if finding[key] is not None and not isinstance(finding[key], str):
                fail("%s is neither a string nor null" % key)
        for key in ("line", "column"):
            value = finding[key]
            if value is not None and (type(value) is not int or value < 1):
                fail("%s is neither a positive number nor null" % key)
        if finding["severity"] not in ("error", "warning"):
            fail("severity is %r" % finding["severity"])
        if not isinstance(finding["message"], str) or not finding["message"]:
            fail("no message")
        shown = ["null" if finding[k] is None else str(finding[k])
                 for k in ("severity", "file", "line", "column", "suggestion", "message")]
        print("|".join(shown))


main()
