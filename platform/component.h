// Objects with a name and an owner. An owner destroys the components it owns, newest first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPropertyValue;

class TObject
{
public:
    virtual ~TObject() = default;
};

// An event with the object that raised it as its only argument.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject
{
public:
    explicit TComponent(TComponent* owner) : m_owner(owner) {}
    ~TComponent() override { DestroyComponents(); }

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Makes a component owned by `owner`, which then decides its lifetime.
    template <class T, class... Args>
    static T& Create(TComponent& owner, Args&&... args)
    {
        auto component = std::make_unique<T>(&owner, std::forward<Args>(args)...);
        T& created = *component;
        owner.InsertComponent(std::move(component));
        return created;
    }

    // Destroys an owned component before its owner ends.
    void DestroyComponent(TComponent& component);

    std::size_t ComponentCount() const { return m_components.size(); }
    TComponent& Component(std::size_t index) const { return *m_components[index]; }
    TComponent* FindComponent(std::string_view name) const;

    // Sets one property stored in a form description; false when the class has no such property.
    virtual bool ReadProperty(const std::string& name, const TPropertyValue& value);
    // Called once every property and every owned component of the description has been read.
    virtual void Loaded() {}

protected:
    // Derived classes whose native parts depend on their children destroy the children first.
    void DestroyComponents();

private:
    void InsertComponent(std::unique_ptr<TComponent> component);

    TComponent* m_owner;
    std::string m_name;
    std::vector<std::unique_ptr<TComponent>> m_components;
};
