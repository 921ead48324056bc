#pragma once
// The base of every secondary-network listener. It carries a token the network watches: a
// listener destroyed before its callback arrives is simply not called, so its owner need not
// outlive the request. Listeners live on the main thread.
#include <memory>

namespace engine {

class AdListener {
public:
    AdListener() = default;
    // A copy is a listener of its own, with its own token.
    AdListener(const AdListener&) : AdListener() {}
    AdListener& operator=(const AdListener&) { return *this; }

    std::weak_ptr<const void> lifetime() const { return token_; }

protected:
    ~AdListener() = default;

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace engine
