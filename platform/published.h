// What a form class publishes to its form description: the fields that the description's
// components fill in by name, and the methods its events name.
#pragma once

#include "platform/component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TForm;

class TFormClass
{
public:
    virtual ~TFormClass() = default;

    virtual const std::string& ClassName() const = 0;
    // The name of the description resource: the class name in capitals.
    std::string ResourceName() const;

    // Sets the published field `name` of `form` to `component`; false if there is no such
    // field or it is of another class.
    virtual bool AssignField(TForm& form, std::string_view name, TComponent& component) const = 0;
    // The names of every published field, so a reader can tell which were never filled in.
    virtual std::vector<std::string_view> FieldNames() const = 0;
    // The event that calls the published method `name` of `form`; empty if there is none.
    virtual TNotifyEvent Method(TForm& form, std::string_view name) const = 0;
};

template <class Form>
class TPublishedClass final : public TFormClass
{
public:
    struct FieldEntry
    {
        std::string_view name;
        std::function<bool(Form&, TComponent&)> assign;
    };
    struct MethodEntry
    {
        std::string_view name;
        void (Form::*handler)(TObject* Sender);
    };

    TPublishedClass(std::string className, std::vector<FieldEntry> fields,
                    std::vector<MethodEntry> methods)
        : m_className(std::move(className)), m_fields(std::move(fields)),
          m_methods(std::move(methods))
    {
    }

    const std::string& ClassName() const override { return m_className; }

    bool AssignField(TForm& form, std::string_view name, TComponent& component) const override
    {
        for (const FieldEntry& field : m_fields) {
            if (field.name == name) {
                return field.assign(static_cast<Form&>(form), component);
            }
        }
        return false;
    }

    std::vector<std::string_view> FieldNames() const override
    {
        std::vector<std::string_view> names;
        for (const FieldEntry& field : m_fields) {
            names.push_back(field.name);
        }
        return names;
    }

    TNotifyEvent Method(TForm& form, std::string_view name) const override
    {
        for (const auto& method : m_methods) {
            if (method.name == name) {
                Form* target = &static_cast<Form&>(form);
                auto handler = method.handler;
                return [target, handler](TObject* sender) { (target->*handler)(sender); };
            }
        }
        return {};
    }

private:
    std::string m_className;
    std::vector<FieldEntry> m_fields;
    std::vector<MethodEntry> m_methods;
};

// A published field: `Form::*member` refers to a component of class Component.
template <class Form, class Component>
typename TPublishedClass<Form>::FieldEntry PublishedField(std::string_view name,
                                                          Component* Form::*member)
{
    return {name, [member](Form& form, TComponent& component) {
                auto* typed = dynamic_cast<Component*>(&component);
                if (typed) {
                    form.*member = typed;
                }
                return typed != nullptr;
            }};
}

// Each form class defines this for itself, next to the class.
template <class Form>
const TFormClass& FormClassOf();
