/*
 * Keeps pairs of sequence and owned item in a vector sorted by sequence, so lookups are binary
 * searches and iteration runs in ascending order. Insert and Take both start from LowerBound,
 * which keeps the order without sorting again. Items sit behind unique_ptr, so pointers to them
 * survive entries shifting, but adding or taking an entry during a walk can invalidate the
 * iterators.
 */
#pragma once
// Engine-private: records owned and kept in creation-sequence order, so the
// physics walks them in a stable order without a tree walk every step.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T> class SequenceTable {
 public:
  using Entry = std::pair<uint64_t, std::unique_ptr<T>>;

  T* Find(uint64_t sequence) const {
    auto it = LowerBound(sequence);
    return it != entries_.end() && it->first == sequence ? it->second.get() : nullptr;
  }
  T& Insert(uint64_t sequence, std::unique_ptr<T> item) {
    auto it = LowerBound(sequence);
    // A sequence already present has its old item destroyed and replaced, which ends pointers to
    // it. With 2, 5 and 9 held, 7 goes in before 9.
    if (it != entries_.end() && it->first == sequence) it->second = std::move(item);
    else it = entries_.insert(it, Entry{sequence, std::move(item)});
    return *it->second;
  }
  std::unique_ptr<T> Take(uint64_t sequence) {
    auto it = LowerBound(sequence);
    if (it == entries_.end() || it->first != sequence) return nullptr;
    // Ownership passes to the caller, so the item outlives its entry.
    std::unique_ptr<T> out = std::move(it->second);
    entries_.erase(it);
    return out;
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }

 private:
  typename std::vector<Entry>::const_iterator LowerBound(uint64_t sequence) const {
    return std::lower_bound(entries_.begin(), entries_.end(), sequence,
                            [](const Entry& e, uint64_t s) { return e.first < s; });
  }
  typename std::vector<Entry>::iterator LowerBound(uint64_t sequence) {
    return std::lower_bound(entries_.begin(), entries_.end(), sequence,
                            [](const Entry& e, uint64_t s) { return e.first < s; });
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
