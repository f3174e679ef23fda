#!/usr/bin/env bash
# A Wine of one run's own, for the Wine tests and the Wine start-up benchmark: a work folder
# holding the prefix and every XDG folder, so that nothing of the user's own Wine or desktop
# leaks in and nothing is written into their home (no menu entries, no file associations), a
# private Xvfb, and the means to stop it all again.
#   source private_wine.sh
#   private_wine_environment <work dir> [locale]
#                                         # empties the folder; sets work_dir (absolute); the
#                                         # locale (C.UTF-8 unless given) sets the system's code
#                                         # page: ru_RU.UTF-8 is a Russian Windows, 1251
#   private_xvfb_start                    # sets xvfb_pid and DISPLAY
#   private_openbox_start                 # for Wine's default mode: openbox (openbox-rc.xml
#                                         # beside this file), once it manages the screen
#   private_wine_boot                     # makes the prefix; its log is <work dir>/wineboot.log
#   private_wine_pixels_per_inch <ppi>    # the screen's resolution as the prefix tells programs
#   private_wine_stop                     # for the EXIT trap: Wine, openbox, Xvfb, the prefix
#   private_wine_session desktop|x11 <work dir> [locale]
#                                         # for a test's run of Wine: the environment, the EXIT
#                                         # trap, Xvfb, and openbox for Wine's default mode (x11)
#
# The prefix carries the fonts a Western and a Russian Windows carry in C:\windows\Fonts, Wine's
# own copies from Debian's fonts-wine: "MS Sans Serif" in its Western and Cyrillic strikes, at 96
# and 120 pixels per inch, and Marlett for the caption buttons. Wine loads none of them from its
# shared data folder, and without them every window would be drawn in a fontconfig stand-in.

xvfb_pid="" openbox_pid="" wine_started=false
private_wine_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

wine_fonts=(sserife.fon sserifer.fon sseriff.fon sseriffr.fon marlett.ttf)
wine_fonts_dir=/usr/share/wine/fonts

private_wine_environment()
{
    local locale="${2:-C.UTF-8}"
    claim_work_folder "$1"
    private_locale "$locale"
    export WINEPREFIX="$work_dir/prefix"
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEDEBUG="${WINEDEBUG:--all}"
    export XDG_CONFIG_HOME="$work_dir/config" XDG_CACHE_HOME="$work_dir/cache"
    export XDG_DATA_HOME="$work_dir/data" XDG_RUNTIME_DIR="$work_dir/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY
}

# Wine takes the system's code page from the C library's locale. Locales other than C.UTF-8 are
# compiled into the work folder, so that the test needs none installed on the machine.
private_locale()
{
    local locale="$1"
    if [[ "$locale" != C.UTF-8 ]]; then
        export LOCPATH="$work_dir/locale"
        mkdir -p "$LOCPATH"
        localedef -i "${locale%%.*}" -f "${locale#*.}" "$LOCPATH/$locale" \
            >"$work_dir/localedef.log" 2>&1 || {
            echo "FAIL: the locale $locale could not be made:" >&2
            cat "$work_dir/localedef.log" >&2
            exit 1
        }
    fi
    export LC_ALL="$locale"
    unset LANGUAGE
}

source "$(dirname "${BASH_SOURCE[0]}")/../common/stop_process.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../common/work_folder.sh"

private_xvfb_start()
{
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
        3>"$work_dir/display" >"$work_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local tries=0
    until [[ -s "$work_dir/display" ]]; do
        if ((tries++ >= 300)) || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "FAIL: Xvfb did not announce its display" >&2
            exit 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(cat "$work_dir/display")"
}

private_openbox_start()
{
    openbox --sm-disable --config-file "$private_wine_dir/openbox-rc.xml" \
        >"$work_dir/openbox.log" 2>&1 &
    openbox_pid=$!
    local tries=0
    until xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ((tries++ >= 300)) || ! kill -0 "$openbox_pid" 2>/dev/null; then
            echo "FAIL: openbox does not manage the screen; its log:" >&2
            cat "$work_dir/openbox.log" >&2
            exit 1
        fi
        sleep 0.1
    done
}

private_wine_boot()
{
    wine_started=true
    wineboot -i >"$work_dir/wineboot.log" 2>&1
    # The fonts are in place before any program of the run starts, as on Windows; Wine reads
    # its font folder when a process starts its graphics, not at boot.
    wineserver -w
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
    mkdir -p "$fonts"
    for font in "${wine_fonts[@]}"; do
        cp "$wine_fonts_dir/$font" "$fonts/" || {
            echo "FAIL: $wine_fonts_dir/$font is missing (Debian's fonts-wine)" >&2
            exit 1
        }
    done
}

private_wine_pixels_per_inch()
{
    local pixels_per_inch="$1"
    [[ "$pixels_per_inch" =~ ^[0-9]+$ ]] || {
        echo "FAIL: pixels per inch '$pixels_per_inch' is not a number" >&2
        exit 2
    }
    [[ "$pixels_per_inch" != 96 ]] || return 0
    # Where Wine's system reads the screen's resolution; it takes effect for programs started
    # after the prefix's server has restarted.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$pixels_per_inch" /f \
        >>"$work_dir/wineboot.log" 2>&1
    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$pixels_per_inch" /f \
        >>"$work_dir/wineboot.log" 2>&1
    wineserver -k
}

# Every program of the prefix started after this runs in Wine's virtual desktop NAME of WxH
# pixels, whose window manager is Wine's own. Asked for in the prefix's registry rather than by
# `wine explorer /desktop=NAME,WxH program`, so that the program is Wine's own child: its exit
# code comes back, and so does its standard output, which a console program started by
# explorer writes into a console of its own instead under Wine 10 (not yet under Wine 8).
private_wine_virtual_desktop()
{
    local name="$1" size="$2"
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$name" /f >>"$work_dir/wineboot.log" 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$name" /d "$size" /f \
        >>"$work_dir/wineboot.log" 2>&1
}

private_wine_stop()
{
    if [[ "$wine_started" == true ]]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    stop_process "$openbox_pid"
    stop_process "$xvfb_pid"
    # The prefix is large and of no use after the run; the logs stay.
    rm -rf "$WINEPREFIX"
}

private_wine_session()
{
    local mode="$1"
    private_wine_environment "$2" "${3:-C.UTF-8}"
    trap private_wine_stop EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    private_xvfb_start
    if [[ "$mode" == x11 ]]; then
        private_openbox_start
    fi
}
