/*
 * Capitalises a class name's ASCII letters, so TMainForm becomes TMAINFORM.
 */
#include "platform/published.h"

std::string TFormClass::ResourceName() const
{
    std::string name = ClassName();
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}
