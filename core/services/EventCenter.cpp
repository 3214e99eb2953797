/*
 * Keeps the listener table of the event hub and the rule that the listeners of one code share one
 * signature. The header's templates call the checks here before they touch an entry's list, which
 * is what lets them cast its holders to the concrete type.
 */
#include "core/services/EventCenter.h"

#include <cxxabi.h>

#include <cstdlib>

namespace catcast {

std::string detail::Demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // A name that cannot be demangled is used raw. The buffer comes from malloc, hence the free;
    // freeing null does nothing.
    std::string out = (status == 0 && d) ? d : name;
    std::free(d);
    return out;
}

std::map<int, EventCenter::Entry>& EventCenter::Table() {
    // Built on first use, so a listener added during static initialisation already finds it.
    static std::map<int, Entry> table;
    return table;
}

size_t EventCenter::ListenerCount(EventName code) {
    auto it = Table().find(static_cast<int>(code));
    return it == Table().end() ? 0 : it->second.list.size();
}

EventCenter::Entry& EventCenter::OnListenerAdding(EventName code, std::type_index type, const std::string& typeName) {
    int c = static_cast<int>(code);
    auto [it, created] = Table().try_emplace(c);
    Entry& e = it->second;
    if (!e.list.empty() && e.type != type)
        throw EventCenterException(fmt::format("尝试为事件{}添加不同类型的委托，当前事件所对应的委托是{}，要添加的委托类型为{}", c, e.typeName, typeName));
    if (e.list.empty()) {
        e.type = type;
        e.typeName = typeName;
    }
    return e;
}

EventCenter::Entry& EventCenter::OnListenerRemoving(EventName code, std::type_index type, const std::string& typeName) {
    int c = static_cast<int>(code);
    auto it = Table().find(c);
    if (it == Table().end()) throw EventCenterException(fmt::format("移除监听错误：没有事件码{}", c));
    Entry& e = it->second;
    if (e.list.empty()) throw EventCenterException(fmt::format("移除监听错误：事件{}没有对应的委托", c));
    if (e.type != type)
        throw EventCenterException(fmt::format("移除监听错误：尝试为事件{}移除不同类型的委托，当前委托类型为{}，要移除的委托类型为{}", c, e.typeName, typeName));
    return e;
}

void EventCenter::OnListenerRemoved(EventName code) {
    auto it = Table().find(static_cast<int>(code));
    // An entry left empty would make Broadcast throw; once it is erased, Broadcast returns quietly
    // and the code can take a new signature.
    if (it != Table().end() && it->second.list.empty()) Table().erase(it);
}

}  // namespace catcast
