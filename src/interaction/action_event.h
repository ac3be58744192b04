// A notification without arguments: handlers subscribe and unsubscribe, and raising it runs
// them in the order they subscribed. Raising with no handlers does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ActionEvent {
public:
    using Handler = std::function<void()>;
    using Token = std::uint64_t;

    Token subscribe(Handler h) {
        const Token t = next_++;
        handlers_.emplace_back(t, std::move(h));
        return t;
    }
    void unsubscribe(Token t) {
        std::erase_if(handlers_, [t](const auto& e) { return e.first == t; });
    }
    // Runs the handlers subscribed at the moment of the call; a handler may subscribe or
    // unsubscribe others (or itself) while it runs.
    void raise() const {
        const auto now = handlers_;
        for (const auto& [token, h] : now)
            if (h) h();
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 1;
};
