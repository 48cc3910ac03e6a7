// Event.h — handlers called in the order they were added, as SDK callbacks and the game's own
// completion events need. A handler is removed again by the id that adding it returned.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  // Handlers added or removed while it runs take effect from the next call.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (const Entry& e : snapshot) e.handler(args...);
  }
  size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};
