#pragma once
// Recorder: what the game sent out, by channel ("sound", "analytics"), for tests and replays to
// check. Bounded, so a long run cannot grow without end.

#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Recorder {
public:
    void record(std::string_view channel, std::string value) {
        auto& list = m_channels[std::string(channel)];
        if (list.size() >= k_limit) list.pop_front();
        list.push_back(std::move(value));
    }
    const std::deque<std::string>* channel(std::string_view name) const {
        auto it = m_channels.find(name);
        return it == m_channels.end() ? nullptr : &it->second;
    }
    void clear(std::string_view name) {
        if (auto it = m_channels.find(name); it != m_channels.end()) it->second.clear();
    }

private:
    static constexpr std::size_t k_limit = 100000;
    std::map<std::string, std::deque<std::string>, std::less<>> m_channels;
};

}  // namespace engine
