#pragma once
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

/// One operation of a component reachable by name: a plain call (delayed calls, animation
/// events, buttons) or a timed routine (StartCoroutine by name).
struct Operation {
    std::string_view name;
    void (*call)(Component&) = nullptr;
    Routine (*routine)(Component&) = nullptr;
};

namespace detail {
template <class T>
struct MemberOf;
template <class C, class R>
struct MemberOf<R (C::*)()> {
    using type = C;
    using result = R;
};
template <auto M>
void CallMember(Component& c) {
    using C = typename MemberOf<decltype(M)>::type;
    (static_cast<C&>(c).*M)();
}
template <auto M>
Routine StartMember(Component& c) {
    using C = typename MemberOf<decltype(M)>::type;
    return (static_cast<C&>(c).*M)();
}
}  // namespace detail

/// Names a member operation for a component's table: `Op<&Player::StartFighting>("StartFighting")`.
template <auto M>
Operation Op(std::string_view name) {
    using R = typename detail::MemberOf<decltype(M)>::result;
    if constexpr (std::is_same_v<R, Routine>) {
        return Operation{name, nullptr, &detail::StartMember<M>};
    } else {
        return Operation{name, &detail::CallMember<M>, nullptr};
    }
}

/// A component class's operations keyed by name. Tables are small and scanned in order.
class OperationTable {
public:
    OperationTable() = default;
    OperationTable(std::initializer_list<Operation> ops) : ops_(ops) {}
    /// The operation of that name, or null. The result lives as long as the table.
    const Operation* Find(std::string_view name) const {
        for (const Operation& op : ops_)
            if (op.name == name) return &op;
        return nullptr;
    }
    /// The operation listed for member `M` (`Op<M>(...)`), or null.
    template <auto M>
    const Operation* FindMember() const {
        const Operation probe = Op<M>({});
        for (const Operation& op : ops_)
            if (op.call == probe.call && op.routine == probe.routine) return &op;
        return nullptr;
    }
    const std::vector<Operation>& operations() const { return ops_; }

private:
    std::vector<Operation> ops_;
};

}  // namespace engine
