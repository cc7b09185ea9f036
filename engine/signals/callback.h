#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/signals/connection.h"

namespace engine::signals {

using Token = std::uint64_t;

// A multicast callback (the plain per-unit events of combat and views). Each call delivers, in
// subscription order, to the subscribers present when the call began; one removed during the call
// is skipped. Subscribing allocates; invoking does not.
template <class... Args>
class Callback {
public:
    using Handler = std::function<void(Args...)>;

    Callback() = default;
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { *_alive = false; }

    Token Add(Handler handler) {
        Token t = ++_nextToken;
        _entries.push_back(std::make_unique<Entry>(Entry{t, std::move(handler), true}));
        return t;
    }

    // Removes the subscriber with this token; unknown tokens are ignored.
    void Remove(Token token) {
        for (auto& e : _entries) {
            if (e->token == token && e->live) {
                e->live = false;
                ++_dead;
                break;
            }
        }
        Compact();
    }

    // A scoped subscription; safe to outlive the callback.
    [[nodiscard]] Connection Connect(Handler handler) {
        Token t = Add(std::move(handler));
        std::weak_ptr<bool> alive = _alive;
        return Connection([this, t, alive] {
            if (auto a = alive.lock(); a && *a) Remove(t);
        });
    }

    void Clear() {
        for (auto& e : _entries) {
            if (e->live) {
                e->live = false;
                ++_dead;
            }
        }
        Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    void Invoke(Args... args) {
        const std::size_t n = _entries.size();
        ++_depth;
        struct DepthGuard {
            Callback* c;
            ~DepthGuard() {
                if (--c->_depth == 0) c->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = _entries[i].get();
            if (e->live) e->handler(args...);
        }
    }

    std::size_t Count() const { return _entries.size() - _dead; }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };

    void Compact() {
        if (_depth > 0 || _dead == 0) return;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
        _dead = 0;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::size_t _dead = 0;
    int _depth = 0;
    Token _nextToken = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine::signals
