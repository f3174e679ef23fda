// The page's half of the backend: the functions of the page scripts (web_*.js, linked into
// radix.js) that the C++ half calls. Every element the page makes is known by the number it gave
// it; text crosses as UTF-8 bytes and their length, so a NUL travels like any other byte. A text
// coming back was allocated by the page with malloc and is taken over by TakePageText.
#pragma once

#include <string>
#include <string_view>

namespace radix_web {

extern "C" {
// Elements: a form's window, and the edit boxes and buttons on it. `receiver` is the C++ object
// that the element's events are reported to (web_events.cpp).
int radix_page_create_form(void* receiver);
int radix_page_create_control(int form, int kind, void* receiver);
void radix_page_destroy(int element);
void radix_page_set_bounds(int element, int left, int top, int width, int height);
void radix_page_set_text(int element, const char* text, int length);
// An element's text in two steps, so that it is copied into the program's memory once, into the
// string that keeps it: its length in bytes (the page holds the bytes meanwhile), then the bytes
// into `buffer`.
int radix_page_text_length(int element);
void radix_page_take_text(char* buffer);
void radix_page_set_font(int element, const char* family, int familyLength, int pixelSize,
                         int style);
void radix_page_focus(int element);
void radix_page_set_accessible_name(int element, const char* name, int length);
void radix_page_select_all(int element);
void radix_page_set_default_look(int element, int isDefault);
void radix_page_set_frame(int form, int sizeable, int icons);
void radix_page_show(int form, int state);
void radix_page_hide(int form);
// The form's system menu, which the page runs itself (Alt+Space, a press on the icon).
void radix_page_open_system_menu(int form);

// The application: its title, its one entry in the page's task bar.
void radix_page_set_application_title(const char* title, int length);
// `backend` is told when the user restores the program (radix_web_application_restored).
void radix_page_minimize_application(int form, void* backend);

// Facts of the page.
double radix_page_pixel_ratio();
int radix_page_strike_count();
int radix_page_strike(int index, int* pixelSize, int* cellHeight, int* characterHeight,
                      char** family);
int radix_page_path(char** path);
int radix_page_lower_case(const char* text, int length, char** lower);

// The error box: drawn by the first, which returns at once (the page keeps copies of the texts);
// the second returns only when the user closed it: the C++ stack sleeps meanwhile. mayReorder:
// TBoxText::MayReorder of the shown text.
void radix_page_open_error_box(const char* caption, int captionLength, const char* shown,
                               int shownLength, int mayReorder, const char* text, int textLength,
                               int fatal);
void radix_page_wait_error_box();
// Returns once radix_page_quit_event_loop was called and the event in hand has ended.
void radix_page_run_event_loop();
void radix_page_quit_event_loop();
}

// The kinds of control radix_page_create_control makes.
enum class PageControlKind
{
    Edit = 0,
    Button = 1,
};

// A text the page allocated, as a string; the page's buffer is freed.
std::string TakePageText(char* text, int length);

inline int PageLength(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace radix_web
