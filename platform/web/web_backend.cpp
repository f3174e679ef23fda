#include "platform/web/web_backend.h"

#include "platform/web/web_button.h"
#include "platform/web/web_edit.h"
#include "platform/web/web_form.h"
#include "platform/web/web_page.h"

std::unique_ptr<NativeForm> WebBackend::CreateForm(TForm& form)
{
    return std::make_unique<WebForm>(form, m_fonts);
}

std::unique_ptr<NativeEdit> WebBackend::CreateEdit(NativeForm& parent, TEdit& edit)
{
    return std::make_unique<WebEdit>(edit, static_cast<WebForm&>(parent).Element(), m_fonts);
}

std::unique_ptr<NativeButton> WebBackend::CreateButton(NativeForm& parent, TButton& button)
{
    return std::make_unique<WebButton>(button, static_cast<WebForm&>(parent).Element(), m_fonts);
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
    if (m_application) {
        m_application->NativeRestored();
    }
}

std::unique_ptr<NativeBackend> CreateNativeBackend()
{
    return std::make_unique<WebBackend>();
}
