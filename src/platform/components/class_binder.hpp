#pragma once
// ClassBinder: what a type's bind() declares, written into its TypeInfo.
//
// Each type has one static bind() beside its own code, the only place its names appear as
// strings. A controller (a game Behaviour) binds methods, routines and fields:
//
//   void TouchTools::bind(engine::ClassBinder<TouchTools>& b) {
//       b.method("BeginDrag", &TouchTools::BeginDrag);       // void (GameObject*)
//       b.method("ChangeScene", &touchbutton::ChangeScene);  // void (const std::string&)
//       b.routine("CoinsScreenAnim", &TouchTools::CoinsScreenAnim);
//       b.field("CoinsPanel", &TouchTools::CoinsPanel);       // Ref<GameObject>, set by "#Name"
//   }
//   registry.add<TouchTools>("TouchTools");
//
// A built-in component binds its fields the same way; where a plain member will not do, a field
// goes through a setter, takes a form of its own (field_codec.hpp) or a rule:
//
//   void Rigidbody::bind(engine::ClassBinder<Rigidbody>& b) {
//       b.field("mass", &Rigidbody::mass, field_form::Rule<float>{is_positive, "must be more than 0"});
//       b.field("velocity", &Rigidbody::set_velocity, field_form::Xyz{});
//   }
//
// and is listed once, under its scene key, in builtin_components.cpp. Fields are applied in the
// order bind() declares them, whatever the order of the file, so that a setter may rely on the
// fields before it; any key the type does not know is refused first.

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "platform/components/behaviour.hpp"
#include "platform/components/field_codec.hpp"
#include "platform/components/routine.hpp"
#include "platform/components/type_info.hpp"
#include "platform/objects/component.hpp"

namespace engine {

class GameObject;

// The value to give a field whose key a scene leaves out: b.field(...).when_absent(true).
template <class V>
class FieldDeclaration {
public:
    FieldDeclaration(TypeInfo& info, std::size_t index, std::function<void(void*, const V&)> set)
        : m_info(info), m_index(index), m_set(std::move(set)) {}
    void when_absent(V value) {
        m_info.fields[m_index].absent = [set = m_set, value](void* self, FieldResolver&) { set(self, value); };
    }

private:
    TypeInfo& m_info;
    std::size_t m_index;
    std::function<void(void*, const V&)> m_set;
};

template <class T>
class ClassBinder {
    // What `self` points to (FieldInfo): the Component inside a component, else the T itself.
    using Self = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;

public:
    explicit ClassBinder(TypeInfo& info) : m_info(info) {}

    static T& self(void* p) { return static_cast<T&>(*static_cast<Self*>(p)); }

    void method(std::string name, void (T::*fn)()) {
        static_assert(std::is_base_of_v<Behaviour, T>, "methods are bound on controllers");
        m_info.methods[std::move(name)].call0 = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
    }
    void method(std::string name, void (T::*fn)(GameObject*)) {
        static_assert(std::is_base_of_v<Behaviour, T>, "methods are bound on controllers");
        m_info.methods[std::move(name)].call1 = [fn](Behaviour& b, GameObject* o) { (static_cast<T&>(b).*fn)(o); };
    }
    // A text argument comes from the binding itself ({"call": ..., "text": "Jumpgame"}), such as
    // the scene a button loads. One name may be bound both with and without it.
    void method(std::string name, void (T::*fn)(const std::string&)) {
        static_assert(std::is_base_of_v<Behaviour, T>, "methods are bound on controllers");
        m_info.methods[std::move(name)].call_text = [fn](Behaviour& b, const std::string& text) {
            (static_cast<T&>(b).*fn)(text);
        };
    }
    void routine(std::string name, Routine (T::*fn)(GameObject*)) {
        static_assert(std::is_base_of_v<Behaviour, T>, "routines are bound on controllers");
        m_info.routines[std::move(name)].make = [fn](Behaviour& b, GameObject* o) {
            return (static_cast<T&>(b).*fn)(o);
        };
    }
    void routine(std::string name, Routine (T::*fn)()) {
        static_assert(std::is_base_of_v<Behaviour, T>, "routines are bound on controllers");
        m_info.routines[std::move(name)].make = [fn](Behaviour& b, GameObject*) { return (static_cast<T&>(b).*fn)(); };
    }

    // A member (of T or of a base), read by its type's codec or by `form`.
    template <class C, class V, class Form = FieldCodec<V>>
    requires(std::is_base_of_v<C, T> &&
             !std::is_function_v<V>) FieldDeclaration<V> field(std::string name, V C::*member, Form form = {}) {
        return add<V>(
            std::move(name), [member](void* p, const V& v) { self(p).*member = v; }, std::move(form));
    }
    // A setter (of T or of a base): set_enabled, set_anchored_position.
    template <class C, class A, class V = std::decay_t<A>, class Form = FieldCodec<V>>
    requires std::is_base_of_v<C, T> FieldDeclaration<V> field(std::string name, void (C::*set)(A), Form form = {}) {
        return add<V>(
            std::move(name), [set](void* p, const V& v) { (self(p).*set)(v); }, std::move(form));
    }
    // A function of its own, for a value that is not one member: set_z(RectTransform&, float).
    template <class A, class V = std::decay_t<A>, class Form = FieldCodec<V>>
    FieldDeclaration<V> field(std::string name, void (*set)(T&, A), Form form = {}) {
        return add<V>(
            std::move(name), [set](void* p, const V& v) { set(self(p), v); }, std::move(form));
    }

    // A condition across fields, checked where it stands among them (after the fields it reads):
    // the type's name, then `otherwise` ("rigidbody drag must not be negative").
    void check(bool (*holds)(const T&), const char* otherwise) {
        FieldInfo& info = m_info.fields.emplace_back();
        info.absent = [holds, otherwise](void* p, FieldResolver& r) {
            if (!holds(self(p))) r.fail(otherwise);
        };
    }

    // Run on a component as the loader adds it, before any field.
    void on_add(void (*fn)(T&)) {
        m_info.added = [fn](void* p) { fn(self(p)); };
    }

    // The same type seen as its base, to bind fields a base shares with its other kinds.
    template <class Base>
    requires std::is_base_of_v<Base, T> ClassBinder<Base> as() { return ClassBinder<Base>(m_info); }

private:
    template <class V, class Form>
    FieldDeclaration<V> add(std::string name, std::function<void(void*, const V&)> set, Form form) {
        const std::size_t index = m_info.fields.size();
        m_info.field_index[name] = index;
        FieldInfo& info = m_info.fields.emplace_back();
        info.name = std::move(name);
        info.set = [set, form = std::move(form)](void* p, const nlohmann::json& value, FieldResolver& r) {
            V v{};
            form.read(v, value, r);
            set(p, v);
        };
        return FieldDeclaration<V>(m_info, index, std::move(set));
    }

    TypeInfo& m_info;
};

}  // namespace engine
