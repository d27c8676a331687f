#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace adsdk {

// A list of handlers raised together (the SDK's "+=" events). A handler may add or remove
// handlers while the event is being raised: removed ones are skipped, added ones wait for the
// next raise.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token add(Handler handler) {
        const Token token = next_++;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    Event& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    void remove(Token token) {
        for (auto& entry : handlers_) {
            if (entry.token == token) entry.token = 0;
        }
        if (raising_ == 0) compact();
    }
    void clear() {
        for (auto& entry : handlers_)
            entry.token = 0;
        if (raising_ == 0) compact();
    }
    bool empty() const {
        for (const auto& entry : handlers_) {
            if (entry.token != 0) return false;
        }
        return true;
    }
    size_t size() const {
        size_t count = 0;
        for (const auto& entry : handlers_)
            count += entry.token != 0 ? 1 : 0;
        return count;
    }

    void raise(Args... args) {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].token == 0) continue;
            // A copy: the handler may remove itself (and with it the function being run).
            Handler handler = handlers_[i].handler;
            handler(args...);
        }
        if (--raising_ == 0) compact();
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> handlers_;
    Token next_ = 1;
    int raising_ = 0;
};

} // namespace adsdk
