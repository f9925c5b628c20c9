#!/usr/bin/env python3
"""Test material for the memory measurements of scripts/memory.sh.

  make_notebooks.py photos OUT_DIR [COUNT] [WIDTH] [HEIGHT]
      COUNT different photo-like JPEG pictures (default 24 of 4000 x 3000), made by rendering
      a PDF of smooth random colour with pdftoppm, and OUT_DIR/photos.json: a snapshot of one
      page holding all of them in a grid.
  make_notebooks.py document OUT.pdf PAGES SEED
      A PDF of PAGES A4 pages of text and shapes (different for each SEED), for `brivo import`.

Only the Python standard library and poppler-utils (pdftoppm) are needed.
"""
import base64
import json
import os
import random
import subprocess
import sys
import zlib


def write_pdf(path, pages):
    """pages: list of (width, height, content bytes, {name: (w, h, rgb bytes)})."""
    objects = []   # bodies; object n is objects[n - 1]

    def add(body):
        objects.append(body)
        return len(objects)

    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    page_ids = []
    pages_id = add(b"")   # filled in below
    for width, height, content, images in pages:
        xobjects = b""
        for name, (w, h, rgb) in images.items():
            data = zlib.compress(rgb, 6)
            img = add(b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                      b"/BitsPerComponent 8 /Interpolate true /Filter /FlateDecode /Length %d >>\nstream\n"
                      % (w, h, len(data)) + data + b"\nendstream")
            xobjects += b"/%s %d 0 R " % (name.encode(), img)
        data = zlib.compress(content, 6)
        stream = add(b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream")
        page_ids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                            b"/Resources << /Font << /F1 %d 0 R >> /XObject << %s>> >> >>"
                            % (pages_id, width, height, stream, font, xobjects)))
    objects[pages_id - 1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
        b" ".join(b"%d 0 R" % i for i in page_ids), len(page_ids))
    catalog = add(b"<< /Type /Catalog /Pages %d 0 R >>" % pages_id)
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
    with open(path, "wb") as f:
        f.write(out)


def photo_page(rng, width, height):
    # Smooth random colour (a small random picture stretched with interpolation) under
    # circles and lines, so that the JPEG is about as large as a camera's.
    gw, gh = width // 3, height // 3
    rgb = bytes(rng.getrandbits(8) for _ in range(gw * gh * 3)) if gw * gh < 50_000 else rng.randbytes(gw * gh * 3)
    ops = [b"q %d 0 0 %d 0 0 cm /Im0 Do Q" % (width, height)]
    for _ in range(80):
        r, g, b = rng.random(), rng.random(), rng.random()
        x, y, s = rng.uniform(0, width), rng.uniform(0, height), rng.uniform(10, width / 10)
        k = 0.5523 * s
        ops.append(b"%.3f %.3f %.3f rg %.1f %.1f m %.1f %.1f %.1f %.1f %.1f %.1f c %.1f %.1f %.1f %.1f %.1f %.1f c "
                   b"%.1f %.1f %.1f %.1f %.1f %.1f c %.1f %.1f %.1f %.1f %.1f %.1f c f"
                   % (r, g, b, x + s, y, x + s, y + k, x + k, y + s, x, y + s, x - k, y + s, x - s, y + k, x - s, y,
                      x - s, y - k, x - k, y - s, x, y - s, x + k, y - s, x + s, y - k, x + s, y))
    return (width, height, b"\n".join(ops), {"Im0": (gw, gh, rgb)})


def make_photos(out_dir, count, width, height):
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(1)
    pdf = os.path.join(out_dir, "photos.pdf")
    write_pdf(pdf, [photo_page(rng, width, height) for _ in range(count)])
    prefix = os.path.join(out_dir, "photo")
    subprocess.run(["pdftoppm", "-r", "72", "-jpeg", "-jpegopt", "quality=90", pdf, prefix], check=True)
    files = sorted(f for f in os.listdir(out_dir) if f.startswith("photo-") and f.endswith(".jpg"))
    objects = []
    cols = 4
    cell_w, cell_h = 900 / cols, 1260 / ((count + cols - 1) // cols)
    for i, name in enumerate(files):
        with open(os.path.join(out_dir, name), "rb") as f:
            src = "data:image/jpeg;base64," + base64.b64encode(f.read()).decode("ascii")
        x, y = (i % cols) * cell_w + 10, 24 + (i // cols) * cell_h + 10
        w = cell_w - 20
        h = min(cell_h - 20, w * height / width)
        objects.append({"id": "photo_%d" % i, "type": "image", "src": src,
                        "x1": round(x, 2), "y1": round(y, 2), "x2": round(x + w, 2), "y2": round(y + h, 2)})
    with open(os.path.join(out_dir, "photos.json"), "w") as f:
        json.dump({"pageCount": 1, "paperTemplate": "blank", "objects": objects}, f, separators=(",", ":"))
    print(os.path.join(out_dir, "photos.json"))


def document_page(rng, number):
    ops = [b"BT /F1 14 Tf 60 780 Td (Trang %d) Tj ET" % number]
    for line in range(40):
        words = " ".join("".join(rng.choice("abcdefghiklmnopqrstuvxy") for _ in range(rng.randint(2, 8)))
                         for _ in range(rng.randint(6, 11)))
        ops.append(b"BT /F1 11 Tf 60 %d Td (%s) Tj ET" % (750 - 17 * line, words.encode()))
    for _ in range(6):
        r, g, b = rng.random(), rng.random(), rng.random()
        ops.append(b"%.3f %.3f %.3f RG 2 w %.1f %.1f m %.1f %.1f l S"
                   % (r, g, b, rng.uniform(40, 550), rng.uniform(40, 800), rng.uniform(40, 550), rng.uniform(40, 800)))
    return (595, 842, b"\n".join(ops), {})


def make_document(path, pages, seed):
    rng = random.Random(seed)
    write_pdf(path, [document_page(rng, i + 1) for i in range(pages)])
    print(path)


def main(argv):
    if len(argv) >= 3 and argv[1] == "photos":
        count = int(argv[3]) if len(argv) > 3 else 24
        width = int(argv[4]) if len(argv) > 4 else 4000
        height = int(argv[5]) if len(argv) > 5 else 3000
        make_photos(argv[2], count, width, height)
    elif len(argv) == 5 and argv[1] == "document":
        make_document(argv[2], int(argv[3]), int(argv[4]))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
