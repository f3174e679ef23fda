#!/usr/bin/env python3
"""Turns each bitmap strike of a font file into an outline font of its own, for the web page.

    make-web-fonts.py <font.ttf> <family prefix> <output folder>

A browser draws no bitmap strike, only outlines. Each strike becomes one WOFF file whose glyphs
are the strike's pixels, every set pixel a square, with the em square as large as the strike's
pixel size: drawn at that pixel size, each square covers exactly one pixel of the screen, so the
page shows the strike's own pixels. Beside the fonts it writes web-fonts.css (one @font-face a
strike) and web-fonts.js, which tells the program each strike's family, pixel size, cell height
and character height (the cell less the internal leading, measured as the ascent less the height
of a capital "H", as the native backends measure it), and the rule that picks one for a font;
and the page its file, which the page names when it has not come, without reading it out of the
style sheets before its first paint.

A strike drawn at a whole multiple of its pixel size is as crisp as at its own: each square
covers exactly that many pixels in each direction, as a system scales a raster font. So the table
holds each strike at 1 to MULTIPLES times its size too, all served by the strike's one file: at
192 ppi the 13-pixel strike drawn at 26 pixels has the 22-pixel characters that -11 at 96 ppi
asks for there.
"""
import pathlib
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# Font units a pixel: an integer, so that every square lies on the grid exactly.
UNITS_PER_PIXEL = 64

# The largest multiple of a strike's pixels the table offers: enough for a screen of three times
# 96 ppi, or one of twice with the page zoomed to 200 %.
MULTIPLES = 4

# The rule the backend's ChooseStrike states (platform/web/web_fonts.h), for the page's own
# choices before the program runs and for the frame it draws itself: a negative height asks for
# a character height, a positive one for a cell height; the largest strike not higher, or else
# the smallest. The system's 8-point font is -11 at 96 ppi, scaled to the screen's pixels per
# inch (devicePixelRatio × 96, rounded) and rounded with halves away from zero, as the window's
# font is scaled.
CHOOSE_STRIKE = """\
function radixChooseStrike(height) {
  var wanted = Math.abs(height);
  var heightOf = function(strike) {
    return height < 0 ? strike.characterHeight : strike.cellHeight;
  };
  var best = null, smallest = null;
  radixFontStrikes.forEach(function(strike) {
    if (heightOf(strike) <= wanted && (!best || heightOf(strike) > heightOf(best))) best = strike;
    if (!smallest || heightOf(strike) < heightOf(smallest)) smallest = strike;
  });
  return best || smallest;
}
function radixEightPointStrike(pixelRatio) {
  var pixelsPerInch = Math.round(96 * (pixelRatio || 1));
  return radixChooseStrike(-Math.floor((11 * pixelsPerInch + 48) / 96));
}
"""


