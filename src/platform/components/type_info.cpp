/*
 * Looks up a type's methods, routines and fields by name, giving null for an unknown one.
 */
#include "platform/components/type_info.hpp"

namespace engine {

namespace {
template <class Map>
auto* find_in(const Map& map, std::string_view name) {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const MethodInfo* TypeInfo::find_method(std::string_view n) const { return find_in(methods, n); }
const RoutineInfo* TypeInfo::find_routine(std::string_view n) const { return find_in(routines, n); }
const FieldInfo* TypeInfo::find_field(std::string_view n) const {
    // The index holds positions in `fields`, which stay right when the vector reallocates.
    const std::size_t* index = find_in(field_index, n);
    return index ? &fields[*index] : nullptr;
}

}  // namespace engine
