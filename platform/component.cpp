/*
 * Holds the owned components in creation order in one vector of unique_ptr, so taking an entry out
 * of it and letting the pointer go destroys the component.
 */
#include "platform/component.h"

#include <algorithm>

void TComponent::InsertComponent(std::unique_ptr<TComponent> component)
{
    m_components.push_back(std::move(component));
}

void TComponent::DestroyComponent(TComponent& component)
{
    const auto found = std::find_if(m_components.begin(), m_components.end(),
                                    [&](const auto& owned) { return owned.get() == &component; });
    // A component that this one does not directly own is left alone.
    if (found != m_components.end()) {
        // Take it out first, so that a destructor looking at its owner no longer finds it.
        std::unique_ptr<TComponent> doomed = std::move(*found);
        m_components.erase(found);
    }
}

void TComponent::DestroyComponents()
{
    // Looks at the list afresh in each round, because a destructor may itself destroy or add
    // siblings.
    while (!m_components.empty()) {
        std::unique_ptr<TComponent> doomed = std::move(m_components.back());
        m_components.pop_back();
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    for (const auto& component : m_components) {
        if (component->Name() == name) {
            return component.get();
        }
    }
    return nullptr;
}

bool TComponent::ReadProperty(const std::string&, const TPropertyValue&)
{
    return false;
}
