// The text resources a program carries, compiled into it: radix_add_web_program generates the
// table for each program (the form description as TFORM1, and whatever else it names).
#pragma once

#include <string>
#include <string_view>

namespace radix_web {

struct WebResource
{
    std::string_view name;
    const std::string* text;
};

// Defined by the program's generated source; ends with an entry whose text is nullptr.
extern const WebResource kWebProgramResources[];

} // namespace radix_web
