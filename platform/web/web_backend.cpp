/*
 * Makes the page's windows and controls for the portable layer and passes on the calls that
 * concern the whole application. What it makes keeps a reference to the one m_fonts, so the
 * backend has to outlive its forms and controls. Minimizing hands the page this backend's address,
 * which comes back through radix_web_application_restored and ends in ApplicationRestored.
 */
#include "platform/web/web_backend.h"

#include "platform/web/web_button.h"
#include "platform/web/web_edit.h"
#include "platform/web/web_form.h"
#include "platform/web/web_page.h"

namespace radix_web {

std::unique_ptr<NativeForm> WebBackend::CreateForm(const TNativeFormDescription& description,
                                                   NativeFormEvents& events)
{
    return std::make_unique<WebForm>(description, events, m_fonts);
}

std::unique_ptr<NativeEdit> WebBackend::CreateEdit(NativeForm& parent,
                                                   const TNativeControlDescription& description,
                                                   NativeControlEvents& events)
{
    // The cast is unchecked: parent has to be a form that this backend's CreateForm made.
    return std::make_unique<WebEdit>(description, events, static_cast<WebForm&>(parent), m_fonts);
}

std::unique_ptr<NativeButton> WebBackend::CreateButton(NativeForm& parent,
                                                       const TNativeControlDescription& description,
                                                       NativeButtonEvents& events)
{
    return std::make_unique<WebButton>(description, events, static_cast<WebForm&>(parent), m_fonts);
}

void WebBackend::SetApplicationTitle(const std::string& title)
{
    radix_page_set_application_title(title.data(), PageLength(title));
}

void WebBackend::MinimizeApplication(NativeForm& mainWindow)
{
    radix_page_minimize_application(static_cast<WebForm&>(mainWindow).Element(), this);
}

void WebBackend::ApplicationRestored()
{
    // m_application is null until AttachApplication, and a restore reported before then is
    // dropped.
    if (m_application) {
        m_application->NativeRestored();
    }
}

std::unique_ptr<NativeBackend> CreateBackend()
{
    return std::make_unique<WebBackend>();
}

} // namespace radix_web

std::unique_ptr<NativeBackend> CreateNativeBackend()
{
    return radix_web::CreateBackend();
}
