// A copy of the program with one of its resources replaced, through the system's own resource
// update functions: the copy is the program under test byte for byte but for that resource.
#pragma once

#include <string>

class Report;

// Copies `program` to `copy` and puts the bytes of `replacement` into the copy's resource
// `name`, of whichever type and in whichever languages the program carries it. Ends the
// scenario when that fails.
void PatchResource(Report& report, const std::wstring& program, const std::wstring& copy,
                   const std::wstring& name, const std::wstring& replacement);
