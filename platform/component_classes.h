// The classes a form description may name for its components, each with the way to make one:
// the reader looks a class up here and knows no control class itself.
#pragma once

#include "platform/component.h"
#include "platform/control.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TComponentClasses
{
public:
    // Makes a control of the class, owned by `owner`.
    using Make = std::function<TControl&(TComponent& owner)>;

    template <class Control>
    void Register(std::string name)
    {
        m_classes.emplace_back(std::move(name), [](TComponent& owner) -> TControl& {
            return TComponent::Create<Control>(owner);
        });
    }

    // How to make a control of the class named `name`; nullptr for a class not registered.
    const Make* Find(std::string_view name) const
    {
        for (const auto& [registered, make] : m_classes) {
            if (registered == name) {
                return &make;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, Make>> m_classes;
};
