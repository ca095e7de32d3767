#!/usr/bin/python3
"""Writes xlsformat_expected.tsv: the texts LibreOffice's TEXT() gives for
the spreadsheet number formats the grid's XlsFormat test checks.

Run from this folder with LibreOffice (libreoffice-calc-nogui) installed:
    /usr/bin/python3 make_xlsformat_expected.py
Each case becomes a TEXT(value; format) formula in a flat ODS sheet, which
a headless LibreOffice converts to tab-separated text; the table keeps the
value, its kind (n number, t text), the format and LibreOffice's text.
Cases where the grid's engine is meant to differ from LibreOffice do not
belong here (they are checked by hand in the test).
"""
import csv
import os
import subprocess
import tempfile
from xml.sax.saxutils import quoteattr

CASES = [
    ("n", "3.14159", "0.00"),
    ("n", "3.14159", "0.000"),
    ("n", "-1234.5", "#,##0.00;[Red]-#,##0.00"),
    ("n", "1234.5", "#,##0.00;[Red]-#,##0.00"),
    ("n", "1234567.891", "#,##0"),
    ("n", "1234.5", "$#,##0.00"),
    ("n", "0.25", "0%"),
    ("n", "0.125", "0.0%"),
    ("n", "0.000123", "0.00E+00"),
    ("n", "42", "000"),
    ("n", "-5", "0"),
    ("n", "-5", "0;0"),
    ("n", "-5", "0;(0)"),
    ("n", "5", "0;(0)"),
    ("n", "0", '0.00;-0.00;"zero"'),
    ("n", "150", '[>100]"big";[<0]"neg";"small"'),
    ("n", "50", '[>100]"big";[<0]"neg";"small"'),
    ("n", "-5", '[>100]"big";[<0]"neg";"small"'),
    ("n", "1.5", "General"),
    ("n", "1.5", "[h]:mm"),
    ("n", "1.75", "[h]:mm:ss"),
    ("n", "0.5", "[mm]"),
    ("n", "2", "[h]"),
    ("n", "45000", "dd/mm/yyyy"),
    ("n", "45000", "d mmm yyyy"),
    ("n", "45000", "dddd"),
    ("n", "45000.75", "hh:mm"),
    ("n", "45000.5625", "hh:mm:ss"),
    ("n", "45000.5625", "hh:mm AM/PM"),
    ("n", "0.5", "hh:mm:ss"),
    ("t", "abc", '0;0;0;"pre "@'),
    # The hour of a 12-hour clock, with and without minutes after it.
    ("n", "0", "h AM/PM"),
    ("n", "0.75", "h AM/PM"),
    ("n", "0.5", "h AM/PM"),
    ("n", "0.25", "h AM/PM"),
    ("n", "0", "hh AM/PM"),
    ("n", "0.75", "hh AM/PM"),
    ("n", "0.75", "h am/pm"),
    ("n", "0", "h:mm AM/PM"),
    ("n", "0.5", "h:mm AM/PM"),
    ("n", "0.75", "h:mm AM/PM"),
    ("n", "0.75", "hh:mm:ss AM/PM"),
    # Scientific: "#" shows a digit only where the value has one.
    ("n", "0", "##0.0E+0"),
    ("n", "0.75", "##0.0E+0"),
    ("n", "0.5", "##0.0E+0"),
    ("n", "-0.75", "##0.0E+0"),
    ("n", "0", "#0.0E+0"),
    ("n", "0.75", "#0.0E+0"),
    ("n", "0", "0.0E+0"),
    ("n", "0", "#.##E+0"),
    ("n", "0", "###.##E+00"),
    ("n", "0", "0.00E+00"),
    ("n", "0.75", "0.00E+00"),
    ("n", "-0.5", "0.00E+00"),
    ("n", "0", "#,##0"),
    ("n", "-1234.5", "#,##0"),
    ("n", "0.5", "#,##0"),
    ("n", "0", "#,###"),
]


def formula(kind, value, fmt):
    arg = value if kind == "n" else '"' + value.replace('"', '""') + '"'
    return 'of:=TEXT(%s;"%s")' % (arg, fmt.replace('"', '""'))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work:
        rows = "".join(
            "<table:table-row><table:table-cell table:formula=%s/></table:table-row>\n"
            % quoteattr(formula(*c)) for c in CASES)
        sheet = os.path.join(work, "cases.fods")
        with open(sheet, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                    '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                    'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" '
                    'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
                    '<office:body><office:spreadsheet><table:table table:name="Cases">\n'
                    + rows +
                    '</table:table></office:spreadsheet></office:body></office:document>\n')
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                        "--headless", "--convert-to", 'csv:Text - txt - csv (StarCalc):9,34,76,1',
                        "--outdir", work, sheet], check=True, env=env, stdout=subprocess.DEVNULL)
        with open(os.path.join(work, "cases.csv"), encoding="utf-8") as f:
            texts = [r[0] if r else "" for r in csv.reader(f, delimiter="\t")]
    if len(texts) != len(CASES):
        raise SystemExit("LibreOffice gave %d rows for %d cases" % (len(texts), len(CASES)))
    with open(os.path.join(here, "xlsformat_expected.tsv"), "w", encoding="utf-8", newline="\n") as f:
        for (kind, value, fmt), text in zip(CASES, texts):
            f.write("\t".join([kind, value, fmt, text]) + "\n")


if __name__ == "__main__":
    main()
