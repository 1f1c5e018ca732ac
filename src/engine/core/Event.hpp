#pragma once
// Multicast events. Subscribe() returns a Subscription that its subscriber owns: when the subscriber goes,
// the subscription goes with it, so a handler can never be called on a destroyed object.
// Raising works over a snapshot of the handler list, so handlers may subscribe or unsubscribe while it runs;
// a handler unsubscribed during the raise is not called afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  // A copy of a subscriber (e.g. a cloned component) is not subscribed: it subscribes on its own.
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription& other) {
    if (this != &other) Reset();
    return *this;
  }
  Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto release = std::exchange(release_, nullptr)) release();
  }
  bool Active() const { return release_ != nullptr; }

 private:
  std::function<void()> release_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Copying an event (e.g. in a cloned component) gives a fresh event without subscribers.
  Event(const Event&) : state_(std::make_shared<State>()) {}
  Event& operator=(const Event&) { return *this; }

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    state_->slots.push_back(slot);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakState, weakSlot] {
      auto state = weakState.lock();
      auto slot = weakSlot.lock();
      if (!slot) return;
      slot->subscribed = false;
      if (!state) return;
      auto& slots = state->slots;
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if (*it == slot) {
          slots.erase(it);
          break;
        }
      }
    });
  }

  void Raise(Args... args) const {
    if (state_->slots.empty()) return;
    auto snapshot = state_->slots;
    for (const auto& slot : snapshot) {
      if (slot->subscribed) slot->handler(args...);
    }
  }

  bool HasSubscribers() const { return !state_->slots.empty(); }
  std::size_t SubscriberCount() const { return state_->slots.size(); }

 private:
  struct Slot {
    Handler handler;
    bool subscribed;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
