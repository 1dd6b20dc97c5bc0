#pragma once
// Small caches of measurements, kept on the GUI thread.
#include <QHash>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <utility>

namespace platform {

// A quick hash of a short text (FNV-1a over its UTF-16 units): keys of measurement caches only.
inline std::size_t textHash(QStringView text, std::size_t seed = 0) {
    std::size_t h = 14695981039346656037ull ^ seed;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

// A bounded map of two generations of at most `capacity` entries each: a hit in the older one
// moves the entry into the newer one, and when the newer one is full the older one is dropped. What
// was used within the last `capacity` insertions stays, with no bookkeeping on a hit in the newer
// generation.
template <typename Key, typename Value> class BoundedCache {
public:
    explicit BoundedCache(qsizetype capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    std::optional<Value> find(const Key& key) {
        if (const auto it = current_.constFind(key); it != current_.cend()) return it.value();
        const auto old = previous_.find(key);
        if (old == previous_.end()) return std::nullopt;
        Value value = std::move(old.value());
        previous_.erase(old);
        insert(key, value);
        return value;
    }

    void insert(const Key& key, Value value) {
        if (current_.size() >= capacity_) {
            previous_ = std::move(current_);
            current_ = QHash<Key, Value>();
        }
        if (current_.isEmpty()) current_.reserve(capacity_); // never grows by rehashing
        current_.insert(key, std::move(value));
    }

private:
    qsizetype capacity_;
    QHash<Key, Value> current_;
    QHash<Key, Value> previous_;
};

} // namespace platform
