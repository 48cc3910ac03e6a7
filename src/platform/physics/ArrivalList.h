// ArrivalList.h — records kept in the order they arrived, each removed in constant time: a
// removal leaves a hole that walking skips, and holes are squeezed out once they fill half
// the list. T holds `size_t arrival`, its place in the list.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class ArrivalList {
public:
  class Iterator {
  public:
    Iterator(std::unique_ptr<T>* at, std::unique_ptr<T>* end) : at_(at), end_(end) { Skip(); }
    std::unique_ptr<T>& operator*() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

  private:
    void Skip() {
      while (at_ != end_ && !*at_) ++at_;
    }
    std::unique_ptr<T>* at_;
    std::unique_ptr<T>* end_;
  };

  void push_back(std::unique_ptr<T> item) {
    item->arrival = items_.size();
    items_.push_back(std::move(item));
  }
  // Frees the record.
  void erase(T* item) {
    items_[item->arrival].reset();
    if (++holes_ * 2 > items_.size()) Squeeze();
  }
  Iterator begin() { return {items_.data(), items_.data() + items_.size()}; }
  Iterator end() { return {items_.data() + items_.size(), items_.data() + items_.size()}; }

private:
  void Squeeze() {
    std::erase(items_, nullptr);
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->arrival = i;
    holes_ = 0;
  }

  std::vector<std::unique_ptr<T>> items_;
  size_t holes_ = 0;
};
