// The baseline of the start-up benchmark: the same window as radix's, made directly with the
// Windows API and nothing else. One top-level window at the same place and client size, with the
// same seven controls (four EDIT and three BUTTON controls with the same styles, texts and font),
// and a plain message loop. No form description, no scaling, no portable layer: what is left
// of radix's start-up time above this program's is what the layers above the system cost.
#include <array>
#include <windows.h>

namespace {

struct ControlDesign
{
    const wchar_t* windowClass;
    const wchar_t* text;
    RECT bounds; // left, top, right, bottom in the client area
};

constexpr DWORD kEditStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON;

const std::array<ControlDesign, 7> kControls{{
    {L"EDIT", L"1", {8, 72, 129, 93}},
    {L"BUTTON", L"\x0414\x0432\x043E\x0438\x0447\x043D\x0430\x044F", {136, 8, 249, 49}},
    {L"BUTTON",
     L"\x0412\x043E\x0441\x044C\x043C\x0435\x0440\x0438\x0447\x043D\x0430\x044F",
     {136, 64, 249, 105}},
    {L"BUTTON",
     L"\x0428\x0435\x0441\x0442\x043D\x0430\x0434\x0446\x0430\x0442\x0438\x0440\x0438\x0447\x043D"
     L"\x0430\x044F ",
     {136, 120, 249, 161}},
    {L"EDIT", L"", {256, 16, 393, 37}},
    {L"EDIT", L"", {256, 72, 393, 93}},
    {L"EDIT", L"", {256, 128, 393, 149}},
}};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    SetProcessDPIAware();

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);

    constexpr DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                            WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT frame{0, 0, 404, 168};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND window = CreateWindowExW(
        exStyle, windowClass.lpszClassName,
        L"\x041F\x0435\x0440\x0435\x0432\x043E\x0434 \x0447\x0438\x0441\x0435\x043B", style, 256,
        272, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
        nullptr);

    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    for (const ControlDesign& design : kControls) {
        const bool isEdit = design.windowClass[0] == L'E';
        HWND control = CreateWindowExW(
            isEdit ? WS_EX_CLIENTEDGE : 0, design.windowClass, design.text,
            isEdit ? kEditStyle : kButtonStyle, design.bounds.left, design.bounds.top,
            design.bounds.right - design.bounds.left, design.bounds.bottom - design.bounds.top,
            window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    ShowWindow(window, showCommand);
    SetFocus(GetWindow(window, GW_CHILD));

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
