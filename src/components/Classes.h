#pragma once
// The base of the component library: objects, components with their owner, and events.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a member function of a form to an event: OnClick = Bind(this, &TMainForm::Btn3Click).
template <class T, class R, class... Args>
std::function<R(Args...)> Bind(T* self, R (T::*method)(Args...)) {
    return [self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); };
}

// A component belongs to its owner, which destroys it (the last created first) when it is
// destroyed itself. A component destroyed earlier leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int index) const { return m_components.at(static_cast<size_t>(index)); }
    // The owned component of that name (compared without regard to case), or null.
    TComponent* FindComponent(std::string_view name) const;

protected:
    // Destroys the owned components now, the last created first.
    void DestroyComponents();

private:
    TComponent* m_owner;
    std::string m_name;
    std::vector<TComponent*> m_components;
};
