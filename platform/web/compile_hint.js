//# allFunctionsCalledOnLoad
// The line above tells Chromium that the page calls most functions of this script as it starts,
// so it compiles them with the script, off the page's own thread while the script streams in,
// not one by one on that thread as each is first called. emscripten puts this file first.
