# What the black-box tests know of the window's layout: its caption, its designed place and
# size, and a point inside each control, in client coordinates. Sourced by the tests.

main_caption="Перевод чисел"

# The frame's top-left corner on the screen, and the client area's size.
form_left=256
form_top=272
client_width=404
client_height=168

# Points well inside each control (its left and top edges plus some pixels).
edit1_x=60 edit1_y=82
button1_x=192 button1_y=28
button2_x=192 button2_y=84
button3_x=192 button3_y=140
edit2_x=324 edit2_y=26
edit3_x=324 edit3_y=82
edit4_x=324 edit4_y=138

# Where Edit1's text ends when it holds a few digits: a click there puts the caret after them.
edit1_end_x=120

# Starts the session and the program under test, and waits for the main window; sets $window.
open_main_window()
{
    session_start
    program_start "$1"
    window="$(wait_for_window "$main_caption")"
}
