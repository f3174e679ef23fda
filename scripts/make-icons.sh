#!/usr/bin/env bash
# Regenerates the application icons from the sources kept in resources/icons/:
#   radix-32.xpm  hand-drawn 32x32 pixel map  -> radix.ico and hicolor/32x32
#   radix-16.xpm  hand-drawn 16x16 pixel map  -> hicolor/16x16
#   hicolor/scalable/apps/<id>.svg  vector drawing of the same  -> hicolor/48x48 ... 256x256
# where <id> is the program's name on a free desktop (RADIX_APP_ID in CMakeLists.txt).
# The results are committed; this script is not part of the build. It needs
# Debian's imagemagick (convert, compare) and librsvg2-bin (rsvg-convert).
#
# radix.ico holds exactly one image: 32x32, 4 bits per pixel, with the 16
# colours of the classic Windows palette in their usual order and a 1-bit
# transparency mask. It is written byte by byte below (ImageMagick would keep
# only the colours in use, in its own order), then read back with ImageMagick
# and compared with the pixel map.
set -euo pipefail

cd "$(dirname "$0")/.."
icons=resources/icons
app_id="$(sed -n 's/^set(RADIX_APP_ID \(.*\))$/\1/p' CMakeLists.txt)"
drawing="$icons/hicolor/scalable/apps/$app_id.svg"

for tool in convert compare identify rsvg-convert awk; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing (apt-get install imagemagick librsvg2-bin)" >&2
        exit 1
    fi
done

# Prints the .ico for the XPM pixel map $1 (one character per pixel, every
# colour one of the 16 below or None) as octal escapes for printf.
ico_escapes() {
    LC_ALL=C awk '
    BEGIN {
        # The classic Windows 16-colour palette, index 0 to 15.
        split("000000 800000 008000 808000 000080 800080 008080 C0C0C0 " \
              "808080 FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF", rgb, " ")
        for (i = 1; i <= 16; i++) index_of[rgb[i]] = i - 1
        strings = 0
    }
    function fail(message) { print FILENAME ": " message > "/dev/stderr"; failed = 1; exit 1 }
    function byte(v) { out = out sprintf("\\%03o", v % 256) }
    function le16(v) { byte(v % 256); byte(int(v / 256)) }
    function le32(v) { le16(v % 65536); le16(int(v / 65536)) }
    function digit(d) { return index("0123456789ABCDEF", d) - 1 }
    function hex(h) { return digit(substr(h, 1, 1)) * 16 + digit(substr(h, 2, 1)) }
    {
        # Drop /* comments */, which may span lines, then keep every quoted
        # string of the file in order: the values, the colours, the rows.
        line = $0; clean = ""
        while (line != "") {
            if (in_comment) {
                at = index(line, "*/")
                if (!at) break
                line = substr(line, at + 2); in_comment = 0
            } else {
                at = index(line, "/*")
                if (!at) { clean = clean line; break }
                clean = clean substr(line, 1, at - 1); line = substr(line, at + 2); in_comment = 1
            }
        }
        line = clean
        while (match(line, /"[^"]*"/)) {
            text[strings++] = substr(line, RSTART + 1, RLENGTH - 2)
            line = substr(line, RSTART + RLENGTH)
        }
    }
    END {
        if (failed) exit 1
        split(text[0], values, " ")
        width = values[1]; height = values[2]; colours = values[3]
        if (values[4] != 1) fail("needs one character per pixel")
        if (width < 1 || width > 255 || height < 1 || height > 255) fail("bad size")
        for (c = 1; c <= colours; c++) {
            key = substr(text[c], 1, 1)
            n = split(substr(text[c], 2), words, " ")
            if (n != 2 || words[1] != "c") fail("bad colour line: " text[c])
            value = toupper(words[2])
            if (value == "NONE") { transparent[key] = 1; pixel[key] = 0; continue }
            sub(/^#/, "", value)
            if (!(value in index_of)) fail("colour " value " is not in the 16-colour palette")
            pixel[key] = index_of[value]
        }
        for (y = 0; y < height; y++) {
            row[y] = text[colours + 1 + y]
            if (length(row[y]) != width) fail("row " y + 1 " is not " width " pixels wide")
            for (x = 1; x <= width; x++)
                if (!(substr(row[y], x, 1) in pixel)) fail("row " y + 1 " has an unknown colour")
        }

        colour_row = int((width * 4 + 31) / 32) * 4    # 4-bit pixels, rows padded to 32 bits
        mask_row = int((width + 31) / 32) * 4          # 1-bit mask, rows padded likewise
        bitmap = colour_row * height + mask_row * height
        out = ""
        # Icon directory: reserved, type 1 (icon), one image.
        le16(0); le16(1); le16(1)
        # Its one entry: size, 16 colours, reserved, 1 plane, 4 bits, length, offset.
        byte(width); byte(height); byte(16); byte(0); le16(1); le16(4)
        le32(40 + 16 * 4 + bitmap); le32(6 + 16)
        # BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
        le32(40); le32(width); le32(2 * height); le16(1); le16(4)
        le32(0); le32(bitmap); le32(0); le32(0); le32(16); le32(0)
        for (i = 1; i <= 16; i++) {   # blue, green, red, 0
            byte(hex(substr(rgb[i], 5, 2))); byte(hex(substr(rgb[i], 3, 2)))
            byte(hex(substr(rgb[i], 1, 2))); byte(0)
        }
        for (y = height - 1; y >= 0; y--) {   # colour rows, bottom row first
            for (x = 1; x <= colour_row * 2; x += 2) {
                high = x <= width ? pixel[substr(row[y], x, 1)] : 0
                low = x + 1 <= width ? pixel[substr(row[y], x + 1, 1)] : 0
                byte(high * 16 + low)
            }
        }
        for (y = height - 1; y >= 0; y--) {   # mask rows: a 1 bit lets the background through
            for (x = 1; x <= mask_row * 8; x += 8) {
                bits = 0
                for (b = 0; b < 8; b++)
                    bits = bits * 2 + (x + b <= width && (substr(row[y], x + b, 1) in transparent))
                byte(bits)
            }
        }
        printf "%s", out
    }' "$1"
}

escapes="$(ico_escapes "$icons/radix-32.xpm")"
# shellcheck disable=SC2059  # the escapes are the format on purpose; they hold no %
printf "$escapes" >"$icons/radix.ico"

# The .ico must read back as the pixel map, transparency included: both are
# put on magenta (which the icon does not use) before they are compared.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for file in radix.ico radix-32.xpm; do
    convert "$icons/$file" -background '#FF00FF' -alpha remove -alpha off "PNG24:$scratch/$file.png"
done
difference="$(compare -metric AE "$scratch/radix.ico.png" "$scratch/radix-32.xpm.png" null: 2>&1 || true)"
if [[ "$difference" != 0 ]]; then
    echo "$0: radix.ico differs from radix-32.xpm in $difference pixels" >&2
    exit 1
fi

png_options=(-strip -define "png:exclude-chunks=date,time")
for size in 16 32 48 64 128 256; do
    directory="$icons/hicolor/${size}x${size}/apps"
    mkdir -p "$directory"
    case "$size" in
    16 | 32) convert "$icons/radix-$size.xpm" "${png_options[@]}" "PNG32:$directory/$app_id.png" ;;
    *) rsvg-convert --width "$size" --height "$size" --format png \
        --output "$directory/$app_id.png" "$drawing" ;;
    esac
done

identify "$icons/radix.ico" "$icons"/hicolor/*/apps/"$app_id".png