class Bitmap:
    """One glyph of a strike: its pixels and where they stand. Bit-aligned images only (image
    formats 2 and 5): the rows follow each other with no padding, the first pixel in the top bit.
    Format 2 opens with the glyph's small metrics (height, width, bearing x and y, advance);
    format 5 glyphs share the metrics of their index subtable."""

    def __init__(self, data, image_format, shared_metrics):
        if image_format == 2:
            self.height, self.width, self.bearing_x, self.bearing_y, self.advance = (
                data[0], data[1], _signed(data[2]), _signed(data[3]), data[4])
            self.image = data[5:]
        else:
            self.height, self.width = shared_metrics.height, shared_metrics.width
            self.bearing_x = shared_metrics.horiBearingX
            self.bearing_y = shared_metrics.horiBearingY
            self.advance = shared_metrics.horiAdvance
            self.image = data

    def set_pixels(self):
        """The rows, each a list of the columns whose pixel is set."""
        rows = []
        for row in range(self.height):
            columns = []
            for column in range(self.width):
                bit = row * self.width + column
                if self.image[bit // 8] & (0x80 >> (bit % 8)):
                    columns.append(column)
            rows.append(columns)
        return rows


def _signed(byte):
    return byte - 256 if byte > 127 else byte


def outline(bitmap):
    """The glyph drawn as squares, each horizontal run of set pixels one rectangle."""
    pen = TTGlyphPen(None)
    for row, columns in enumerate(bitmap.set_pixels()):
        top = (bitmap.bearing_y - row) * UNITS_PER_PIXEL
        bottom = top - UNITS_PER_PIXEL
        runs = []
        for column in columns:
            if runs and runs[-1][1] == column:
                runs[-1][1] = column + 1
            else:
                runs.append([column, column + 1])
        for start, end in runs:
            left = (bitmap.bearing_x + start) * UNITS_PER_PIXEL
            right = (bitmap.bearing_x + end) * UNITS_PER_PIXEL
            # Clockwise, as TrueType fills its outer contours.
            pen.moveTo((left, bottom))
            pen.lineTo((left, top))
            pen.lineTo((right, top))
            pen.lineTo((right, bottom))
            pen.closePath()
    return pen.glyph()


def strike_bitmaps(source, strike_index):
    """Every glyph of a strike by name, as a Bitmap."""
    strike = source["EBLC"].strikes[strike_index]
    data = source["EBDT"].strikeData[strike_index]
    bitmaps = {}
    for subtable in strike.indexSubTables:
        if subtable.imageFormat not in (2, 5) or strike.bitmapSizeTable.bitDepth != 1:
            raise SystemExit(f"strike {strike.bitmapSizeTable.ppemY}: image format "
                             f"{subtable.imageFormat}, {strike.bitmapSizeTable.bitDepth} bits a "
                             "pixel; only the bit-aligned formats 2 and 5, 1 bit, are read")
        for name in subtable.names:
            bitmaps[name] = Bitmap(data[name].data, subtable.imageFormat,
                                   getattr(subtable, "metrics", None))
    return bitmaps


def strike_font(source, strike_index, family):
    strike = source["EBLC"].strikes[strike_index].bitmapSizeTable
    glyphs = strike_bitmaps(source, strike_index)
    pixel_size = strike.ppemY
    ascent, descent = strike.hori.ascender, -strike.hori.descender
    order = [name for name in source.getGlyphOrder() if name == ".notdef" or name in glyphs]
    if ".notdef" not in order:
        order.insert(0, ".notdef")
    outlines, widths = {}, {}
    for name in order:
        bitmap = glyphs.get(name)
        if bitmap is None:
            outlines[name] = TTGlyphPen(None).glyph()
            widths[name] = (0, 0)
            continue
        outlines[name] = outline(bitmap)
        widths[name] = (bitmap.advance * UNITS_PER_PIXEL, bitmap.bearing_x * UNITS_PER_PIXEL)
    cmap = {code: name for code, name in source.getBestCmap().items() if name in outlines}

    builder = FontBuilder(pixel_size * UNITS_PER_PIXEL, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(widths)
    builder.setupHorizontalHeader(ascent=ascent * UNITS_PER_PIXEL,
                                  descent=-descent * UNITS_PER_PIXEL)
    builder.setupOS2(sTypoAscender=ascent * UNITS_PER_PIXEL,
                     sTypoDescender=-descent * UNITS_PER_PIXEL, sTypoLineGap=0,
                     usWinAscent=ascent * UNITS_PER_PIXEL, usWinDescent=descent * UNITS_PER_PIXEL)
    names = source["name"]
    builder.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "copyright": names.getDebugName(0) or "",
    })
    builder.setupPost()
    builder.font.flavor = "woff"

    capital = glyphs.get(source.getBestCmap().get(ord("H"), ""))
    capital_height = capital.bearing_y if capital is not None else ascent
    cell = ascent + descent
    leading = max(0, ascent - capital_height)
    return builder.font, {"family": family, "pixelSize": pixel_size, "cellHeight": cell,
                          "characterHeight": cell - leading}


def main(argv):
    source_path, prefix, output = pathlib.Path(argv[1]), argv[2], pathlib.Path(argv[3])
    output.mkdir(parents=True, exist_ok=True)
    source = TTFont(source_path, lazy=False)
    faces, strikes = [], []
    for index in range(len(source["EBLC"].strikes)):
        family = f"{prefix} {source['EBLC'].strikes[index].bitmapSizeTable.ppemY}"
        font, strike = strike_font(source, index, family)
        file_name = f"{family.replace(' ', '-').lower()}.woff"
        font.save(output / file_name)
        faces.append(f'@font-face {{ font-family: "{family}"; src: url("{file_name}"); }}\n')
        strikes.extend(dict(strike, file=file_name, pixelSize=strike["pixelSize"] * multiple,
                            cellHeight=strike["cellHeight"] * multiple,
                            characterHeight=strike["characterHeight"] * multiple,
                            multiple=multiple)
                       for multiple in range(1, MULTIPLES + 1))
    (output / "web-fonts.css").write_text("".join(faces), encoding="utf-8")
    strikes.sort(key=lambda s: s["pixelSize"])
    entries = ",\n".join(
        f'  {{family: "{s["family"]}", pixelSize: {s["pixelSize"]}, '
        f'cellHeight: {s["cellHeight"]}, characterHeight: {s["characterHeight"]}, '
        f'multiple: {s["multiple"]}, file: "{s["file"]}"}}'
        for s in strikes)
    (output / "web-fonts.js").write_text(
        "// Generated by make-web-fonts.py: the strikes of the window's font, each at whole\n"
        "// multiples of its pixels too, and the rule that picks one.\n"
        f"var radixFontStrikes = [\n{entries}\n];\n{CHOOSE_STRIKE}", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
