#pragma once

#include "engine/core/TypeRegistry.h"

#include <type_traits>

namespace tavrine {

// Registers T under its full name with `Root` as the pointer type its factory and members work in
// (Component for components). Registered classes keep Root as their first base, so a Root* and a
// T* to the same object share the address that members are reached through.
template <class T, class Root> TypeInfo& RegisterClass(std::string fullName, const TypeInfo* base) {
    TypeInfo& info = TypeRegistry::Register(std::move(fullName), base);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        if (!info.canCreate())
            info.SetFactory([]() -> void* { return static_cast<void*>(static_cast<Root*>(new T())); });
    }
    return info;
}

} // namespace tavrine
