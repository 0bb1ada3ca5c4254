#pragma once
// Registry: controller types by name, with their bindable methods, routines and fields.
//
// Each controller class has one static bind() that is the only place its names appear as strings:
//
//   void TouchTools::bind(engine::ClassBinder<TouchTools>& b) {
//       b.method("BeginDrag", &TouchTools::BeginDrag);       // void (GameObject*)
//       b.method("ChangeScene", &touchbutton::ChangeScene);  // void (const std::string&)
//       b.routine("CoinsScreenAnim", &TouchTools::CoinsScreenAnim);
//       b.field("CoinsPanel", &TouchTools::CoinsPanel);       // Ref<GameObject>, set by "#Name"
//   }
//   registry.add<TouchTools>("TouchTools");

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/components/behaviour.hpp"
#include "platform/components/routine.hpp"
#include "platform/components/type_info.hpp"
#include "platform/scene/field_codec.hpp"

namespace engine {

class Behaviour;
class GameObject;

template <class T>
class ClassBinder {
public:
    explicit ClassBinder(TypeInfo& info) : m_info(info) {}

    void method(std::string name, void (T::*fn)()) {
        m_info.methods[std::move(name)].call0 = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
    }
    void method(std::string name, void (T::*fn)(GameObject*)) {
        m_info.methods[std::move(name)].call1 = [fn](Behaviour& b, GameObject* o) { (static_cast<T&>(b).*fn)(o); };
    }
    // A text argument comes from the binding itself ({"call": ..., "text": "Jumpgame"}), such as
    // the scene a button loads. One name may be bound both with and without it.
    void method(std::string name, void (T::*fn)(const std::string&)) {
        m_info.methods[std::move(name)].call_text = [fn](Behaviour& b, const std::string& text) {
            (static_cast<T&>(b).*fn)(text);
        };
    }
    void routine(std::string name, Routine (T::*fn)(GameObject*)) {
        m_info.routines[std::move(name)].make = [fn](Behaviour& b, GameObject* o) {
            return (static_cast<T&>(b).*fn)(o);
        };
    }
    void routine(std::string name, Routine (T::*fn)()) {
        m_info.routines[std::move(name)].make = [fn](Behaviour& b, GameObject*) { return (static_cast<T&>(b).*fn)(); };
    }
    template <class F>
    void field(std::string name, F T::*member) {
        m_info.fields[std::move(name)].set = [member](Behaviour& b, const nlohmann::json& v, FieldResolver& r) {
            FieldCodec<F>::read(static_cast<T&>(b).*member, v, r);
        };
    }

private:
    TypeInfo& m_info;
};

class Registry {
public:
    template <class T>
    void add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->create = [] { return std::make_unique<T>(); };
        info->frame_callbacks = frame_callbacks_of<T>();
        ClassBinder<T> binder(*info);
        T::bind(binder);
        m_types[std::move(name)] = std::move(info);
    }

    const TypeInfo* find(std::string_view name) const;
    // Creates a controller of the named type, or null for an unknown name.
    std::unique_ptr<Behaviour> create(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() const { return m_types; }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_types;
};

}  // namespace engine
