/*
 * Finds a program's text by walking its generated table from the front to the closing null entry,
 * comparing names case-sensitively; an unlisted name throws EResNotFound.
 */
#include "platform/web/web_resources.h"

#include "platform/web/web_backend.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

namespace radix_web {

std::string WebBackend::LoadTextResource(std::string_view name)
{
    for (const WebResource* resource = kWebProgramResources; resource->text; ++resource) {
        if (resource->name == name) {
            return *resource->text;
        }
    }
    throw EResNotFound(resource_strings::FormatWithText(resource_strings::kResourceNotFound, name));
}

} // namespace radix_web
