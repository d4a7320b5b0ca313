#!/usr/bin/env python3
"""Writes the library of the content-index benchmark: 1,000 documents, about 20,000 pages.

600 PDFs of 30 pages (Helvetica text, written object by object), 250 Word documents of about
eight pages (paragraphs and a table) and 150 workbooks of 600 rows by 6 columns (inline
strings and numbers). Standard library only; the same seed gives the same files.

    python3 bench/make_content_library.py OUTPUT-FOLDER
"""

import os
import random
import sys
import zipfile

COMMON = ("the of and to in is that for it as was with be by on not he this are or his from at which "
          "but have an they you were her she there been one all we their has would when if so what "
          "report market growth energy water river garden station library museum harbour winter summer "
          "engine signal budget contract invoice customer supplier quarter region network bridge").split()


def make_words(rng, count):
    syllables = ["ka", "lo", "mi", "ra", "ten", "vor", "sil", "dan", "qu", "pe", "ro", "na", "el", "tis", "bar", "und"]
    words = set()
    while len(words) < count:
        words.add("".join(rng.choice(syllables) for _ in range(rng.randint(2, 4))))
    return sorted(words)


def sentence(rng, vocabulary, n):
    out = []
    for _ in range(n):
        out.append(rng.choice(COMMON) if rng.random() < 0.5 else rng.choice(vocabulary))
    return " ".join(out)


def pdf_escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def write_pdf(path, pages):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    kids = []
    for lines in pages:
        stream = "BT /F1 10 Tf 12 TL 50 790 Td " + " ".join("(%s) '" % pdf_escape(line) for line in lines) + " ET"
        data = stream.encode("latin-1")
        objects.append(b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream")
        content = len(objects)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 842] /Resources << /Font << /F1 3 0 R >> >> "
                       b"/Contents %d 0 R >>" % content)
        kids.append(len(objects))
    objects[1] = b"<< /Type /Pages /Kids [" + b" ".join(b"%d 0 R" % k for k in kids) + b"] /Count %d >>" % len(kids)
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


W_NS = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
RELS = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
        'Target="%s"/></Relationships>')


def write_docx(path, paragraphs, table):
    def para(text):
        return '<w:p><w:r><w:t xml:space="preserve">%s</w:t></w:r></w:p>' % xml_escape(text)
    body = "".join(para(p) for p in paragraphs[: len(paragraphs) // 2])
    body += "<w:tbl>" + "".join("<w:tr>" + "".join("<w:tc>%s</w:tc>" % para(c) for c in row) + "</w:tr>"
                                for row in table) + "</w:tbl>"
    body += "".join(para(p) for p in paragraphs[len(paragraphs) // 2:])
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
                   'wordprocessingml.document.main+xml"/></Types>')
        z.writestr("_rels/.rels", RELS % "word/document.xml")
        z.writestr("word/document.xml", '<?xml version="1.0"?><w:document %s><w:body>%s</w:body></w:document>' % (W_NS, body))


def column_name(i):
    return "ABCDEFGHIJ"[i]


def write_xlsx(path, rows):
    cells = []
    for r, row in enumerate(rows, start=1):
        out = []
        for c, value in enumerate(row):
            ref = "%s%d" % (column_name(c), r)
            if isinstance(value, (int, float)):
                out.append('<c r="%s"><v>%s</v></c>' % (ref, value))
            else:
                out.append('<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, xml_escape(value)))
        cells.append('<row r="%d">%s</row>' % (r, "".join(out)))
    sheet = ('<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             '<sheetData>%s</sheetData></worksheet>' % "".join(cells))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.'
                   'spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="'
                   'application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>')
        z.writestr("_rels/.rels", RELS % "xl/workbook.xml")
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                   'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
                   '<sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
                   'worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        z.writestr("xl/worksheets/sheet1.xml", sheet)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(20261215)
    vocabulary = make_words(rng, 5000)
    for i in range(600):
        pages = [[sentence(rng, vocabulary, 12) for _ in range(40)] for _ in range(30)]
        write_pdf(os.path.join(out, "doc%04d.pdf" % i), pages)
    for i in range(250):
        paragraphs = [sentence(rng, vocabulary, 60) for _ in range(60)]
        table = [[sentence(rng, vocabulary, 3) for _ in range(4)] for _ in range(20)]
        write_docx(os.path.join(out, "doc%04d.docx" % (600 + i)), paragraphs, table)
    for i in range(150):
        rows = [["Name", "Region", "Product", "Amount", "Note", "Code"]]
        for r in range(600):
            rows.append([rng.choice(vocabulary), rng.choice(COMMON), rng.choice(vocabulary), rng.randint(1, 99999),
                         sentence(rng, vocabulary, 4), "C%05d" % r])
        write_xlsx(os.path.join(out, "doc%04d.xlsx" % (850 + i)), rows)
    with open(os.path.join(out, "words.txt"), "w") as f:
        f.write("\n".join(vocabulary[:200] + COMMON[40:]))


if __name__ == "__main__":
    main()
