#pragma once
// One master-data table: row key -> record, keeping the order in which rows were added
// (the resource's order). Keys compare exactly. A row may be null (a nil record in the
// resource). Records are shared and immutable: readers may keep them for as long as they like.
//
// Lifetime: the store owns its tables for the whole process; readers hold shared references.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace duvuzev {

template <class T>
class MSPTable {
public:
    using Record = T;
    using Row = std::shared_ptr<const T>;
    using Entry = std::pair<std::string, Row>;

    // False (and nothing added) when the key is already present.
    bool add(std::string key, Row row) {
        auto [it, inserted] = index_.try_emplace(key, entries_.size());
        if (!inserted) return false;
        entries_.emplace_back(std::move(key), std::move(row));
        return true;
    }

    // The row, or null when the key is absent (or its record is null).
    Row find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(size_t n) { entries_.reserve(n); }

    // Rows in table order.
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

template <class T>
using MSPTablePtr = std::shared_ptr<const MSPTable<T>>;

}  // namespace duvuzev
